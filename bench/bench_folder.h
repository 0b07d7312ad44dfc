// What the benchmarks share: a folder of many files, best-of timing, and `ls -l`.
#pragma once

#include <string>

namespace vastrel::bench {

// A new folder below $TMPDIR (or /tmp) with `count` files of assorted sizes and count/100
// subfolders; removed by the destructor.
class BenchFolder {
 public:
  explicit BenchFolder(int count);
  ~BenchFolder();
  BenchFolder(const BenchFolder&) = delete;
  BenchFolder& operator=(const BenchFolder&) = delete;
  const std::string& path() const { return path_; }
  // The folder with the wildcard "*.*" as a DOS path.
  std::string DosPattern() const;

 private:
  std::string path_;
};

// The best wall time in milliseconds of `runs` calls.
template <class F>
double BestOf(int runs, F f);

// The best time of `ls -l` on a folder, output discarded.
double LsLongMillis(const std::string& folder, int runs);

// The peak resident memory of this process so far, in MB.
double PeakResidentMb();

}  // namespace vastrel::bench

#include <algorithm>
#include <chrono>

template <class F>
double vastrel::bench::BestOf(int runs, F f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}
