#include "listing/hexora.h"

#include "platform/launcher.h"
#include "platform/programfile.h"

namespace vastrel {

std::string HexoraProgram() { return platform::ProgramFolder() + "Hexora"; }

std::string HexoraParameters(const std::string& path, std::int64_t size, const std::string* searchText) {
  std::string parameters = size <= 262'144 ? "/T /N0 /S16 " : "/T /N4 /S64 ";
  if (searchText != nullptr) parameters += "/F" + *searchText + " ";
  // The quoting is the plain pair of quotes for an ordinary path, and keeps a path that holds
  // quotes in one argument too.
  return parameters + platform::QuoteArgument(path);
}

bool StartHexora(const std::string& path, std::int64_t size) {
  return platform::StartProgram(HexoraProgram(), HexoraParameters(path, size));
}

}  // namespace vastrel
