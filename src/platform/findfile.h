// Find first / find next / close over one folder.
//
// The pattern is a DOS path whose last part may hold wildcards (see WildcardMatcher); it is
// made absolute against the current directory. As the find service does, "." and ".." are
// reported for a folder other than a drive root when the pattern matches them; names with
// a backslash are never reported (they have no DOS form). An entry is skipped when it has a
// hidden, system, volume or folder bit that the attribute mask leaves out.
// There are no critical-error prompts to switch off on Linux: an unreadable folder or a
// drive that is not ready simply finds nothing.
#pragma once

#include <dirent.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/filemeta.h"
#include "platform/searchrec.h"
#include "platform/wildcard.h"

namespace vastrel::platform {

// A hint that lets the service pass over entries whose kind the caller does not want
// before reading their details; the caller still checks Attr.
enum class FindOnly { Any, Folders, NonFolders };

class FindFile {
 public:
  FindFile() = default;
  ~FindFile() = default;
  FindFile(const FindFile&) = delete;
  FindFile& operator=(const FindFile&) = delete;

  // Starts a search and reports its first entry; false when nothing matches.
  bool First(std::string_view pattern, std::uint32_t attrMask, TSearchRec& rec, FindOnly only = FindOnly::Any);
  // Reports the next entry; false at the end.
  bool Next(TSearchRec& rec);
  // Ends the search (also done on destruction).
  void Close();

 private:
  struct DirCloser {
    void operator()(DIR* d) const { closedir(d); }
  };
  bool Report(const char* name, unsigned char type, TSearchRec& rec);

  std::unique_ptr<DIR, DirCloser> dir_;
  std::string folder_;  // POSIX, ending in '/'
  WildcardMatcher matcher_;
  std::uint32_t exclude_ = 0;
  FindOnly only_ = FindOnly::Any;
  AttrStore store_ = AttrStore::DosAttrib;
  bool driveRoot_ = false;
};

// The search record of one entry's information.
void FillSearchRec(const std::string& name, const FileInfo& info, TSearchRec& rec);

}  // namespace vastrel::platform
