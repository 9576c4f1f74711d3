#include <gtest/gtest.h>

#include "keymap/KeyMapFile.h"

namespace fw {
namespace {

KeyMapEntry entry(std::string key, std::string description) {
  return KeyMapEntry{std::move(key), {std::move(description)}, 0};
}

TEST(KeyMapFile, WritesTheTwentyFourByteExample) {
  std::string problem;
  const auto bytes = encodeKeyMap({entry("  5", "/ Repeat ")}, problem);
  ASSERT_TRUE(bytes);
  const std::string expected("\x01\x00\x01\x00\x00\x00\x00\x00\x03\x00\x20\x20\x35\x09\x00"
                             "/ Repeat ",
                             24);
  EXPECT_EQ(*bytes, expected);
}

TEST(KeyMapFile, AnEmptyKeyMapIsTwoZeroBytes) {
  std::string problem;
  EXPECT_EQ(encodeKeyMap({}, problem), std::string("\0\0", 2));
  EXPECT_TRUE(decodeKeyMap(std::string("\0\0", 2)).empty());
}

TEST(KeyMapFile, RoundTripsEntriesByteForByte) {
  std::vector<KeyMapEntry> rows = {
      entry("  1", "/ A: N\xE4" "chster Titel "),
      entry("  :A", "/ A: Taste: 112  / Ext "),
      KeyMapEntry{"  #", {"first", "second", ""}, -5},
      entry("  2", ""),
  };
  std::string problem;
  const auto bytes = encodeKeyMap(rows, problem);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(decodeKeyMap(*bytes), rows);
}

TEST(KeyMapFile, TakesTextsUpToTheirFirstZeroByte) {
  const std::string bytes("\x01\x00\x01\x00\x00\x00\x00\x00\x03\x00  5\x04\x00/ \0x", 19);
  const auto rows = decodeKeyMap(bytes);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].description(), "/ ");
}

TEST(KeyMapFile, AFileThatEndsEarlyKeepsWhatWasRead) {
  std::string problem;
  const std::string whole = *encodeKeyMap({entry("  1", "/ A: Play "), entry("  2", "/ A: Pause ")}, problem);
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const auto rows = decodeKeyMap(std::string_view(whole).substr(0, cut));
    ASSERT_LE(rows.size(), 2u) << cut;
    if (!rows.empty()) {
      EXPECT_TRUE(rows[0].key.empty() || rows[0].key == "  1") << cut;
    }
  }
  // Cut inside the second entry's description: the first entry is whole.
  const auto rows = decodeKeyMap(std::string_view(whole).substr(0, whole.size() - 3));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], entry("  1", "/ A: Play "));
  EXPECT_EQ(rows[1].key, "  2");
  EXPECT_TRUE(rows[1].texts.empty());
}

TEST(KeyMapFile, ACountBeyondTheDataStopsAtTheEnd) {
  const auto rows = decodeKeyMap(std::string("\xFF\xFF", 2));
  EXPECT_EQ(rows.size(), 1u);
}

TEST(KeyMapFile, RefusesWhatTheFormatCannotHold) {
  std::string problem;
  EXPECT_FALSE(encodeKeyMap({entry("  1", std::string(65536, 'x'))}, problem));
  EXPECT_FALSE(problem.empty());
  problem.clear();
  EXPECT_FALSE(encodeKeyMap(std::vector<KeyMapEntry>(65536, entry("  1", "")), problem));
  EXPECT_FALSE(problem.empty());
  EXPECT_TRUE(encodeKeyMap({entry("  1", std::string(65535, 'x'))}, problem));
  EXPECT_TRUE(encodeKeyMap(std::vector<KeyMapEntry>(65535, entry("  1", "")), problem));
}

}  // namespace
}  // namespace fw
