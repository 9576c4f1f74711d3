#include <gtest/gtest.h>

#include "KmapText.h"

namespace fw::kmap {
namespace {

TEST(KmapText, DumpsOneEntryALineWithEscapesAndKeepsEveryField) {
  const std::vector<KeyMapEntry> entries = {
      {"  5", {"/ A: N\xE4" "chster Titel "}, 0},
      {"  #", {"/ Repeat ", "", "a\\b\"c"}, -5},
      {"  9", {}, 0},
      {"\r\n\t", {"\x01\x7F"}, 2147483647},
  };
  const std::string text = dumpText(entries);
  EXPECT_NE(text.find("\n\"  5\" \"/ A: N\\xE4chster Titel \"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\"  #\" \"/ Repeat \" \"\" \"a\\\\b\\\"c\" image=-5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\"  9\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n\"\\r\\n\\t\" \"\\x01\\x7F\" image=2147483647\n"), std::string::npos) << text;

  TextError error;
  const auto back = parseText(text, error);
  ASSERT_TRUE(back) << error.line << ": " << error.what;
  EXPECT_EQ(*back, entries);
}

TEST(KmapText, ReadsHandWrittenTextsWithCommentsBlankLinesAndCrLf) {
  TextError error;
  const auto entries = parseText("# mine\r\n\r\n  \"  1\"\t\"/ A: Play \"  \r\n\"  2\" \"\\xe4\" image=3\n", error);
  ASSERT_TRUE(entries) << error.line << ": " << error.what;
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0], (KeyMapEntry{"  1", {"/ A: Play "}, 0}));
  EXPECT_EQ((*entries)[1], (KeyMapEntry{"  2", {"\xE4"}, 3}));
}

TEST(KmapText, RefusesBadLinesNamingThem) {
  struct Case {
    std::string text;
    int line;
    const char* what;
  } cases[] = {
      {"x \"  1\"\n", 1, "expected the key as a quoted string"},
      {"\"  1\" \"/ A: Play \n", 1, "the string has no closing quote"},
      {"# c\n\"  1\" \"\\q\"\n", 2, "unknown escape \\q"},
      {"\"  1\" \"\\x4\"\n", 1, "\\x needs two hex digits"},
      {"\"  1\" \"\\x4G\"\n", 1, "\\x needs two hex digits"},
      {"\"  1\" \"a\\", 1, "a backslash ends the line"},
      {"\"  1\" image=x\n", 1, "expected a quoted text or image=N (a 32-bit number), not 'image=x'"},
      {"\"  1\" image=2147483648\n", 1, "expected a quoted text or image=N (a 32-bit number), not 'image=2147483648'"},
      {"\"  1\" image=1 \"t\"\n", 1, "nothing may follow the image index"},
      {"\"  1\" \"" + std::string(65536, 'x') + "\"\n", 1, "a text is longer than 65535 bytes"},
      {"\"" + std::string(65536, 'k') + "\"\n", 1, "the key is longer than 65535 bytes"},
  };
  for (const auto& c : cases) {
    TextError error;
    EXPECT_FALSE(parseText(c.text, error)) << c.what;
    EXPECT_EQ(error.line, c.line) << c.what;
    EXPECT_EQ(error.what, c.what);
  }
}

TEST(KmapText, RefusesMoreEntriesThanAFileHolds) {
  std::string text;
  for (int i = 0; i < 65535; ++i) text += "\"  1\"\n";
  TextError error;
  ASSERT_TRUE(parseText(text, error));
  text += "# one more\n\"  2\"\n";
  EXPECT_FALSE(parseText(text, error));
  EXPECT_EQ(error.line, 65537);
  EXPECT_EQ(error.what, "a KeyMap file holds at most 65535 entries");
}

}  // namespace
}  // namespace fw::kmap
