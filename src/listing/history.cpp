/*
 * Keeps the visited paths in a fixed array of 16 slots, shifting entries in place instead of
 * growing.
 */
#include "listing/history.h"

#include <algorithm>

namespace vastrel {

TFolderHistory::TFolderHistory() { FHistory.fill(kEmptySlot); }

void TFolderHistory::Push(const std::string& path) {
  if (FNoHistory) {
    FNoHistory = false;
    return;
  }
  if (FHistoryPos == kSlots - 1) {
    std::move(FHistory.begin() + 1, FHistory.end(), FHistory.begin());
  } else {
    // Entries after the position move one slot right, and the last one falls off.
    if (FHistoryPos <= kSlots - 3)
      std::move_backward(FHistory.begin() + FHistoryPos + 1, FHistory.end() - 1, FHistory.end());
    ++FHistoryPos;
  }
  FHistory[static_cast<std::size_t>(FHistoryPos)] = path;
}

}  // namespace vastrel
