// The name search: walks a folder tree depth-first, a folder's own matches first, then its
// sub-folders in the order the folder lists them, and collects the full paths of the
// files, folders or both whose names match a name or wildcard pattern.
#pragma once

#include "listing/searchthread.h"
#include "platform/wildcard.h"

namespace vastrel {

class TWhereisThread : public TSearchThread {
 public:
  // mode: 1 files only, 2 folders only, 3 both.
  TWhereisThread(std::string searchName, std::string startDir, int mode, bool stamp);

 protected:
  void Walk(std::string& out) override;

 private:
  void SearchDir(const std::string& folder, const std::string& posixFolder, std::string& out);

  const std::string FSearchName;
  const std::string FStartDir;
  const int FMode;
  const bool FStamp;
  const platform::WildcardMatcher FMatcher;
};

}  // namespace vastrel
