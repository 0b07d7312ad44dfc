// The listing model: owned copies of the search records of one folder read with a
// wildcard, or of the drive list, sorted by name, size or time with folders first.
// Record i is the entry shown in row i.
#pragma once

#include <string>
#include <vector>

#include "platform/searchrec.h"

namespace vastrel {

using platform::TSearchRec;

enum SortFlag : int {
  sfDescending = 1,
  sfByName = 2,
  sfBySize = 4,
  sfByTime = 8,
  sfDirsFirst = 16,
};

// Comparators of two records: negative, zero or positive.
int CompareByName(const TSearchRec& a, const TSearchRec& b);
int CompareBySize(const TSearchRec& a, const TSearchRec& b);
int CompareByTime(const TSearchRec& a, const TSearchRec& b);

class TSearchRecs {
 public:
  TSearchRecs() = default;
  virtual ~TSearchRecs();
  TSearchRecs(const TSearchRecs&) = delete;
  TSearchRecs& operator=(const TSearchRecs&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  const std::string& FPath() const { return FPath_; }
  const std::string& FFullPath() const { return FFullPath_; }
  int FSortFlags() const { return FSortFlags_; }

  virtual void Clear();
  int AddRec(const TSearchRec& rec);
  void DeleteRec(int index);               // ERangeError outside 0..Count-1
  void GetRec(int index, TSearchRec& rec) const;
  void PutRec(int index, const TSearchRec& rec);
  int IndexOfName(const std::string& name) const;

  void SetPath(const std::string& path);
  void Refresh();
  virtual void Reload();

  void SortRecs();
  void SetSortFlags(int flags);
  void Reverse();
  void DirsFirst();

 private:
  enum class Pass { Folders, Files };
  void CheckIndex(int index) const;
  void ReadMatches(const std::string& pattern, Pass pass);
  void ReadFolder();
  void ReadDrives();

  std::string FPath_;
  std::string FFullPath_;
  int FSortFlags_ = sfByName | sfDirsFirst;
  std::vector<TSearchRec> FItems;
};

}  // namespace vastrel
