// The folder history: 16 slots of full paths (folder plus wildcard; empty for the drive
// list), "<" marking an empty slot, the slot of the entry on view, and the one-shot flag
// that makes the next push be skipped (set by back and forward).
#pragma once

#include <array>
#include <string>

namespace vastrel {

class TFolderHistory {
 public:
  static constexpr int kSlots = 16;
  static constexpr const char* kEmptySlot = "<";

  TFolderHistory();

  // Inserts path right after the entry on view (dropping the oldest entry when full),
  // unless the one-shot flag is set, which is then cleared.
  void Push(const std::string& path);

  const std::string& At(int slot) const { return FHistory[static_cast<std::size_t>(slot)]; }
  int Pos() const { return FHistoryPos; }
  void SetPos(int pos) { FHistoryPos = pos; }
  bool NoHistory() const { return FNoHistory; }
  void SetNoHistory(bool value) { FNoHistory = value; }

 private:
  std::array<std::string, kSlots> FHistory;
  int FHistoryPos = -1;
  bool FNoHistory = false;
};

}  // namespace vastrel
