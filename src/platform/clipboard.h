// The desktop's file clipboard, holding a file list in the formats of filelist.h.
// Built with the windows: it needs the application's clipboard.
#pragma once

#include <string>
#include <vector>

#include "platform/filelist.h"

namespace vastrel::platform {

// Replaces the clipboard's contents by the file list; the number of paths, 0 when empty.
int SetClipboardFiles(const std::vector<std::string>& dosPaths, int effect);
// Reads the clipboard's file list into paths (left as it is when none); the number of paths.
int GetClipboardFiles(std::vector<std::string>& dosPaths);

}  // namespace vastrel::platform
