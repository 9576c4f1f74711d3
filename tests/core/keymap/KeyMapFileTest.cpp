#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "keymap/KeyMapFile.h"

namespace fw {
namespace {

using Kind = KeyMapFileFault::Kind;

}  // namespace

void PrintTo(const KeyMapFileFault& f, std::ostream* out) {
  *out << (f.kind == Kind::EndsEarly ? "ends early" : "bytes after the last entry") << ", size " << f.fileSize
       << ", count " << f.entryCount << ", entry " << f.entry << ", entries end " << f.entriesEnd;
}

namespace {

KeyMapEntry entry(std::string key, std::string description) {
  return KeyMapEntry{std::move(key), {std::move(description)}, 0};
}

std::string bytesOf(const std::vector<KeyMapEntry>& rows) {
  std::string problem;
  return *encodeKeyMap(rows, problem);
}

// Two entries of 8 + 3 + 2 + 10 and 8 + 3 + 2 + 11 bytes after the count.
const std::string kTwoEntries = bytesOf({entry("  1", "/ A: Play "), entry("  2", "/ A: Pause ")});
constexpr std::size_t kFirstEntryEnd = 2 + 23;

const std::string kExample24("\x01\x00\x01\x00\x00\x00\x00\x00\x03\x00\x20\x20\x35\x09\x00/ Repeat ", 24);

KeyMapFileFault endsEarly(std::size_t size, std::size_t entry, std::size_t count) {
  return KeyMapFileFault{Kind::EndsEarly, size, count, entry, 0};
}

KeyMapFileFault trailing(std::size_t size, std::size_t count, std::size_t end) {
  return KeyMapFileFault{Kind::BytesAfterLastEntry, size, count, 0, end};
}

std::optional<KeyMapFileFault> faultOf(std::string_view bytes) {
  KeyMapFileFault fault;
  if (decodeKeyMap(bytes, fault)) return std::nullopt;
  return fault;
}

TEST(KeyMapFile, WritesTheTwentyFourByteExample) {
  std::string problem;
  EXPECT_EQ(encodeKeyMap({entry("  5", "/ Repeat ")}, problem), kExample24);
}

TEST(KeyMapFile, RefusesWhatIsNoKeyMapSayingWhere) {
  std::mt19937 random(21);
  std::string noise(300, '\0');
  for (auto& c : noise) c = static_cast<char>(random() & 0xFF);
  const struct {
    const char* what;
    std::string bytes;
    KeyMapFileFault fault;
  } cases[] = {
      {"the empty file", "", endsEarly(0, 0, 0)},
      {"one byte", "\x01", endsEarly(1, 0, 0)},
      // "co" is 28515 entries; the first one's key length "in" runs past the end.
      {"a text file", "config.ini, not a KeyMap\r\n", endsEarly(26, 1, 0x6F63)},
      {"a PNG header", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10", 20), endsEarly(20, 1, 0x5089)},
      {"random bytes", noise, endsEarly(300, 1, static_cast<unsigned char>(noise[0]) | static_cast<unsigned char>(noise[1]) << 8)},
      {"a trailing byte", kTwoEntries + '\0', trailing(kTwoEntries.size() + 1, 2, kTwoEntries.size())},
      {"a second file after the first", kExample24 + kExample24, trailing(48, 1, 24)},
      {"a count of no entries before bytes", std::string("\0\0\0", 3), trailing(3, 0, 2)},
      {"a count larger than the data", std::string("\x03\x00", 2) + kTwoEntries.substr(2), endsEarly(kTwoEntries.size(), 3, 3)},
      {"the largest count and no entries", "\xFF\xFF", endsEarly(2, 1, 65535)},
      {"a text length past the end", std::string("\x01\x00\x01\x00\0\0\0\0\x03\x00  5\xFF\x00/ A", 18), endsEarly(18, 1, 1)},
      {"a key length past the end", std::string("\x01\x00\x00\x00\0\0\0\0\x09\x00  5", 13), endsEarly(13, 1, 1)},
      {"a text count past the end", std::string("\x01\x00\x05\x00\0\0\0\0\x03\x00  5\x01\x00x", 16), endsEarly(16, 1, 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto fault = faultOf(c.bytes);
    ASSERT_TRUE(fault);
    EXPECT_EQ(*fault, c.fault);
  }
}

TEST(KeyMapFile, RefusesEveryCutOfAValidFile) {
  for (std::size_t cut = 0; cut < kTwoEntries.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::size_t inEntry = cut < 2 ? 0 : cut < kFirstEntryEnd ? 1 : 2;
    EXPECT_EQ(faultOf(std::string_view(kTwoEntries).substr(0, cut)),
              endsEarly(cut, inEntry, cut < 2 ? 0 : 2));
  }
}

TEST(KeyMapFile, SaysInGermanWhatIsWrong) {
  const struct {
    KeyMapFileFault fault;
    const char* text;
  } cases[] = {
      {endsEarly(0, 0, 0), "sie ist leer"},
      {endsEarly(1, 0, 0), "sie endet nach 1 Byte, mitten in der Zahl der Ereignisse"},
      {endsEarly(17, 2, 2), "sie endet nach 17 Bytes, mitten in Ereignis Nr. 2 von 2"},
      {endsEarly(2, 1, 65535), "sie endet nach 2 Bytes, mitten in Ereignis Nr. 1 von 65535"},
      {trailing(25, 1, 24), "nach ihrem letzten Ereignis folgt noch 1 Byte; die Ereignisse enden nach 24 Bytes"},
      {trailing(51, 2, 48), "nach ihrem letzten Ereignis folgen noch 3 Bytes; die Ereignisse enden nach 48 Bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(describeKeyMapFault(c.fault), c.text);
}

TEST(KeyMapFile, ReadsValidFilesByteForByte) {
  std::vector<KeyMapEntry> full(65535, entry("  1", "/ A: Play "));
  for (std::size_t i = 0; i < full.size(); i += 997) full[i] = KeyMapEntry{"  #", {"a", "", "b"}, -5};
  const struct {
    const char* what;
    std::vector<KeyMapEntry> rows;
  } cases[] = {
      {"the empty KeyMap", {}},
      {"the 24-byte example", {entry("  5", "/ Repeat ")}},
      {"umlauts, maker keys, empty texts",
       {entry("  1", "/ A: N\xE4" "chster Titel "), entry("  :A", "/ A: Taste: 112  / Ext "), entry("  2", "")}},
      {"several texts and image indices",
       {KeyMapEntry{"  #", {"first", "second", ""}, -5}, KeyMapEntry{"", {}, 0x7FFFFFFF}}},
      {"the largest KeyMap", full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = bytesOf(c.rows);
    KeyMapFileFault fault;
    const auto rows = decodeKeyMap(bytes, fault);
    ASSERT_TRUE(rows) << describeKeyMapFault(fault);
    EXPECT_EQ(*rows, c.rows);
    EXPECT_EQ(bytesOf(*rows), bytes);
  }
  EXPECT_EQ(bytesOf({}), std::string("\0\0", 2));
  KeyMapFileFault fault;
  EXPECT_EQ(decodeKeyMap(kExample24, fault), std::vector<KeyMapEntry>{entry("  5", "/ Repeat ")});
}

TEST(KeyMapFile, TakesTextsUpToTheirFirstZeroByte) {
  const std::string bytes("\x01\x00\x01\x00\x00\x00\x00\x00\x03\x00  5\x04\x00/ \0x", 19);
  KeyMapFileFault fault;
  const auto rows = decodeKeyMap(bytes, fault);
  ASSERT_TRUE(rows);
  ASSERT_EQ(rows->size(), 1u);
  EXPECT_EQ((*rows)[0].description(), "/ ");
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

// One entry of many long texts whose file takes exactly `size` bytes.
KeyMapEntry entryOfFileSize(std::size_t size) {
  KeyMapEntry e{"  1", {}, 0};
  std::size_t left = size - 2 - 8 - e.key.size();
  while (left > 0) {
    const std::size_t text = std::min<std::size_t>(left - 2, 65535);
    e.texts.push_back(std::string(text, 'x'));
    left -= 2 + text;
  }
  return e;
}

// A read takes no more than the cap, so a save may not write more: what
// is saved loads again.
TEST(KeyMapFile, RefusesAFileLargerThanAReadTakes) {
  std::string problem;
  const auto full = encodeKeyMap({entryOfFileSize(kKeyMapFileMostBytes)}, problem);
  ASSERT_TRUE(full) << problem;
  EXPECT_EQ(full->size(), kKeyMapFileMostBytes);
  KeyMapFileFault fault;
  EXPECT_TRUE(decodeKeyMap(*full, fault));
  EXPECT_FALSE(encodeKeyMap({entryOfFileSize(kKeyMapFileMostBytes + 1)}, problem));
  EXPECT_EQ(problem,
            "Die KeyMap erg\xE4" "be eine Datei von 33554433 Bytes; eine KeyMap-Datei fasst h\xF6" "chstens 33554432 Bytes.");
}

}  // namespace
}  // namespace fw
