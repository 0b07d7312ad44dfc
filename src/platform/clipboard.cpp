/*
 * Puts a file list on the application clipboard and reads one back, with the mime data built and
 * parsed by the filelist functions.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/filelist.h"

namespace vastrel::platform {

int SetClipboardFiles(const std::vector<std::string>& dosPaths, int effect) {
  if (dosPaths.empty()) return 0;
  QGuiApplication::clipboard()->setMimeData(FileListMimeData(dosPaths, effect).release());  // the clipboard owns it
  return static_cast<int>(dosPaths.size());
}

int GetClipboardFiles(std::vector<std::string>& dosPaths) {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (data == nullptr) return 0;
  std::vector<std::string> paths = FileListOf(*data);
  // An empty or missing list returns 0 and leaves the caller's vector untouched.
  if (paths.empty()) return 0;
  dosPaths = std::move(paths);
  return static_cast<int>(dosPaths.size());
}

}  // namespace vastrel::platform
