/*
 * Runs a subclass's tree walk and holds what the two searches share: the result text, the examined
 * and found counts, and the path being examined. Execute builds the result in a local buffer,
 * publishes it only after Walk returns, then sends one last progress report with an empty path.
 * Walk reports each entry through Examined and each hit through AddLine; both read FCurrentPath,
 * which Walk sets. ProgressText shortens a path for the progress panel.
 */
#include "listing/searchthread.h"

#include <vector>

#include "platform/codepage.h"
#include "platform/datetime.h"
#include "platform/filetime.h"
#include "platform/paths.h"
#include "settings/timehelpers.h"

namespace vastrel {

// Asks the walk to stop, then waits for the thread to return, so Walk never runs against an object
// being destroyed.
TSearchThread::~TSearchThread() {
  Terminate();
  wait();
}

void TSearchThread::Execute() {
  std::string result;
  Walk(result);
  FResult_ = std::move(result);
  FCurrentPath.clear();
  if (OnProgress) OnProgress(FCurrentPath, FFoundCount_);
}

void TSearchThread::Examined() {
  ++FSeenCount_;
  // Reports on the 1st, 21st, 41st … entry, since 1 % 20 and 21 % 20 are both 1.
  if (FSeenCount_ % 20 == 1 && OnProgress) OnProgress(FCurrentPath, FFoundCount_);
}

void TSearchThread::AddLine(std::string& out, bool stamp, const timespec* lastWrite) {
  out += FCurrentPath;
  TDateTime value = 0;
  // The time is added only when asked for, given and convertible to local time; otherwise the line
  // is the bare path.
  if (stamp && lastWrite != nullptr && FileTimeToLocalDateTime(platform::FileTimeFromTimespec(*lastWrite), value)) {
    out += "    ";
    out += platform::DateTimeText(value);
  }
  out += "\r\n";
}

std::string WithSeparator(const std::string& folder) {
  return platform::EndsWithSeparator(folder) ? folder : folder + "\\";
}

std::string JoinPosix(const std::string& folder, const std::string& name) {
  return !folder.empty() && folder.back() == '/' ? folder + name : folder + "/" + name;
}

std::string StartFolderPosix(const std::string& startDir) {
  if (startDir.empty()) return {};
  return platform::DosToPosix(platform::ExpandFileName(WithSeparator(startDir))).value_or(std::string());
}

std::string ProgressText(const std::string& path, int found) {
  // The separators from position 5 (counted from 1) on; the second-last one starts the text.
  std::vector<std::size_t> seps;
  std::size_t from = 0;
  for (std::size_t sep; (sep = platform::FirstSeparator(std::string_view(path).substr(from))) != std::string::npos;) {
    seps.push_back(from + sep);
    from += sep + 1;
  }
  // Example: "C:\a\b\c.txt" has separators at 2, 4 and 6; the second-last is 4, so the text is "7
  // ...\b\c.txt" when 7 were found.
  if (seps.size() >= 2 && seps[seps.size() - 2] >= 4)
    return std::to_string(found) + "   ..." + path.substr(seps[seps.size() - 2]);
  return path;
}

}  // namespace vastrel
