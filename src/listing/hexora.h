// Starting the sibling hex viewer Hexora, a program beside this one, for one file: up to
// 262,144 bytes with "/T /N0 /S16 ", above with "/T /N4 /S64 ", then the path in quotes.
#pragma once

#include <cstdint>
#include <string>

namespace vastrel {

// The viewer's program file: this program's folder + "Hexora".
std::string HexoraProgram();

// The parameter string for a file of `size` bytes at `path` (-1, not found, counts as
// small); with a search text, "/F" and the text follow the size switches.
std::string HexoraParameters(const std::string& path, std::int64_t size, const std::string* searchText = nullptr);

// Starts the viewer; false when it could not be started (nothing is reported).
bool StartHexora(const std::string& path, std::int64_t size);

}  // namespace vastrel
