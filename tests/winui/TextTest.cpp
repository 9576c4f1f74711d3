// Memo lines; the fonts the designs name.
#include <gtest/gtest.h>

#include <string>

#include "DesignFonts.h"
#include "MemoText.h"

namespace {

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
