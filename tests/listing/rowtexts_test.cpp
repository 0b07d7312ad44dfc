/*
 * Tests the texts shown in listing rows and in the status bar.
 */
#include "listing/rowtexts.h"

#include <gtest/gtest.h>

#include "platform/filemeta.h"

namespace vastrel {
namespace {

TEST(RowTextsTest, FileSizes) {
  // A nonzero size under 1 KB shows as 1KB, while larger sizes are truncated: 2047 gives 1KB and
  // 1,048,575 gives 1023KB. MB is the largest unit, so 3 GiB shows as 3072MB.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0KB"},          {100, "1KB"},           {1024, "1KB"},         {1'048'575, "1023KB"},
      {1'048'576, "1MB"},  {3LL << 30, "3072MB"},  {2047, "1KB"},
  };
  for (const auto& [bytes, text] : cases) EXPECT_EQ(FileSizeText(bytes), text) << bytes;
}

TEST(RowTextsTest, DriveSizes) {
  // The input is in MB; -1 shows "---". From 1024 MB on, the GB figure keeps one decimal,
  // truncated: 476,940 / 1024 is 465.76, shown as 465.7GB.
  const std::pair<std::int32_t, const char*> cases[] = {
      {-1, "---"}, {0, "0MB"}, {1023, "1023MB"}, {1024, "1.0GB"}, {1536, "1.5GB"}, {476'940, "465.7GB"},
  };
  for (const auto& [mb, text] : cases) EXPECT_EQ(DriveSizeText(mb), text) << mb;
}

TEST(RowTextsTest, AttributeLetters) {
  using namespace platform;
  // Letters always come in the order A, R, H, S, D, V; no attribute at all gives a single space.
  const std::pair<std::uint32_t, const char*> cases[] = {
      {faReadOnly | faHidden | faArchive, "ARH"},
      {faDirectory, "D"},
      {0, " "},
      {faVolumeID | faSysFile | faArchive, "ASV"},
      {faAnyFile, "ARHSDV"},
  };
  for (const auto& [attr, text] : cases) EXPECT_EQ(AttributeText(attr), text) << attr;
}

TEST(RowTextsTest, StatusPanels) {
  EXPECT_EQ(ObjectCountText(0), "0 Objects");
  // Only a count of 1 takes the singular.
  EXPECT_EQ(ObjectCountText(1), "1 Object");
  EXPECT_EQ(ObjectCountText(3), "3 Objects");
  // Totals go up to GB and truncate: (1 << 30) - 1 is still 1023MB. A negative total keeps its
  // sign.
  const std::pair<std::int64_t, const char*> totals[] = {
      {0, "0KB"},         {1, "1KB"},          {1'048'575, "1023KB"},  {1'048'576, "1MB"},
      {1LL << 30, "1GB"}, {(1LL << 30) - 1, "1023MB"}, {-4096, "-4KB"},
  };
  for (const auto& [bytes, text] : totals) EXPECT_EQ(TotalSizeText(bytes), text) << bytes;
}

}  // namespace
}  // namespace vastrel
