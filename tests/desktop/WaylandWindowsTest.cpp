// Fernwink's own windows under each Wayland compositor, where they go
// through XWayland, as the compositor itself shows them: screenshots by
// its own means (kept in the build folder's screenshots/wayland), compared
// with the screen before each window appeared. The main window is centred;
// the popup is centred above every window, the clock covers the screen,
// and neither takes the keyboard from the window the phone's keys go to.
#include <linux/input-event-codes.h>

#include <QImage>
#include <QRect>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "ChildProcess.h"
#include "CompositorShots.h"
#include "KwinServer.h"
#include "MutterServer.h"
#include "ProgramRun.h"
#include "SniWatcher.h"
#include "SwayServer.h"
#include "WaylandRun.h"
#include "WevObserver.h"

namespace fw::e2e {
namespace {

constexpr int kScreenWidth = 1280, kScreenHeight = 720;

const char* const kKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  *\" \"/ P: SplashScreen zeigen \"\n"
    "\"  #\" \"/ A: FullScreen-Uhrzeit \"\n"
    "\"  9\" \"/ A: Taste: 135 \"\n";

// One compositor with XWayland, and its way of taking a screenshot.
struct Compositor {
  virtual ~Compositor() = default;
  virtual bool start(std::string& error) = 0;
  virtual std::string display() const = 0;
  virtual std::string xauthority() const { return {}; }
  virtual QImage shot(const std::string& path, std::string& error) = 0;
};

struct Sway : Compositor {
  test::SwayServer server;
  bool start(std::string& error) override { return server.start(true) || (error = server.error(), false); }
  std::string display() const override { return server.display(); }
  QImage shot(const std::string& path, std::string& error) override { return grimShot(path, error); }
};

struct Kwin : Compositor {
  kde::test::KwinServer server;
  bool start(std::string& error) override { return server.start(true) || (error = server.error(), false); }
  std::string display() const override { return server.display(); }
  std::string xauthority() const override { return server.xauthority(); }
  QImage shot(const std::string& path, std::string& error) override {
    return kwinShot(server.busAddress(), path, error);
  }
};

struct Mutter : Compositor {
  test::MutterServer server;
  bool start(std::string& error) override { return server.start(true) || (error = server.error(), false); }
  std::string display() const override { return server.display(); }
  std::string xauthority() const override { return server.xauthority(); }
  QImage shot(const std::string& path, std::string& error) override {
    return mutterShot(server.busAddress(), server.runtimeFolder(), path, error);
  }
};

// The rectangle of the rows and columns where many pixels differ (a
// pointer drawn into the picture is not a window), and how many differ.
struct Change {
  QRect box;
  long pixels = 0;
};

constexpr int kManyPixels = 30;

// Beyond the rounding of a screen cast's colour conversion, which moves a
// gradient's pixels by one step.
bool differ(QRgb a, QRgb b) {
  constexpr int kNoise = 8;
  return std::abs(qRed(a) - qRed(b)) > kNoise || std::abs(qGreen(a) - qGreen(b)) > kNoise ||
         std::abs(qBlue(a) - qBlue(b)) > kNoise;
}

Change changeBetween(const QImage& before, const QImage& after) {
  Change change;
  if (before.size() != after.size()) return change;
  std::vector<int> rows(after.height()), columns(after.width());
  for (int y = 0; y < after.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(before.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(after.constScanLine(y));
    for (int x = 0; x < after.width(); ++x)
      if (differ(a[x], b[x])) ++rows[y], ++columns[x], ++change.pixels;
  }
  const auto many = [](int n) { return n >= kManyPixels; };
  const auto top = std::find_if(rows.begin(), rows.end(), many);
  const auto left = std::find_if(columns.begin(), columns.end(), many);
  if (top == rows.end() || left == columns.end()) return change;
  const int bottom = int(std::find_if(rows.rbegin(), rows.rend(), many).base() - rows.begin()) - 1;
  const int right = int(std::find_if(columns.rbegin(), columns.rend(), many).base() - columns.begin()) - 1;
  change.box = QRect(QPoint(int(left - columns.begin()), int(top - rows.begin())), QPoint(right, bottom));
  return change;
}

std::string describe(const QRect& r) {
  return std::to_string(r.width()) + "x" + std::to_string(r.height()) + "+" + std::to_string(r.x()) + "+" +
         std::to_string(r.y());
}

std::string desktopName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

struct WaylandWindows : ProgramRun, ::testing::WithParamInterface<std::string> {
  std::unique_ptr<Compositor> compositor;
  test::WevObserver wev;
  std::unique_ptr<test::SniWatcher> tray;
  std::string shots;

  void SetUp() override {
    if (GetParam() == "sway") compositor = std::make_unique<Sway>();
    if (GetParam() == "kde") compositor = std::make_unique<Kwin>();
    if (GetParam() == "gnome") compositor = std::make_unique<Mutter>();
    std::string error;
    ASSERT_TRUE(compositor->start(error)) << error;
    ASSERT_TRUE(wev.start()) << "wev's window was never activated";
    shots = std::string(FERNWINK_SCREENSHOT_DIR) + "/wayland/" + GetParam();
    std::filesystem::create_directories(shots);
    makeFolder();
    // The popup and the clock stay until clicked.
    std::string config = readFile(folder + "/config.ini");
    config.replace(config.find("stopsplash2000"), 14, "stopsplash0");
    writeText(folder + "/config.ini", config);
    buildKeyMap(kKeyMap, folder + "/lastkm.kmap");
    startPhone();
    setenv("DISPLAY", compositor->display().c_str(), 1);
    if (compositor->xauthority().empty())
      unsetenv("XAUTHORITY");
    else
      setenv("XAUTHORITY", compositor->xauthority().c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("FERNWINK_INPUT");
  }

  void TearDown() override {
    ProgramRun::TearDown();
    unsetenv("DISPLAY");
    unsetenv("XAUTHORITY");
  }

  QImage shot(const std::string& name) {
    std::string error;
    const QImage image = compositor->shot(shots + "/" + name + ".png", error);
    EXPECT_FALSE(image.isNull()) << error;
    return image.convertToFormat(QImage::Format_RGB32);
  }

  // Shots until what changed since `before` is what `wanted` accepts and
  // holds still for a shot; the last one.
  QImage settled(const QImage& before, const std::string& name, const std::function<bool(const Change&)>& wanted) {
    QImage last;
    Change previous;
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      last = shot(name);
      if (last.isNull()) break;
      const Change change = changeBetween(before, last);
      if (wanted(change) && change.box == previous.box && change.pixels == previous.pixels) break;
      previous = change;
    }
    return last;
  }

  // Started for login ("am"), the program waits 8 s before it connects.
  // The screen once it holds still (mutter places and sizes wev's window
  // again a moment after it appears).
  QImage steady(const std::string& name) {
    QImage last = shot(name);
    for (int i = 0; i < 20 && !last.isNull(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      const QImage next = shot(name);
      if (changeBetween(last, next).pixels == 0) break;
      last = next;
    }
    return last;
  }

  bool linked(const std::vector<std::string>& args = {}) {
    program = startProgram(args);
    return program > 0 && waitForLog(kLinked, 1, 20000);
  }

  // Shift+A from the phone reached wev, the window with the keyboard.
  bool keyReachedWev() {
    phoneKeys("tap 1\n", 2);
    bool pressedA = false;
    for (std::vector<std::string> next = wev.take(1); !next.empty(); next = wev.take(1)) {
      if (next[0] == pressed(KEY_A)) pressedA = true;
      if (next[0] == released(KEY_A)) return pressedA;
    }
    return false;
  }

  // What wev was told about its keyboard's focus, for a failure's message.
  std::string keyboardFocus() const {
    std::string told;
    for (const std::string& line : wev.raw())
      if (line.find("wl_keyboard]") != std::string::npos)
        told += line + "\n";
    return told;
  }
};

TEST_P(WaylandWindows, TheMainWindowIsCentredOnTheScreen) {
  const QImage before = steady("before");
  ASSERT_TRUE(linked());
  EXPECT_EQ(logCount("Fenster: XWayland auf DISPLAY=" + compositor->display()), 1);
  const QImage after = settled(before, "main", [](const Change& c) { return c.box.width() >= 385; });
  const QRect window = changeBetween(before, after).box;
  // The frame is the window manager's: none on KWin and sway here, a title
  // bar and a shadow on mutter.
  EXPECT_GE(window.width(), 385) << describe(window);
  EXPECT_LE(window.width(), 385 + 2 * 16) << describe(window);
  EXPECT_GE(window.height(), 437) << describe(window);
  EXPECT_LE(window.height(), 437 + 80) << describe(window);
  EXPECT_LE(std::abs(window.center().x() - kScreenWidth / 2), 3) << describe(window);
  EXPECT_LE(std::abs(window.center().y() - kScreenHeight / 2), 25) << describe(window);
}

TEST_P(WaylandWindows, ThePopupAndTheClockStayAboveAndLeaveTheKeyboardAlone) {
  // A tray host, so that the start for login takes the main window into
  // the tray, out of the popup's way.
  tray = std::make_unique<test::SniWatcher>();
  ASSERT_TRUE(tray->ready()) << "the tray's watcher did not start";
  const QImage empty = steady("empty");
  ASSERT_TRUE(linked({"am"}));
  EXPECT_TRUE(tray->waitForItem()) << "no tray icon was registered with the desktop's tray";
  const QImage before = settled(empty, "before-popup", [](const Change& c) { return c.box.isEmpty(); });
  ASSERT_TRUE(changeBetween(empty, before).box.isEmpty()) << "the main window did not go into the tray";
  // A headless mutter has no keyboard until a first key makes it, and
  // that key reaches no window: F24, which no check looks for.
  phoneKeys("tap 9\n", 2);
  ASSERT_TRUE(wev.waitFor("wl_keyboard] enter")) << "the phone's keys never reached wev";

  phoneKeys("tap *\n", 2);
  const QRect centred((kScreenWidth - 262) / 2, (kScreenHeight - 105) / 2, 262, 105);
  const QImage popup = settled(before, "popup", [](const Change& c) { return c.box.width() >= 262; });
  const Change shown = changeBetween(before, popup);
  EXPECT_LE(std::abs(shown.box.x() - centred.x()), 1) << describe(shown.box);
  EXPECT_LE(std::abs(shown.box.y() - centred.y()), 1) << describe(shown.box);
  EXPECT_EQ(shown.box.size(), centred.size()) << describe(shown.box);
  // Drawn over wev's window and the desktop: most of its pixels differ.
  EXPECT_GT(shown.pixels, 262L * 105 * 9 / 10);
  EXPECT_TRUE(keyReachedWev()) << "the popup took the keyboard:\n" << keyboardFocus();

  phoneKeys("tap #\n", 2);
  const QImage clock = settled(popup, "clock", [](const Change& c) { return c.box.width() >= kScreenWidth - 2; });
  const Change covering = changeBetween(popup, clock);
  EXPECT_LE(covering.box.left(), 1) << describe(covering.box);
  EXPECT_LE(covering.box.top(), 1) << describe(covering.box);
  EXPECT_GE(covering.box.right(), kScreenWidth - 2) << describe(covering.box);
  EXPECT_GE(covering.box.bottom(), kScreenHeight - 2) << describe(covering.box);
  EXPECT_GT(covering.pixels, long(kScreenWidth) * kScreenHeight / 2);
  EXPECT_TRUE(keyReachedWev()) << "the clock took the keyboard:\n" << keyboardFocus();
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandWindows, ::testing::Values("sway", "kde", "gnome"), desktopName);

}  // namespace
}  // namespace fw::e2e
