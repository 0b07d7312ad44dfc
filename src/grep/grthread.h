// The content search: walks a folder tree like the name search and collects the full paths
// of the regular files (links are not followed), selected by a wildcard, that contain a
// byte string. A file is read
// in chunks of at most 65,536 bytes, each repeating the last (length - 1) bytes of the one
// before, so that an occurrence across two chunks is found; reading stops at the first one.
#pragma once

#include <vector>

#include "listing/searchbuffer.h"
#include "listing/searchthread.h"
#include "platform/wildcard.h"

namespace vastrel {

namespace platform {
class DirectoryScan;
}

class TGrepThread : public TSearchThread {
 public:
  static constexpr int kChunkLimit = 65'536;

  TGrepThread(std::string searchText, std::string startDir, std::string mask, bool caseSensitive, bool stamp);

  // A smaller chunk, so that tests can make many chunk boundaries.
  void SetChunkLimit(int bytes) { FChunkLimit = bytes; }

 protected:
  void Walk(std::string& out) override;

 private:
  void SearchDir(const std::string& folder, const std::string& posixFolder, std::string& out);
  // Whether the file `name` of the scanned folder, of `size` bytes, holds the text.
  bool SearchFile(const platform::DirectoryScan& scan, const std::string& name, std::uint64_t size);

  const std::string FSearchText;
  const std::string FStartDir;
  const bool FStamp;
  const platform::WildcardMatcher FMask;
  BufferSearch FSearch;
  int FChunkLimit = kChunkLimit;
  std::vector<char> FBuffer;
};

}  // namespace vastrel
