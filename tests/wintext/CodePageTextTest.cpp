// The core's bytes and the W functions' text, in the ANSI code page of the
// test prefix (1252); the system's error texts; and the windows' rule for
// what they show and take back.
#include "wintext/CodePageText.h"

#include <gtest/gtest.h>

#include "AnsiSystemText.h"
namespace fw::windows {
namespace {

TEST(CodePageText, TheAnsiCodePageOfTheTestsIsWindows1252) { EXPECT_EQ(GetACP(), 1252u); }

TEST(CodePageText, TheCoresBytesAreTheAnsiCodePageBothWays) {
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
      {"K\xfc" "che \x80 \x84" "a\x93", L"K\u00fcche \u20ac \u201ea\u201c"},
      {"Gr\xFC\xDF" "e \x80", L"Gr\u00FC\u00DFe \u20AC"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(wideFromAnsi(c.ansi), c.wide);
    EXPECT_EQ(ansiFromWide(c.wide), c.ansi);
  }
  // What the code page lacks becomes its default character.
  EXPECT_EQ(ansiFromWide(L"\u0416"), "?");
}

TEST(CodePageText, AnErrorIsTheSystemsTextWithoutItsLineEndAndItsNumber) {
  const struct {
    DWORD error;
    std::string number;
  } cases[] = {{ERROR_FILE_NOT_FOUND, " (2)"}, {ERROR_ACCESS_DENIED, " (5)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const std::string sentence = ansiSystemText(c.error);
    ASSERT_FALSE(sentence.empty());
    EXPECT_EQ(systemErrorText(c.error), sentence + c.number);
  }
  const std::string text = systemErrorText(ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find('\r'), std::string::npos);
  EXPECT_NE(text, systemErrorText(ERROR_ACCESS_DENIED));
  EXPECT_EQ(systemErrorText(0x2FFFFFFF), "Windows-Fehler 805306367");
}

struct Conversion {
  std::string bytes;
  std::wstring text;
};

TEST(CodePageText, TheWindowsShowWindows1252BytesAndUtf8CaptionsBothRight) {
  const Conversion cases[] = {
      {"Tastatur gedr\xFC" "ckt", L"Tastatur gedr\u00FCckt"},
      {"\x80 und \x84" "Anf\x93", L"\u20AC und \u201EAnf\u201C"},
      {"\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", L"\u0424\u0430\u0439\u043B"},
      {"plain", L"plain"},
      {"", L""},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(wideForDisplay(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(bytesFromTyped(c.text), c.bytes) << c.bytes;
  }
}

TEST(CodePageText, TypedTextOutsideTheCodePageGoesBackAsUtf8) {
  EXPECT_EQ(bytesFromTyped(L"\u041A\u0435\u0439"), "\xD0\x9A\xD0\xB5\xD0\xB9");
  // No look-alike stands in for a letter the code page lacks.
  EXPECT_EQ(bytesFromTyped(L"\u0101"), "\xC4\x81");
  // Both: the code page lacks the Cyrillic letter, so the umlaut goes as UTF-8 too.
  EXPECT_EQ(bytesFromTyped(L"\u00FC\u041A"), "\xC3\xBC\xD0\x9A");
}

TEST(CodePageText, FileNamesInATextAreShownInTheAnsiCodePage) {
  ASSERT_EQ(GetACP(), 1252u);
  // Bytes that are valid UTF-8 too: as a file name they are the code
  // page's, as the program's text UTF-8.
  const std::string both = "\xC3\xA4";
  const TextPieces pieces = {{"/ S: ", false}, {both, true}, {" / A: \xC4", false}, {both, false}};
  EXPECT_EQ(wideForDisplay(pieces), L"/ S: \u00C3\u00A4 / A: \u00C4\u00E4");
  EXPECT_EQ(wideForDisplay(TextPieces{}), L"");
}

}  // namespace
}  // namespace fw::windows
