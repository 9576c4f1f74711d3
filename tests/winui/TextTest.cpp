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
  EXPECT_EQ(fw::winui::designLogFont({}, window, {}, 96).lfHeight, -11);
  EXPECT_EQ(fw::winui::designLogFont({"Arial", -24, true, {}}, window, {}, 96).lfHeight, -24);
  EXPECT_EQ(fw::winui::designLogFont({"Arial", -24, true, {}}, window, {}, 96).lfWeight, FW_BOLD);
  // A cell height: as it is where the design's face is there, else the
  // stand-in's character height for the design face's cell.
  const LONG cell = fw::winui::designLogFont({"Arial", 24, false, {}}, window, {}, 96).lfHeight;
  if (fw::winui::installedFace("Arial") == L"Arial")
    EXPECT_EQ(cell, 24);
  else
    EXPECT_EQ(cell, -21);
  const LOGFONTW styled = fw::winui::designLogFont({}, window, "[fsBold,fsUnderline]", 96);
  EXPECT_EQ(styled.lfWeight, FW_BOLD);
  EXPECT_TRUE(styled.lfUnderline);
  EXPECT_FALSE(styled.lfItalic);
}

// The design's heights are at 96 dpi; a window at another DPI gets them
// scaled, points by the DPI, pixels by DPI / 96, rounded to the nearest.
TEST(DesignFonts, HeightsScaleWithTheWindowsDpi) {
  const fw::DesignFont window = fw::interfaceFont();
  const bool standIn = fw::winui::installedFace("Arial") != L"Arial";
  struct Case {
    fw::DesignFont control;
    LONG at96, at120, at144, at192;
  };
  const Case cases[] = {
      {{}, -11, -13, -16, -21},                    // the window's 8 points
      {{"Arial", -24, false, {}}, -24, -30, -36, -48},  // a character height
      // A cell: itself where Arial is there, else the stand-in's character
      // height for Arial's cell (24 / 1.117 at 96 dpi).
      standIn ? Case{{"Arial", 24, false, {}}, -21, -27, -32, -43} : Case{{"Arial", 24, false, {}}, 24, 30, 36, 48},
      {{"Arial", 0, false, {}, 10}, -13, -17, -20, -27},  // 10 points
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control.name + " " + std::to_string(c.control.height));
    const LONG wanted[] = {c.at96, c.at120, c.at144, c.at192};
    const int dpis[] = {96, 120, 144, 192};
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(fw::winui::designLogFont(c.control, window, {}, dpis[i]).lfHeight, wanted[i]) << dpis[i] << " dpi";
  }
}

}  // namespace
