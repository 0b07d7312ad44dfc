// File lists as the desktop's clipboard carries them.
//
// A file list is one set of formats: text/uri-list (file URLs, each line ended by CR LF),
// x-special/gnome-copied-files ("copy" or "cut", then "\n" and each URL, no newline at the
// end) and application/x-kde-cutselection ("0" copy, "1" cut). Reading takes
// x-special/gnome-copied-files first, then text/uri-list; only file: URLs count, each mapped
// back to a DOS path, and what has no DOS form is dropped.
#pragma once

#include <memory>
#include <string>
#include <vector>

class QMimeData;

namespace vastrel::platform {

// The drop effects of a file list.
inline constexpr int kDropEffectCopy = 1;
inline constexpr int kDropEffectMove = 2;
inline constexpr int kDropEffectLink = 4;

// The formats of a file list (DOS paths), as the clipboard is given them.
std::unique_ptr<QMimeData> FileListMimeData(const std::vector<std::string>& dosPaths, int effect);
// The DOS paths of a clipboard's formats; empty when they hold no file list.
std::vector<std::string> FileListOf(const QMimeData& data);

// A file: URL of a POSIX path (bytes other than letters, digits, "-._~/" percent-encoded).
std::string FileUrl(const std::string& posixPath);

}  // namespace vastrel::platform
