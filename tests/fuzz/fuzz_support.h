// What several fuzz targets share: a drive table of fixed entries, so that path mapping does
// not depend on the machine, and a check that aborts with a message (a finding).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/drives.h"

namespace vastrel::fuzz {

class FixedDriveTable final : public platform::DriveTable {
 public:
  void Add(char letter, std::string mountPoint, int type = platform::kDriveFixed) {
    drives_.push_back(platform::Drive{letter, std::move(mountPoint), "ext4", type});
  }
  std::vector<platform::Drive> List() const override { return drives_; }
  std::int64_t Capacity(const platform::Drive&) const override { return 1LL << 30; }

 private:
  std::vector<platform::Drive> drives_;
};

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

inline void Check(bool ok, const char* what, const std::string& detail = {}) {
  if (!ok) Fail(what, detail);
}

}  // namespace vastrel::fuzz
