// A key or button held through XTest when the program is killed stays down
// on the X server for good: the adapters keep what they hold in a file, and
// the next start lets go of it. The server is one that never resets (a
// bare Xvfb resets when its last client goes, which would hide the fault).
#include "X11Fixture.h"
#include "linux/posix/PosixHeldFile.h"
#include "linux/x11/XTestKeys.h"
#include "linux/x11/XTestPointer.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fw::x11::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
constexpr std::uint32_t kUp = KEYEVENTF_KEYUP;

struct XTestHeldTest : X11Fixture {
  fs::path runtime;

  XTestHeldTest() { server.keepStateWhenIdle(); }
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fernwink-runtime-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    runtime = pattern;
    X11Fixture::SetUp();
  }
  void TearDown() override {
    X11Fixture::TearDown();
    fs::remove_all(runtime);
  }

  std::unique_ptr<portable::HeldFileStore> held(const char* what) const {
    return posix::heldFileIn(runtime.string(), "x11-:test", runtime.string(), what);
  }
  std::string heldPath(const char* what) const { return held(what)->name(); }
  std::string contents(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void put(const std::string& path, const std::string& bytes) const {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }

  bool keyDownOnServer(unsigned keycode) const {
    char keymap[32] = {};
    XQueryKeymap(client(), keymap);
    return keymap[keycode / 8] & (1 << (keycode % 8));
  }
  unsigned buttonsDownOnServer() const {
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(client(), DefaultRootWindow(client()), &root, &child, &x, &y, &wx, &wy, &mask);
    return mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask);
  }

  // A child process presses Shift, A and the left button through adapters
  // of its own, on a connection of its own, and is killed with SIGKILL
  // while it holds them.
  void holdInAChildAndKillIt() {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      fw::test::ReportLog quiet;
      auto connection = X11Connection::open(quiet);
      auto keys = makeXTestKeys(connection, quiet, held("keys"));
      auto pointer = makeXTestPointer(connection, quiet, held("buttons"));
      keys->keybd_event(0x10, 0, 0);
      keys->keybd_event(0x41, 0, 0);
      pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
      XSync(connection->display(), False);
      const char done = 1;
      if (write(ready[1], &done, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    char done = 0;
    const bool held = read(ready[0], &done, 1) == 1;
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(held) << "the child did not hold its keys";
    ASSERT_TRUE(WIFSIGNALED(status));
  }
};

TEST_F(XTestHeldTest, KeysAndButtonHeldByAKilledRunStayDownUntilTheNextStartLetsGoOfThem) {
  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  holdInAChildAndKillIt();
  if (HasFatalFailure()) return;
  EXPECT_EQ(seen(), (Lines{press(shift), press(a), "ButtonPress 1"}));
  // The fault: the server keeps them down with their client gone.
  EXPECT_TRUE(keyDownOnServer(shift));
  EXPECT_TRUE(keyDownOnServer(a));
  EXPECT_EQ(buttonsDownOnServer(), static_cast<unsigned>(Button1Mask));

  auto keys = makeXTestKeys(connection, report, held("keys"));
  auto pointer = makeXTestPointer(connection, report, held("buttons"));
  syncAdapters();
  EXPECT_FALSE(keyDownOnServer(shift));
  EXPECT_FALSE(keyDownOnServer(a));
  EXPECT_EQ(buttonsDownOnServer(), 0u);
  const Lines released = seen();
  EXPECT_EQ(std::count(released.begin(), released.end(), release(shift)), 1);
  EXPECT_EQ(std::count(released.begin(), released.end(), release(a)), 1);
  EXPECT_EQ(std::count(released.begin(), released.end(), "ButtonRelease 1"), 1);
  EXPECT_EQ(released.size(), 3u);
  const std::string names = a < shift ? "a, Shift_L" : "Shift_L, a";
  EXPECT_EQ(report.lines, (Lines{"using Tastatur: XTest auf " + server.display(),
                                 "using Tastatur: Taste(n) von einem abgebrochenen Lauf losgelassen: " + names,
                                 "using Maus: XTest auf " + server.display(),
                                 "using Maus: Maustaste(n) von einem abgebrochenen Lauf losgelassen: links"}));
  EXPECT_FALSE(fs::exists(heldPath("keys")));
  EXPECT_FALSE(fs::exists(heldPath("buttons")));
}

TEST_F(XTestHeldTest, TheFileListsWhatIsHeldWhileItIsAndGoesWithTheLastRelease) {
  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  auto keys = makeXTestKeys(connection, report, held("keys"));
  auto pointer = makeXTestPointer(connection, report, held("buttons"));
  const std::string keysFile = heldPath("keys"), buttonsFile = heldPath("buttons");
  keys->keybd_event(0x10, 0, 0);
  keys->keybd_event(0x41, 0, 0);
  EXPECT_EQ(contents(keysFile), portable::formatHeld("x11 keys", {{std::min(a, shift)}, {std::max(a, shift)}}));
  keys->keybd_event(0x10, 0, kUp);
  EXPECT_EQ(contents(keysFile), portable::formatHeld("x11 keys", {{a}}));
  pointer->mouse_event(MOUSEEVENTF_RIGHTDOWN);
  EXPECT_EQ(contents(buttonsFile), portable::formatHeld("x11 buttons", {{3}}));
  keys->keybd_event(0x41, 0, kUp);
  pointer->mouse_event(MOUSEEVENTF_RIGHTUP);
  EXPECT_FALSE(fs::exists(keysFile));
  EXPECT_FALSE(fs::exists(buttonsFile));
  // The end of a run lets go of what it holds, and the file goes with it.
  keys->keybd_event(0x41, 0, 0);
  ASSERT_TRUE(fs::exists(keysFile));
  keys.reset();
  EXPECT_FALSE(fs::exists(keysFile));
}

TEST_F(XTestHeldTest, AListThatIsCorruptOrHostilePressesNothingAndIsToldAndRemoved) {
  struct Case {
    const char* name;
    std::string keys;
    std::string buttons;
  };
  const Case cases[] = {
      {"garbage", "\x7f" "ELF\x02\x01", "\x00\x01\x02"},
      {"cut short", "fernwink held x11 keys\n38", "fernwink held x11 buttons\n1"},
      {"codes the server has not", "fernwink held x11 keys\n3\n", "fernwink held x11 buttons\n0\n"},
      {"a code past the server's", "fernwink held x11 keys\n999\n", "fernwink held x11 buttons\n9\n"},
      {"a button the adapter never presses", "fernwink held x11 keys\nx\n", "fernwink held x11 buttons\n2\n"},
      {"the other list's text", "fernwink held x11 buttons\n1\n", "fernwink held x11 keys\n38\n"},
      {"words for a press", "fernwink held x11 keys\npress 38\n", "fernwink held x11 buttons\ndown 1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    report.lines.clear();
    put(heldPath("keys"), c.keys);
    put(heldPath("buttons"), c.buttons);
    auto keys = makeXTestKeys(connection, report, held("keys"));
    auto pointer = makeXTestPointer(connection, report, held("buttons"));
    EXPECT_EQ(seen(), Lines{});
    const Lines failed = report.of("failed");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].rfind("failed Tastatur: die Liste der gehaltenen Tasten " + heldPath("keys"), 0), 0u);
    EXPECT_EQ(failed[1].rfind("failed Maus: die Liste der gehaltenen Tasten " + heldPath("buttons"), 0), 0u);
    EXPECT_FALSE(fs::exists(heldPath("keys")));
    EXPECT_FALSE(fs::exists(heldPath("buttons")));
  }
}

