/*
 * Checks EncodeDosAttrib and DecodeDosAttrib, which turn an attribute and an optional creation
 * time in ticks into a byte record and back. A record starts with the attribute as hex text and a
 * NUL. Two little-endian version fields follow, then a body whose layout depends on the version.
 * Decoding gives nullopt when the bytes fit no known form.
 */
#include "platform/dosattrib.h"

#include <gtest/gtest.h>

namespace vastrel::platform {
namespace {

// Builds a byte string from ints, so NULs and bytes above 0x7F can be listed literally.
std::string Bytes(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// Appends the low n bytes of v, least significant first.
void PutLe(std::string& s, std::uint64_t v, int n) {
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

constexpr std::uint64_t kCreated = 131250282100000000ULL;  // 2016-12-01 01:10:10 UTC

TEST(DosAttribTest, WritesTheVersionFiveRecordByteExact) {
  // The expected record is spelled out byte by byte, so any change in field order, width or
  // padding fails here.
  EXPECT_EQ(EncodeDosAttrib(0x20, kCreated),
            Bytes({0x30, 0x78, 0x32, 0x30, 0x00, 0x00, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0x11, 0x00,
                   0x00, 0x00, 0x20, 0x00, 0x00, 0x00, 0x00, 0x85, 0x3D, 0xA9, 0x6F, 0x4B, 0xD2, 0x01}));
  // "0x2" and its NUL fill four bytes: no padding, the body starts at offset 8.
  const std::string two = EncodeDosAttrib(0x2, kCreated);
  ASSERT_EQ(two.size(), 24u);
  EXPECT_EQ(two.substr(0, 8), Bytes({0x30, 0x78, 0x32, 0x00, 0x05, 0x00, 0x05, 0x00}));
  EXPECT_EQ(two[8], 0x11);
}

TEST(DosAttribTest, ReadsEveryForm) {
  const std::string prefix = Bytes({'0', 'x', '2', '1', 0, 0});  // then version at offset 6
  // Builds a versioned blob: the prefix, the version twice, then each word written with the byte
  // width at the same position in widths.
  auto record = [&](int version, std::initializer_list<std::uint64_t> words, std::initializer_list<int> widths) {
    std::string s = prefix;
    PutLe(s, version, 2);
    PutLe(s, version, 2);
    // The prefix ends at 6 and the versions at 10, so two zero bytes bring the body to offset 12.
    s += std::string(2, '\0');  // to offset 12
    auto w = widths.begin();
    for (std::uint64_t v : words) PutLe(s, v, *w++);
    return s;
  };
  struct Case {
    const char* name;
    std::string blob;
    std::optional<DosAttrib> expected;
  };
  // In these cases a first word of 0x11 accepts both fields. 0x10 drops the word's attribute in
  // favour of the hex prefix, 0x21, and 0x01 drops the creation time. Versions 2 and a mismatched
  // pair fail outright.
  const Case cases[] = {
      {"BareHex", "0x22", DosAttrib{0x22, std::nullopt}},
      {"BareHexWithNul", Bytes({'0', 'x', '2', 0}), DosAttrib{0x2, std::nullopt}},
      {"Version1", record(1, {0x26, 0, 10, 4096, kCreated, 0}, {4, 4, 8, 8, 8, 8}), DosAttrib{0x26, kCreated}},
      {"Version3", record(3, {0x11, 0x24, 0, 10, 4096, kCreated, 0}, {4, 4, 4, 8, 8, 8, 8}),
       DosAttrib{0x24, kCreated}},
      {"Version3AttribNotValid", record(3, {0x10, 0x24, 0, 10, 4096, kCreated, 0}, {4, 4, 4, 8, 8, 8, 8}),
       DosAttrib{0x21, kCreated}},
      {"Version4", record(4, {0x11, 0x4, 7, kCreated}, {4, 4, 8, 8}), DosAttrib{0x4, kCreated}},
      {"Version5CreateNotValid", record(5, {0x01, 0x20, kCreated}, {4, 4, 8}), DosAttrib{0x20, std::nullopt}},
      {"Version5CreateZero", record(5, {0x11, 0x20, 0}, {4, 4, 8}), DosAttrib{0x20, std::nullopt}},
      {"Version5", EncodeDosAttrib(0x27, kCreated), DosAttrib{0x27, kCreated}},
      {"UnknownVersion", record(2, {0x11, 0x20, kCreated}, {4, 4, 8}), std::nullopt},
      {"TruncatedBody", record(5, {0x11, 0x20}, {4, 4}), std::nullopt},
      {"VersionMismatch", Bytes({'0', 'x', '1', 0, 5, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0}), std::nullopt},
      {"NotHex", "hello", std::nullopt},
      {"Empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeDosAttrib(c.blob), c.expected) << c.name;
}

// The version fields end the value, short of the padding before the body: no record, and no
// read past the end.
TEST(DosAttribTest, VersionAtTheVeryEndCountsAsAbsent) {
  EXPECT_EQ(DecodeDosAttrib(Bytes({0x00, 0x25, 0x29, 0x25, 0x29, 0x25, 0x00})), std::nullopt);
  // Here a matching version pair sits at offsets 6 and 8 with nothing after it, so there is no
  // body to read.
  EXPECT_EQ(DecodeDosAttrib(Bytes({'0', 'x', '1', '2', 0x00, 0x00, 0x05, 0x00, 0x05, 0x00})), std::nullopt);
}

}  // namespace
}  // namespace vastrel::platform
