// The keys as a Windows program sees them: a focused window of the test's
// own records the key messages that wine makes of the adapter's calls.
#include "windows/KeybdEventKeys.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ObserverWindow.h"
#include "RecordingReporter.h"

namespace fw::windows {
namespace {

using test::ObserverWindow;
using test::pumpUntil;
using test::SeenMessage;

struct Call {
  std::uint8_t vk;
  std::uint8_t scan;
  std::uint32_t flags;
};

constexpr std::uint32_t kUp = KEYEVENTF_KEYUP;
constexpr std::uint32_t kExt = KEYEVENTF_EXTENDEDKEY;

// "down 41 sc1E", "up 11 sc1D ext", "down 41 sc1E again" (a repeat),
// "char 41".
std::string describe(const SeenMessage& m) {
  char text[64];
  if (m.message == WM_CHAR || m.message == WM_SYSCHAR) {
    std::snprintf(text, sizeof text, "char %02X", static_cast<unsigned>(m.wParam));
    return text;
  }
  const bool up = m.message == WM_KEYUP || m.message == WM_SYSKEYUP;
  const unsigned scan = (static_cast<unsigned>(m.lParam) >> 16) & 0xFF;
  const bool extended = (m.lParam >> 24) & 1;
  const bool again = !up && ((m.lParam >> 30) & 1);
  std::snprintf(text, sizeof text, "%s %02X sc%02X%s%s", up ? "up" : "down", static_cast<unsigned>(m.wParam), scan,
                extended ? " ext" : "", again ? " again" : "");
  return text;
}

std::vector<std::string> keyMessages(const ObserverWindow& window) {
  std::vector<std::string> described;
  for (const SeenMessage& m : window.seen())
    if (m.message >= WM_KEYFIRST && m.message <= WM_KEYLAST) described.push_back(describe(m));
  return described;
}

bool anyKeyDown() {
  for (int vk = 1; vk < 256; ++vk)
    if (GetAsyncKeyState(vk) & 0x8000) return true;
  return false;
}

struct KeyCase {
  const char* name;
  std::vector<Call> calls;
  std::vector<std::string> expected;
};

class KeybdEventKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 1252u) << "the test prefix's ANSI code page";
    ASSERT_TRUE(window.focused()) << "the observer window did not get the focus";
  }

  void send(const std::vector<Call>& calls) {
    for (const Call& c : calls) keys.keybd_event(c.vk, c.scan, c.flags);
  }
  bool waitFor(std::size_t count) {
    return pumpUntil([&] { return keyMessages(window).size() >= count; });
  }

  test::RecordingReporter reporter;
  KeybdEventKeys keys{reporter};
  ObserverWindow window{100, 100, 300, 200};
};

TEST_F(KeybdEventKeysTest, EachSequenceReachesTheFocusedWindowWithItsScanCodeAndExtendedBit) {
  const std::vector<KeyCase> cases = {
      {"Shift+A, A let go after Shift",
       {{VK_SHIFT, 0, 0}, {'A', 0x1E, 0}, {VK_SHIFT, 0, kUp}, {'A', 0x1E, kUp}},
       {"down 10 sc00", "down 41 sc1E", "char 41", "up 10 sc00", "up 41 sc1E"}},
      {"a held key pressed again before its release",
       {{'A', 0x1E, 0}, {'A', 0x1E, 0}, {'A', 0x1E, kUp}},
       {"down 41 sc1E", "char 61", "down 41 sc1E again", "char 61", "up 41 sc1E"}},
      {"right Ctrl", {{VK_CONTROL, 0x1D, kExt}, {VK_CONTROL, 0x1D, kUp | kExt}}, {"down 11 sc1D ext", "up 11 sc1D ext"}},
      {"left Ctrl", {{VK_CONTROL, 0x1D, 0}, {VK_CONTROL, 0x1D, kUp}}, {"down 11 sc1D", "up 11 sc1D"}},
      {"numpad Enter",
       {{VK_RETURN, 0x1C, kExt}, {VK_RETURN, 0x1C, kUp | kExt}},
       {"down 0D sc1C ext", "char 0D", "up 0D sc1C ext"}},
      {"Enter", {{VK_RETURN, 0x1C, 0}, {VK_RETURN, 0x1C, kUp}}, {"down 0D sc1C", "char 0D", "up 0D sc1C"}},
      {"the arrow key of the navigation block",
       {{VK_LEFT, 0x4B, kExt}, {VK_LEFT, 0x4B, kUp | kExt}},
       {"down 25 sc4B ext", "up 25 sc4B ext"}},
      {"Tab tapped without a scan code", {{VK_TAB, 0, 0}, {VK_TAB, 0, kUp}}, {"down 09 sc00", "char 09", "up 09 sc00"}},
      {"a scan code of the layout's, not the core's",
       {{'A', 0x99, 0}, {'A', 0x99, kUp}},
       {"down 41 sc1E", "char 61", "up 41 sc1E"}},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    window.clear();
    send(c.calls);
    waitFor(c.expected.size());
    test::pumpFor(50);  // nothing more comes
    std::vector<std::string> seen = keyMessages(window);
    EXPECT_EQ(seen, c.expected);
    EXPECT_FALSE(anyKeyDown());
  }
}

