// The windows at the DPI of the screen the run sets (wine's LogPixels,
// named to the program in FERNWINK_TEST_DPI): each window is laid out for
// it, its client area is the model's scaled by it, its fonts are the
// design's at it, and the full-screen clock, made from the screen's size
// in design units, fills the screen. ControlPlaces and CaptionFit run in
// the same program at the same DPI.
// The core's headers first: windows.h defines its key names as macros.
#include "WindowsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "DpiScale.h"
#include "windows/WinScreen.h"

namespace {

using fw::winui::FormWindow;

int runsDpi() {
  const char* dpi = std::getenv("FERNWINK_TEST_DPI");
  return dpi ? std::atoi(dpi) : 0;
}

SIZE clientSize(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return {r.right, r.bottom};
}

struct Dpi : fw::winui::testing::WindowsFixture {
  int dpi = runsDpi();
  void SetUp() override {
    ASSERT_GT(dpi, 0) << "run by dpi-test.sh, which names the screen's DPI in FERNWINK_TEST_DPI";
    WindowsFixture::SetUp();
  }
  int px(int design) const { return MulDiv(design, dpi, 96); }
};

TEST_F(Dpi, EveryWindowIsLaidOutForTheScreensDpi) {
  for (FormWindow* window : {static_cast<FormWindow*>(&windows->main()), static_cast<FormWindow*>(&windows->editor()),
                             static_cast<FormWindow*>(&windows->settings()), static_cast<FormWindow*>(&windows->popup()),
                             static_cast<FormWindow*>(&windows->clock()), static_cast<FormWindow*>(&windows->warning())}) {
    SCOPED_TRACE(window->form().name());
    EXPECT_EQ(fw::winui::windowDpi(window->handle()), dpi);
    EXPECT_EQ(window->dpi(), dpi);
  }
}

TEST_F(Dpi, TheClientAreasAreTheModelsScaledByTheDpi) {
  struct View {
    const char* name;
    std::function<void()> open;
    std::function<FormWindow&()> window;
  };
  const View views[] = {
      {"the small main window", [] {}, [&]() -> FormWindow& { return windows->main(); }},
      {"the wide main window", [&] { performClick(form1().Button8); },
       [&]() -> FormWindow& { return windows->main(); }},
      {"the editor", [&] { program->form("TForm2")->show(); }, [&]() -> FormWindow& { return windows->editor(); }},
      {"the settings dialog", [&] { program->form("TForm3")->show(); },
       [&]() -> FormWindow& { return windows->settings(); }},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    v.open();
    fw::winui::testing::pump();
    FormWindow& window = v.window();
    const SIZE got = clientSize(window.handle());
    EXPECT_EQ(got.cx, px(window.form().clientWidth()));
    EXPECT_EQ(got.cy, px(window.form().clientHeight()));
  }
  // The designs' sizes themselves, in the design's units.
  EXPECT_EQ(clientSize(windows->main().handle()).cx, px(fw::TForm1::kWideClientWidth));
}

TEST_F(Dpi, ControlsHaveTheDesignsFontsAtTheDpi) {
  LOGFONTW font{};
  HWND button = handleOf(windows->main(), "Button4");
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0)), sizeof font, &font);
  EXPECT_EQ(font.lfHeight, -MulDiv(8, dpi, 72));
}

// The screen in design units, scaled back by the view: the clock covers
// the screen to the pixel, or one over where the units round.
TEST_F(Dpi, TheFullScreenClockFillsTheScreen) {
  const fw::ScreenSize screen = fw::windows::WinScreen().size();
  EXPECT_EQ(screen.width, MulDiv(GetSystemMetrics(SM_CXSCREEN), 96, dpi));
  actions.screen.setSize(screen.width, screen.height);
  actions.localTime.setText("10:05:12");
  program->form("TForm5")->show();
  fw::winui::testing::pump();
  RECT frame;
  GetWindowRect(windows->clock().handle(), &frame);
  EXPECT_EQ(frame.left, 0);
  EXPECT_EQ(frame.top, 0);
  EXPECT_NEAR(frame.right, GetSystemMetrics(SM_CXSCREEN), 1);
  EXPECT_NEAR(frame.bottom, GetSystemMetrics(SM_CYSCREEN), 1);
}

}  // namespace
