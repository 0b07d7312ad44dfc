/*
 * TSearchRecs holds the listing's rows as copies of search records. SetPath takes only an empty or
 * usable path and keeps its expanded form. Reload then reads either the drive list, for an empty
 * path, or the folder: all its subfolders first, then the entries matching the wildcard. SortRecs
 * computes one key per record and quicksorts the keys with their indices. It then moves the
 * records into that order, reverses them for descending, and stably moves folders to the front.
 */
#include "listing/searchrecs.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "listing/filehelpers.h"
#include "platform/codepage.h"
#include "platform/collation.h"
#include "platform/drives.h"
#include "platform/exceptions.h"
#include "platform/findfile.h"
#include "platform/paths.h"

namespace vastrel {
namespace {

template <class T>
int ThreeWay(const T& a, const T& b) {
  return a < b ? -1 : (b < a ? 1 : 0);
}

// The list's quicksort: middle element as pivot, not stable.
template <class Item, class Less>
void QuickSort(std::vector<Item>& a, int l, int r, Less cmp) {
  int i = 0;
  do {
    i = l;
    int j = r;
    // The pivot is copied because the swaps below move elements, so a reference into a could
    // change under the loop.
    const Item pivot = a[static_cast<std::size_t>((l + r) >> 1)];
    do {
      while (cmp(a[static_cast<std::size_t>(i)], pivot) < 0) ++i;
      while (cmp(a[static_cast<std::size_t>(j)], pivot) > 0) --j;
      if (i <= j) {
        std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
        ++i;
        --j;
      }
    } while (i <= j);
    // The left part is sorted by recursion and the right part by looping again with l = i, until i
    // reaches r.
    if (l < j) QuickSort(a, l, j, cmp);
    l = i;
  } while (i < r);
}

// Sorts records by a precomputed key per record, then puts them in that order.
template <class Key, class MakeKey, class CompareKeys>
void SortByKey(std::vector<TSearchRec>& items, MakeKey makeKey, CompareKeys compareKeys) {
  struct Item {
    Key key;
    std::uint32_t index;
  };
  std::vector<Item> order;
  order.reserve(items.size());
  // Each key is computed once per record rather than in every comparison, and the index remembers
  // where its record was.
  for (std::size_t i = 0; i < items.size(); ++i) order.push_back({makeKey(items[i]), static_cast<std::uint32_t>(i)});
  QuickSort(order, 0, static_cast<int>(order.size()) - 1,
            [&](const Item& a, const Item& b) { return compareKeys(a.key, b.key); });
  std::vector<TSearchRec> sorted;
  sorted.reserve(items.size());
  for (const Item& it : order) sorted.push_back(std::move(items[it.index]));
  items = std::move(sorted);
}

bool IsFolder(const TSearchRec& r) { return (r.Attr & platform::faDirectory) != 0; }

const char* DriveLabel(int type, char letter) {
  switch (type) {
    case platform::kDriveRemovable: return letter <= 'B' ? " ﾌﾛｯﾋﾟｰﾃﾞｨｽｸ" : " ﾘﾑｰﾊﾞﾌﾞﾙﾃﾞｨｽｸ";
    case platform::kDriveFixed: return " 固定ﾃﾞｨｽｸ";
    case platform::kDriveRemote: return " ﾈｯﾄﾜｰｸﾄﾞﾗｲﾌﾞ";
    case platform::kDriveCdRom: return " CD-ROM";
    case platform::kDriveRamDisk: return " RAM ﾃﾞｨｽｸ";
    default: return " 不明なﾄﾞﾗｲﾌﾞ";
  }
}

int DriveIconSlot(int type, char letter) {
  switch (type) {
    case platform::kDriveRemovable: return letter <= 'B' ? 6 : 7;
    case platform::kDriveFixed: return 8;
    case platform::kDriveRemote: return 9;
    case platform::kDriveCdRom: return 11;
    case platform::kDriveRamDisk: return 12;
    default: return 10;
  }
}

}  // namespace

int CompareByName(const TSearchRec& a, const TSearchRec& b) { return platform::CompareFileNames(a.Name, b.Name); }

int CompareBySize(const TSearchRec& a, const TSearchRec& b) { return ThreeWay(RecSize64(a), RecSize64(b)); }

int CompareByTime(const TSearchRec& a, const TSearchRec& b) {
  // Times compare as unsigned 32-bit values, so a value with the top bit set sorts after all
  // others.
  return ThreeWay(static_cast<std::uint32_t>(a.Time), static_cast<std::uint32_t>(b.Time));
}

TSearchRecs::~TSearchRecs() { Clear(); }

void TSearchRecs::Clear() { FItems.clear(); }

void TSearchRecs::CheckIndex(int index) const {
  if (index < 0 || index >= Count()) throw ERangeError(index, 0, Count() - 1);
}

int TSearchRecs::AddRec(const TSearchRec& rec) {
  FItems.push_back(rec);
  return Count() - 1;
}

void TSearchRecs::DeleteRec(int index) {
  CheckIndex(index);
  FItems.erase(FItems.begin() + index);
}

void TSearchRecs::GetRec(int index, TSearchRec& rec) const {
  CheckIndex(index);
  rec = FItems[static_cast<std::size_t>(index)];
}

void TSearchRecs::PutRec(int index, const TSearchRec& rec) {
  CheckIndex(index);
  FItems[static_cast<std::size_t>(index)] = rec;
}

int TSearchRecs::IndexOfName(const std::string& name) const {
  // Both names pass through FileNameLower and are compared under the locale's collation, and the
  // first equal row wins.
  const std::string wanted = platform::FileNameLower(name);
  for (int i = 0; i < Count(); ++i)
    if (std::strcoll(wanted.c_str(), platform::FileNameLower(FItems[static_cast<std::size_t>(i)].Name).c_str()) == 0)
      return i;
  return -1;
}

void TSearchRecs::SetPath(const std::string& path) {
  // Setting the same path again does not even reload; Refresh re-reads.
  if (path == FPath_) return;
  // An unusable path is ignored and the old listing stays, while an empty path selects the drive
  // list.
  if (!path.empty() && !IsUsablePath(path)) return;
  FPath_ = path;
  FFullPath_ = path.empty() ? std::string() : platform::ExpandFileName(path);
  Reload();
}

void TSearchRecs::Refresh() { Reload(); }

void TSearchRecs::Reload() {
  if (FFullPath_.empty())
    ReadDrives();
  else
    ReadFolder();
}

void TSearchRecs::ReadFolder() {
  Clear();
  const std::size_t sep = platform::LastSeparator(FFullPath_);
  // The folder keeps its closing separator. Subfolders are read with "*.*", so the wildcard
  // filters files only.
  const std::string folder = sep == std::string::npos ? std::string() : FFullPath_.substr(0, sep + 1);
  ReadMatches(folder + "*.*", Pass::Folders);
  ReadMatches(FFullPath_, Pass::Files);
  SortRecs();
  FItems.shrink_to_fit();
}

void TSearchRecs::ReadMatches(const std::string& pattern, Pass pass) {
  platform::FindFile find;
  TSearchRec rec;
  const auto only = pass == Pass::Folders ? platform::FindOnly::Folders : platform::FindOnly::NonFolders;
  // Besides FindOnly, the IsFolder test puts each record in its pass and drops "." and "..".
  for (bool found = find.First(pattern, platform::faAnyFile, rec, only); found; found = find.Next(rec)) {
    if (IsFolder(rec)) {
      if (pass == Pass::Folders && rec.Name != "." && rec.Name != "..") AddRec(rec);
    } else if (pass == Pass::Files) {
      AddRec(rec);
    }
  }
}

void TSearchRecs::ReadDrives() {
  Clear();
  TSearchRec rec;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const int type = platform::GetDriveType(letter);
    if (type == platform::kDriveUnknown || type == platform::kDriveNoRootDir) continue;
    rec.Name = std::string{letter, ':'} + platform::FromUtf8(DriveLabel(type, letter));
    rec.Time = DriveIconSlot(type, letter);
    // For a drive record, Attr holds the drive type, not attribute bits.
    rec.Attr = type;
    // DiskSize takes 1 for A, 2 for B, and so on. For -1, both size words are all ones, so
    // RecSize64 also gives -1.
    const std::int64_t bytes = platform::DiskSize(letter - 'A' + 1);
    if (bytes == -1) {
      rec.Size = -1;
      rec.FindData.nFileSizeHigh = 0xFFFF'FFFF;
      rec.FindData.nFileSizeLow = 0xFFFF'FFFF;
    } else {
      const auto b = static_cast<std::uint64_t>(bytes);
      // The size in MB is rounded up, so 1,048,577 bytes give 2.
      rec.Size = static_cast<std::int32_t>(b / 1'048'576 + (b % 1'048'576 != 0 ? 1 : 0));
      rec.FindData.nFileSizeHigh = static_cast<std::uint32_t>(b >> 32);
      rec.FindData.nFileSizeLow = static_cast<std::uint32_t>(b);
    }
    AddRec(rec);
  }
  FItems.shrink_to_fit();
}

