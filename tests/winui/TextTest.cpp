// The core's bytes on screen and back, in the ANSI code page of the test's
// wine prefix (1252); memo lines; the fonts the designs name.
#include <gtest/gtest.h>

#include <string>

#include "DesignFonts.h"
#include "MemoText.h"
#include "windows/WinText.h"

namespace {

using fw::windows::fromWide;
using fw::windows::toWide;

TEST(WinText, TheAnsiCodePageOfTheTestsIsWindows1252) { EXPECT_EQ(GetACP(), 1252u); }

struct Conversion {
  std::string bytes;
  std::wstring text;
};

TEST(WinText, BytesOfTheAnsiCodePageAndUtf8CaptionsBothReadRight) {
  const Conversion cases[] = {
      {"Tastatur gedr\xFC" "ckt", L"Tastatur gedr\u00FCckt"},
      {"\x80 und \x84" "Anf\x93", L"\u20AC und \u201EAnf\u201C"},
      {"\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB", L"\u0424\u0430\u0439\u043B"},
      {"plain", L"plain"},
      {"", L""},
  };
  for (const Conversion& c : cases) {
    EXPECT_EQ(toWide(c.bytes), c.text) << c.bytes;
    EXPECT_EQ(fromWide(c.text), c.bytes) << c.bytes;
  }
}

TEST(WinText, TypedTextOutsideTheCodePageGoesBackAsUtf8) {
  EXPECT_EQ(fromWide(L"\u041A\u0435\u0439"), "\xD0\x9A\xD0\xB5\xD0\xB9");
  // Both: the code page lacks the Cyrillic letter, so the umlaut goes as UTF-8 too.
  EXPECT_EQ(fromWide(L"\u00FC\u041A"), "\xC3\xBC\xD0\x9A");
}

TEST(MemoText, EntriesStartedByACarriageReturnAreLinesOfTheEdit) {
  EXPECT_EQ(fw::winui::memoShown("\rfirst\rsecond\r\nthird"), L"first\r\nsecond\r\nthird");
  EXPECT_EQ(fw::winui::memoShown(""), L"");
  EXPECT_EQ(fw::winui::memoShown("a\nb"), L"a\r\nb");
}

TEST(MemoText, TypedLinesGoBackAsEntries) {
  EXPECT_EQ(fw::winui::memoTyped(L"first\r\nsecond", "\rfirst"), "\rfirst\rsecond");
  EXPECT_EQ(fw::winui::memoTyped(L"a\r\nb", "a"), "a\rb");
  EXPECT_EQ(fw::winui::memoTyped(L"", ""), "");
}

bool isInstalled(const std::wstring& face) {
  LOGFONTW probe{};
  probe.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(probe.lfFaceName, face.c_str(), LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(
      screen, &probe,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM f) {
        *reinterpret_cast<bool*>(f) = true;
        return 0;
      },
      reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

TEST(DesignFonts, EveryDesignFaceIsDrawnByAnInstalledFace) {
  for (const char* face : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New", "Arial Black", "Comic Sans MS"})
    EXPECT_TRUE(isInstalled(fw::winui::installedFace(face))) << face;
}

TEST(DesignFonts, SizesFollowTheToolkitsHeightRules) {
  const fw::DesignFont window = fw::interfaceFont();
  // 8 points at 96 dpi: a character height of 11 pixels.
  EXPECT_EQ(fw::winui::designLogFont({}, window).lfHeight, -11);
  EXPECT_EQ(fw::winui::designLogFont({"Arial", -24, true, {}}, window).lfHeight, -24);
  EXPECT_EQ(fw::winui::designLogFont({"Arial", -24, true, {}}, window).lfWeight, FW_BOLD);
  // A cell height: as it is where the design's face is there, else the
  // stand-in's character height for the design face's cell.
  const LONG cell = fw::winui::designLogFont({"Arial", 24, false, {}}, window).lfHeight;
  if (fw::winui::installedFace("Arial") == L"Arial")
    EXPECT_EQ(cell, 24);
  else
    EXPECT_EQ(cell, -21);
  const LOGFONTW styled = fw::winui::designLogFont({}, window, "[fsBold,fsUnderline]");
  EXPECT_EQ(styled.lfWeight, FW_BOLD);
  EXPECT_TRUE(styled.lfUnderline);
  EXPECT_FALSE(styled.lfItalic);
}

}  // namespace