TEST_F(KeybdEventKeysTest, AHeldKeyStaysDownAfterItsModifierUntilItsOwnRelease) {
  send({{VK_SHIFT, 0, 0}, {'A', 0x1E, 0}, {VK_SHIFT, 0, kUp}});
  ASSERT_TRUE(waitFor(4));
  test::pumpFor(300);
  EXPECT_EQ(keyMessages(window), (std::vector<std::string>{"down 10 sc00", "down 41 sc1E", "char 41", "up 10 sc00"}));
  send({{'A', 0x1E, kUp}});
  ASSERT_TRUE(waitFor(5));
  EXPECT_EQ(keyMessages(window).back(), "up 41 sc1E");
}

// What a low-level keyboard hook sees. (Wine passes VK_CONTROL on as it
// came, where Windows tells VK_RCONTROL; the extended flag is the same.)
struct HookedKey {
  DWORD vk, scan, flags;
};
std::vector<HookedKey> hooked;
HHOOK hook = nullptr;

LRESULT CALLBACK recordKey(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    hooked.push_back({key->vkCode, key->scanCode, key->flags & (LLKHF_EXTENDED | LLKHF_UP | LLKHF_INJECTED)});
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

TEST_F(KeybdEventKeysTest, ALowLevelHookSeesEachKeyInjectedWithItsScanCodeAndExtendedFlag) {
  hook = SetWindowsHookExW(WH_KEYBOARD_LL, &recordKey, GetModuleHandleW(nullptr), 0);
  ASSERT_NE(hook, nullptr);
  struct PairCase {
    std::uint8_t vk, scan;
    std::uint32_t extended;
  };
  const PairCase cases[] = {
      {VK_CONTROL, 0x1D, kExt},
      {VK_CONTROL, 0x1D, 0},
      {VK_SHIFT, 0, 0},
      {VK_RETURN, 0x1C, kExt},
      {VK_DOWN, 0x50, kExt},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.vk + (c.extended ? 256 : 0));
    hooked.clear();
    send({{c.vk, c.scan, c.extended}, {c.vk, c.scan, c.extended | kUp}});
    ASSERT_TRUE(pumpUntil([] { return hooked.size() >= 2; }));
    ASSERT_EQ(hooked.size(), 2u);
    const DWORD extended = c.extended ? LLKHF_EXTENDED : 0;
    for (const HookedKey& key : hooked) {
      EXPECT_EQ(key.vk, c.vk);
      EXPECT_EQ(key.scan, c.scan);
      EXPECT_EQ(key.flags & LLKHF_EXTENDED, extended);
      EXPECT_TRUE(key.flags & LLKHF_INJECTED);
    }
    EXPECT_FALSE(hooked[0].flags & LLKHF_UP);
    EXPECT_TRUE(hooked[1].flags & LLKHF_UP);
  }
  UnhookWindowsHookEx(hook);
}

TEST_F(KeybdEventKeysTest, TellsWhichServiceSendsTheKeys) {
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].kind, "using");
  EXPECT_EQ(reporter.reports[0].service, "Tastatur");
  EXPECT_EQ(reporter.reports[0].text, "keybd_event");
}

TEST(LayoutScanCode, IsMapVirtualKeysOwnAndNoneWhenTheCoreGaveNone) {
  EXPECT_EQ(layoutScanCode('A', 0x1E), MapVirtualKeyA('A', MAPVK_VK_TO_VSC));
  EXPECT_EQ(layoutScanCode('A', 0x1E), 0x1E);  // the test prefix has the US layout
  EXPECT_EQ(layoutScanCode(VK_RETURN, 0x01), 0x1C);
  EXPECT_EQ(layoutScanCode(VK_SHIFT, 0), 0);
  EXPECT_EQ(layoutScanCode('A', 0), 0);
}

}  // namespace
}  // namespace fw::windows
