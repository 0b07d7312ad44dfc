#include "listing/history.h"

#include <gtest/gtest.h>

namespace vastrel {
namespace {

std::string Slots(const TFolderHistory& h) {
  std::string s;
  for (int i = 0; i < TFolderHistory::kSlots; ++i) s += h.At(i) + (i + 1 < TFolderHistory::kSlots ? "," : "");
  return s;
}

TEST(FolderHistoryTest, StartsEmptyAndFillsSlotZeroFirst) {
  TFolderHistory h;
  EXPECT_EQ(h.Pos(), -1);
  EXPECT_EQ(Slots(h), "<,<,<,<,<,<,<,<,<,<,<,<,<,<,<,<");
  h.Push("");  // the drive list
  EXPECT_EQ(h.Pos(), 0);
  EXPECT_EQ(h.At(0), "");
  EXPECT_EQ(h.At(1), "<");
}

TEST(FolderHistoryTest, InsertsAfterTheCurrentEntry) {
  TFolderHistory h;
  for (const char* p : {"a", "b", "c"}) h.Push(p);
  h.SetPos(0);  // as after going back twice
  h.Push("x");
  EXPECT_EQ(h.Pos(), 1);
  EXPECT_EQ(Slots(h), "a,x,b,c,<,<,<,<,<,<,<,<,<,<,<,<");
}

TEST(FolderHistoryTest, FullHistoryDropsTheOldestOrTheLast) {
  TFolderHistory h;
  for (int i = 0; i < 16; ++i) h.Push(std::to_string(i));
  EXPECT_EQ(h.Pos(), 15);
  h.Push("16");  // at the newest slot: the oldest entry falls out
  EXPECT_EQ(h.Pos(), 15);
  EXPECT_EQ(Slots(h), "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
  h.SetPos(14);
  h.Push("x");  // one below the top: slot 15 is overwritten
  EXPECT_EQ(h.Pos(), 15);
  EXPECT_EQ(h.At(14), "15");
  EXPECT_EQ(h.At(15), "x");
  h.SetPos(3);
  h.Push("y");  // the entry in slot 15 falls out
  EXPECT_EQ(Slots(h), "1,2,3,4,y,5,6,7,8,9,10,11,12,13,14,15");
}

TEST(FolderHistoryTest, OneShotFlagSkipsOnePush) {
  TFolderHistory h;
  h.Push("a");
  h.SetNoHistory(true);
  h.Push("b");
  EXPECT_FALSE(h.NoHistory());
  EXPECT_EQ(h.Pos(), 0);
  h.Push("c");
  EXPECT_EQ(h.At(1), "c");
}

}  // namespace
}  // namespace vastrel