TEST_F(XTestHeldTest, AListedKeyThatIsNoLongerDownIsNeitherReleasedNorNamed) {
  // The server was restarted since, or the user let go of it.
  const unsigned a = keycodeOf(XK_a);
  put(heldPath("keys"), portable::formatHeld("x11 keys", {{a}}));
  put(heldPath("buttons"), portable::formatHeld("x11 buttons", {{1}, {3}}));
  auto keys = makeXTestKeys(connection, report, held("keys"));
  auto pointer = makeXTestPointer(connection, report, held("buttons"));
  EXPECT_EQ(seen(), Lines{});
  EXPECT_EQ(report.lines, (Lines{"using Tastatur: XTest auf " + server.display(), "using Maus: XTest auf " + server.display()}));
  EXPECT_FALSE(fs::exists(heldPath("keys")));
}

TEST_F(XTestHeldTest, AListInPlaceOfAFifoDoesNotHoldUpTheStart) {
  fs::create_directories(fs::path(heldPath("keys")).parent_path());
  ASSERT_EQ(mkfifo(heldPath("keys").c_str(), 0600), 0);
  auto keys = makeXTestKeys(connection, report, held("keys"));
  const Lines failed = report.of("failed");
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_NE(failed[0].find("keine gew\xf6hnliche Datei"), std::string::npos) << failed[0];
  // The FIFO is gone: a key pressed now is kept in a file again.
  keys->keybd_event(0x41, 0, 0);
  EXPECT_TRUE(fs::is_regular_file(heldPath("keys")));
}

}  // namespace
}  // namespace fw::x11::test
