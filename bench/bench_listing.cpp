// Reads and sorts a folder of 100,000 files through the listing model and compares the
// time with `ls -l` on the same folder in the same run.
//   bench_listing [count] [folder-parent]
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <string>

#include "listing/searchrecs.h"
#include "platform/paths.h"

namespace {

using Clock = std::chrono::steady_clock;

template <class F>
double BestOf(int runs, F f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
  const char* tmp = getenv("TMPDIR");
  std::string parent = argc > 2 ? argv[2] : (tmp && *tmp ? tmp : "/tmp");
  std::string folder = parent + "/vastrel-bench-XXXXXX";
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("mkdtemp");
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    const std::string name = folder + "/file" + std::to_string(i * 7919 % count) + ".dat";
    const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ftruncate(fd, i % 5000) != 0) return 1;
    close(fd);
  }
  for (int i = 0; i < count / 100; ++i) std::filesystem::create_directory(folder + "/dir" + std::to_string(i));

  const auto dos = vastrel::platform::PosixToDos(folder);
  if (!dos) return 1;
  const std::string path = *dos + "\\*.*";
  int listed = 0;
  const double model = BestOf(5, [&] {
    vastrel::TSearchRecs recs;
    recs.SetPath(path);
    listed = recs.Count();
  });
  const std::string ls = "ls -l '" + folder + "' > /dev/null";
  const double lsl = BestOf(5, [&] {
    if (std::system(ls.c_str()) != 0) std::perror("ls");
  });
  std::printf("entries listed: %d\n", listed);
  std::printf("SetPath (read + sort by name, folders first): %8.1f ms\n", model);
  std::printf("ls -l:                                        %8.1f ms\n", lsl);
  std::printf("ratio: %.2fx ls -l (goal: at most 1.0x)\n", model / lsl);
  std::filesystem::remove_all(folder);
  return 0;
}