void TSearchRecs::SortRecs() {
  // Without a key flag, the read order is kept, and neither descending nor folders-first applies.
  if (Count() <= 1 || (FSortFlags_ & (sfByName | sfBySize | sfByTime)) == 0) return;
  // When several key flags are set, name wins over size and size wins over time.
  if (FSortFlags_ & sfByName) {
    SortByKey<std::string>(
        FItems, [](const TSearchRec& r) { return platform::FileNameSortKey(r.Name); },
        [](const std::string& a, const std::string& b) { return a.compare(b); });
  } else if (FSortFlags_ & sfBySize) {
    SortByKey<std::int64_t>(FItems, RecSize64, ThreeWay<std::int64_t>);
  } else {
    SortByKey<std::uint32_t>(
        FItems, [](const TSearchRec& r) { return static_cast<std::uint32_t>(r.Time); }, ThreeWay<std::uint32_t>);
  }
  if (FSortFlags_ & sfDescending) Reverse();
  // Folders-first runs last and is stable, so both groups keep the key order, reversed or not.
  if (FSortFlags_ & sfDirsFirst) DirsFirst();
}

void TSearchRecs::SetSortFlags(int flags) {
  if (flags == FSortFlags_) return;
  FSortFlags_ = flags;
  SortRecs();
}

void TSearchRecs::Reverse() { std::reverse(FItems.begin(), FItems.end()); }

void TSearchRecs::DirsFirst() { std::stable_partition(FItems.begin(), FItems.end(), IsFolder); }

}  // namespace vastrel
