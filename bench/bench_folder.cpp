/*
 * Creates a temporary folder of sized files and subfolders that the destructor deletes, gives it
 * as a DOS wildcard pattern, times `ls -l` on it through BestOf, and reads the process's peak
 * memory.
 */
#include "bench_folder.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/paths.h"

namespace vastrel::bench {

BenchFolder::BenchFolder(int count) {
  const char* tmp = getenv("TMPDIR");
  // mkdtemp fills in the trailing XXXXXX in place, so afterwards path_ holds the name of the
  // folder it created.
  path_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/vastrel-bench-XXXXXX";
  if (mkdtemp(path_.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  for (int i = 0; i < count; ++i) {
    // 7919 is prime, so i*7919 % count gives each number once unless count is a multiple of 7919;
    // with count 10, i=1 gives file9 and i=2 gives file8.
    const std::string name = path_ + "/file" + std::to_string(static_cast<long long>(i) * 7919 % count) + ".dat";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ftruncate(fd, i % 5000) != 0) throw std::runtime_error("cannot make " + name);
    close(fd);
  }
  for (int i = 0; i < count / 100; ++i) std::filesystem::create_directory(path_ + "/dir" + std::to_string(i));
}

BenchFolder::~BenchFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string BenchFolder::DosPattern() const {
  const auto dos = platform::PosixToDos(path_);
  if (!dos) throw std::runtime_error("no drive holds " + path_);
  return *dos + "\\*.*";
}

double LsLongMillis(const std::string& folder, int runs) {
  const std::string command = "ls -l '" + folder + "' > /dev/null";
  return BestOf(runs, [&] {
    if (std::system(command.c_str()) != 0) std::perror("ls");
  });
}

double PeakResidentMb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // ru_maxrss is taken as kilobytes, so 1024 of them make one MB.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

}  // namespace vastrel::bench
