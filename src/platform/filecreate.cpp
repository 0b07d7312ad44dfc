/*
 * Resolves a DOS path to its POSIX form and creates an empty file or a folder there, reporting
 * only success or failure.
 */
#include "platform/filecreate.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"

namespace vastrel::platform {

bool CreateEmptyFile(std::string_view dosPath) {
  const auto path = DosToPosix(ExpandFileName(dosPath));
  if (!path) return false;
  // With O_EXCL any existing entry at the path, even a link, makes the call fail.
  const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  close(fd);
  return true;
}

bool CreateFolder(std::string_view dosPath) {
  const auto path = DosToPosix(ExpandFileName(dosPath));
  return path && mkdir(path->c_str(), 0777) == 0;
}

}  // namespace vastrel::platform
