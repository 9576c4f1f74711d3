#include "windows/SystemText.h"

#include <gtest/gtest.h>

namespace fw::windows {
namespace {

TEST(SystemText, TheCoresBytesAreTheAnsiCodePageBothWays) {
  ASSERT_EQ(GetACP(), 1252u);
  struct Case {
    std::string ansi;
    std::wstring wide;
  };
  const Case cases[] = {
      {"", L""},
      {"C:\\Programme\\a b.exe", L"C:\\Programme\\a b.exe"},
      {"M\xFCller \x80 \xE4\xF6\xDF", L"M\u00fcller \u20ac \u00e4\u00f6\u00df"},
      {std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wideFromAnsi(c.ansi), c.wide);
    EXPECT_EQ(ansiFromWide(c.wide), c.ansi);
  }
  // What the code page lacks becomes its default character.
  EXPECT_EQ(ansiFromWide(L"\u0416"), "?");
}

TEST(SystemText, AnErrorIsTheSystemsTextAndItsNumber) {
  const std::string text = systemErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_GT(text.size(), 4u);
  EXPECT_EQ(text.substr(text.size() - 4), " (2)");
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_EQ(systemErrorText(0x2FFFFFFF), "Systemfehler (805306367)");
}

}  // namespace
}  // namespace fw::windows
