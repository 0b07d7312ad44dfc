// Reads and sorts a folder of 100,000 files through the listing model and compares the
// time with `ls -l` on the same folder in the same run.   bench_listing [count]
#include <clocale>
#include <cstdio>
#include <cstdlib>

#include "bench_folder.h"
#include "listing/searchrecs.h"

int main(int argc, char* argv[]) {
  std::setlocale(LC_ALL, "");
  const int count = argc > 1 ? std::atoi(argv[1]) : 100'000;
  const vastrel::bench::BenchFolder folder(count);
  const std::string path = folder.DosPattern();

  int listed = 0;
  const double model = vastrel::bench::BestOf(5, [&] {
    vastrel::TSearchRecs recs;
    recs.SetPath(path);
    listed = recs.Count();
  });
  const double ls = vastrel::bench::LsLongMillis(folder.path(), 5);
  std::printf("entries listed: %d\n", listed);
  std::printf("SetPath (read + sort by name, folders first): %8.1f ms\n", model);
  std::printf("ls -l:                                        %8.1f ms\n", ls);
  std::printf("ratio: %.2fx ls -l (goal: at most 1.0x)\n", model / ls);
  return 0;
}
