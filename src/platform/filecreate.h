// Making new entries: an empty file, a folder.
#pragma once

#include <string_view>

namespace vastrel::platform {

// Creates an empty file at a DOS path (mode 0666 less the umask); false when it exists
// already or cannot be made.
bool CreateEmptyFile(std::string_view dosPath);

// Creates a folder at a DOS path (mode 0777 less the umask); false when it cannot be made.
bool CreateFolder(std::string_view dosPath);

}  // namespace vastrel::platform
