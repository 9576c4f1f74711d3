// The text of the list of what an input adapter holds down: what a run
// writes, the next one reads back, and a file it did not write (cut short,
// made by hand, hostile) gives nothing to let go of.
#include "portable/HeldCodes.h"

#include <gtest/gtest.h>

namespace fw::portable {
namespace {

using Codes = std::vector<HeldCode>;

bool anyCode(const HeldCode&) { return true; }
bool keycode(const HeldCode& c) { return c[0] >= 8 && c[0] <= 255; }

TEST(HeldCodes, WhatIsWrittenIsReadBack) {
  const std::vector<std::pair<std::size_t, Codes>> cases = {
      {1, {{38}}},
      {1, {{8}, {50}, {255}}},
      {3, {{65, 30, 0}, {17, 29, 1}, {254, 0, 1}}},
      {1, {}},
  };
  for (const auto& [fields, codes] : cases) {
    const std::string text = formatHeld("x kind", codes);
    const ParsedHeld parsed = parseHeld(text, "x kind", fields, anyCode);
    EXPECT_EQ(parsed.whyNot, "") << text;
    EXPECT_EQ(parsed.codes, codes) << text;
  }
  EXPECT_EQ(formatHeld("x11 keys", {{38}, {50}}), "fernwink held x11 keys\n38\n50\n");
}

TEST(HeldCodes, ACodeTwiceIsLetGoOfOnce) {
  const ParsedHeld parsed = parseHeld("fernwink held k\n38\n50\n38\n", "k", 1, anyCode);
  EXPECT_EQ(parsed.codes, (Codes{{38}, {50}}));
}

TEST(HeldCodes, AFileNotWrittenByARunGivesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"empty", ""},
      {"cut short in its last line", "fernwink held x11 keys\n38\n5"},
      {"cut short in its first line", "fernwink held x11"},
      {"no first line", "38\n"},
      {"the list of another kind", "fernwink held x11 buttons\n1\n"},
      {"a first line with a blank after it", "fernwink held x11 keys \n38\n"},
      {"Windows line ends", "fernwink held x11 keys\r\n38\r\n"},
      {"an empty line", "fernwink held x11 keys\n38\n\n"},
      {"a word", "fernwink held x11 keys\npress 38\n"},
      {"a sign", "fernwink held x11 keys\n-38\n"},
      {"a plus", "fernwink held x11 keys\n+38\n"},
      {"a hex number", "fernwink held x11 keys\n0x26\n"},
      {"a number too long to be a code", "fernwink held x11 keys\n0000000038\n"},
      {"a number that would wrap", "fernwink held x11 keys\n4294967334\n"},
      {"two numbers where one goes", "fernwink held x11 keys\n38 1\n"},
      {"a blank before", "fernwink held x11 keys\n 38\n"},
      {"a blank after", "fernwink held x11 keys\n38 \n"},
      {"a NUL", std::string("fernwink held x11 keys\n38\0\n", 27)},
      {"a key code below the server's", "fernwink held x11 keys\n38\n7\n"},
      {"a key code above the server's", "fernwink held x11 keys\n38\n256\n"},
      {"a good list with binary after it", "fernwink held x11 keys\n38\n\xff\xfe\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedHeld parsed = parseHeld(c.text, "x11 keys", 1, keycode);
    EXPECT_EQ(parsed.codes, Codes{});
    EXPECT_NE(parsed.whyNot, "");
  }
}

TEST(HeldCodes, AWrongLineIsNamedByItsNumber) {
  EXPECT_EQ(parseHeld("fernwink held k\n38\nx\n", "k", 1, anyCode).whyNot.rfind("Zeile 3 ", 0), 0u);
}

TEST(FolderKey, IsTheFowlerNollVoHashOfTheFolderSoThatItStaysFromBuildToBuild) {
  // The published FNV-1a 64-bit test values.
  EXPECT_EQ(folderKey(""), "cbf29ce484222325");
  EXPECT_EQ(folderKey("a"), "af63dc4c8601ec8c");
  EXPECT_NE(folderKey("/home/u/fernwink"), folderKey("/home/u/fernwink2"));
}

}  // namespace
}  // namespace fw::portable
