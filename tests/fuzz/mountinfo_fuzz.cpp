// The mount table reader and the drive letters: C: is the root and comes first, letters are
// unique and rising from C to Z, at most 24 drives.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/mountinfo.h"

using namespace vastrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto mounts = platform::ParseMountInfo(text);
  const auto removable = [](unsigned major, unsigned minor) { return (major + minor) % 3 == 0; };
  const auto drives = platform::AssignDrives(mounts, removable);
  fuzz::Check(!drives.empty() && drives.size() <= 24, "one to 24 drives");
  fuzz::Check(drives[0].letter == 'C' && drives[0].mountPoint == "/", "C: is the root and comes first");
  std::set<std::string> points;
  for (std::size_t i = 0; i < drives.size(); ++i) {
    const platform::Drive& d = drives[i];
    fuzz::Check(d.letter >= 'C' && d.letter <= 'Z', "letters C to Z");
    fuzz::Check(i == 0 || d.letter > drives[i - 1].letter, "letters unique and rising");
    fuzz::Check(points.insert(d.mountPoint).second, "one drive per mount point", d.mountPoint);
    platform::FsTypeAt(mounts, d.mountPoint);
  }
  for (const auto& m : mounts) platform::DriveTypeOf(m, removable);
  return 0;
}
