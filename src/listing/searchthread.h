// What the two tree searches share: a worker thread whose walk collects result lines (the
// full path, optionally four spaces and the last write time, then CR LF), counts what it
// examined and found, reports progress every 20 examined entries, and stops between
// entries when asked. The walk can also run in the calling thread (the command line).
#pragma once

#include <time.h>

#include <QThread>
#include <atomic>
#include <functional>
#include <string>

namespace vastrel {

class TSearchThread : public QThread {
 public:
  ~TSearchThread() override;

  // Asks the walk to stop at its next test point; what it found so far is kept.
  void Terminate() { FTerminated.store(true); }
  bool Terminated() const { return FTerminated.load(); }

  // Runs the walk in the calling thread; the thread's own body does the same.
  void Execute();

  // The result lines, once the walk has returned.
  const std::string& FResult() const { return FResult_; }
  int FSeenCount() const { return FSeenCount_; }
  int FFoundCount() const { return FFoundCount_; }

  // Called in the worker thread with the path last examined and the count found, every 20
  // examined entries, and once with an empty path when the walk has ended.
  std::function<void(const std::string& currentPath, int found)> OnProgress;

 protected:
  TSearchThread() = default;
  void run() override { Execute(); }

  // The walk from the start folder; appends result lines to out.
  virtual void Walk(std::string& out) = 0;

  // One more examined entry (FCurrentPath).
  void Examined();
  // Appends the result line of FCurrentPath.
  void AddLine(std::string& out, bool stamp, const timespec* lastWrite);

  std::atomic<bool> FTerminated{false};
  std::string FCurrentPath;
  int FSeenCount_ = 0;
  int FFoundCount_ = 0;

 private:
  std::string FResult_;
};

// The folder text with a closing separator.
std::string WithSeparator(const std::string& folder);
// A POSIX folder joined with an entry name.
std::string JoinPosix(const std::string& folder, const std::string& name);
// The POSIX folder of a start folder as typed; empty when it has none.
std::string StartFolderPosix(const std::string& startDir);

// The progress panel's text: the count, "   ..." and the path from its second-last
// separator on; or the whole path when it is short.
std::string ProgressText(const std::string& path, int found);

}  // namespace vastrel
