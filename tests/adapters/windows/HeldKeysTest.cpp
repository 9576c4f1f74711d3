// Windows keeps a key or button injected by keybd_event and mouse_event
// down after the program that pressed it is killed: the adapters keep what
// they hold in a file, and the next start lets go of what is still down.
#include <gtest/gtest.h>

// The adapters before windows.h, whose macros spoil the core's key names.
#include "RecordingReporter.h"
#include "windows/KeybdEventKeys.h"
#include "windows/CursorPointer.h"
#include "windows/WinHeldFile.h"

#include "ChildProgram.h"
#include "ObserverWindow.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

using test::pumpUntil;

bool down(int vk) { return GetAsyncKeyState(vk) & 0x8000; }
bool exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

void put(const std::wstring& path, const std::string& bytes) {
  CreateDirectoryW(path.substr(0, path.find_last_of(L'\\')).c_str(), nullptr);
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// What a low-level hook sees of the keys and buttons injected meanwhile.
int hooked = 0;
LRESULT CALLBACK countInput(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) ++hooked;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

struct HeldKeysTest : ::testing::Test {
  // The program's folder names the files; nothing is made in it.
  std::wstring folderName = test::temporaryFile(L"hld");
  std::string folder = ansiFromWide(folderName);
  std::wstring keysFile = heldFileIn(folder, "keys")->path();
  std::wstring buttonsFile = heldFileIn(folder, "buttons")->path();
  test::RecordingReporter reporter;

  void TearDown() override {
    DeleteFileW(keysFile.c_str());
    DeleteFileW(buttonsFile.c_str());
    DeleteFileW(folderName.c_str());
  }
};

TEST_F(HeldKeysTest, KeysAndAButtonHeldByAKilledRunStayDownUntilTheNextStartLetsGoOfThem) {
  const std::wstring ready = test::temporaryFile(L"rdy");
  DeleteFileW(ready.c_str());
  {
    test::ChildProgram child(L"fernwink-test-holder.exe", L"\"" + folderName + L"\" \"" + ready + L"\"");
    ASSERT_TRUE(child.started());
    ASSERT_TRUE(pumpUntil([&] { return exists(ready); }, 10000)) << "the child did not hold its keys";
    child.kill();
  }
  DeleteFileW(ready.c_str());
  // The fault: the system keeps them down with their program gone.
  EXPECT_TRUE(down(VK_SHIFT));
  EXPECT_TRUE(down(VK_F13));
  EXPECT_TRUE(down(VK_LBUTTON));
  ASSERT_TRUE(exists(keysFile));
  ASSERT_TRUE(exists(buttonsFile));

  KeybdEventKeys keys(reporter, heldFileIn(folder, "keys"));
  CursorPointer pointer(reporter, CursorCalls::system(), heldFileIn(folder, "buttons"));
  EXPECT_TRUE(pumpUntil([] { return !down(VK_SHIFT) && !down(VK_F13) && !down(VK_LBUTTON); }));
  ASSERT_EQ(reporter.reports.size(), 4u);
  const std::string keysLine = reporter.reports[1].text;
  EXPECT_EQ(reporter.reports[1].kind, "using");
  EXPECT_EQ(keysLine.rfind("Taste(n) von einem abgebrochenen Lauf losgelassen: ", 0), 0u) << keysLine;
  EXPECT_NE(keysLine.find(", "), std::string::npos) << "two keys named: " << keysLine;
  EXPECT_EQ(reporter.reports[3].text, "Maustaste(n) von einem abgebrochenen Lauf losgelassen: links");
  EXPECT_FALSE(exists(keysFile));
  EXPECT_FALSE(exists(buttonsFile));
}

TEST_F(HeldKeysTest, TheFileListsTheKeysHeldWhileTheyAreAndGoesWithTheLastRelease) {
  KeybdEventKeys keys(reporter, heldFileIn(folder, "keys"));
  keys.keybd_event(VK_CONTROL, 0x1D, KEYEVENTF_EXTENDEDKEY);
  keys.keybd_event(VK_F13, 0x64, 0);
  // Each with the scan code it went down with: the layout's.
  const unsigned ctrlScan = layoutScanCode(VK_CONTROL, 0x1D), f13Scan = layoutScanCode(VK_F13, 0x64);
  EXPECT_EQ(test::fileBytes(keysFile),
            portable::formatHeld("windows keys", {{VK_CONTROL, ctrlScan, 1}, {VK_F13, f13Scan, 0}}));
  keys.keybd_event(VK_CONTROL, 0x1D, KEYEVENTF_EXTENDEDKEY | KEYEVENTF_KEYUP);
  EXPECT_EQ(test::fileBytes(keysFile), portable::formatHeld("windows keys", {{VK_F13, f13Scan, 0}}));
  keys.keybd_event(VK_F13, 0x64, KEYEVENTF_KEYUP);
  EXPECT_FALSE(exists(keysFile));
  EXPECT_EQ(reporter.count("failed"), 0u);
}

TEST_F(HeldKeysTest, AListThatIsCorruptOrHostileInjectsNothingAndIsToldAndRemoved) {
  const HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, &countInput, GetModuleHandleW(nullptr), 0);
  const HHOOK mouse = SetWindowsHookExW(WH_MOUSE_LL, &countInput, GetModuleHandleW(nullptr), 0);
  ASSERT_TRUE(keyboard && mouse);
  struct Case {
    const char* name;
    std::string keys;
    std::string buttons;
  };
  const Case cases[] = {
      {"garbage", "MZ\x90\x00", "\xff\xfe"},
      {"cut short", "fernwink held windows keys\n16 0 0", "fernwink held windows buttons\n2"},
      {"a mouse button as a key, a release flag as a button", "fernwink held windows keys\n1 0 0\n",
       "fernwink held windows buttons\n4\n"},
      {"codes past a key's", "fernwink held windows keys\n255 0 0\n", "fernwink held windows buttons\n999\n"},
      {"a flag that is no flag", "fernwink held windows keys\n16 0 2\n", "fernwink held windows buttons\n2 0\n"},
      {"another list's text", "fernwink held windows buttons\n2\n", "fernwink held x11 buttons\n1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reporter.reports.clear();
    hooked = 0;
    put(keysFile, c.keys);
    put(buttonsFile, c.buttons);
    KeybdEventKeys keys(reporter, heldFileIn(folder, "keys"));
    CursorPointer pointer(reporter, CursorCalls::system(), heldFileIn(folder, "buttons"));
    test::pumpFor(100);
    EXPECT_EQ(hooked, 0);
    const auto failed = reporter.of("failed");
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0].service, "Tastatur");
    EXPECT_EQ(failed[1].service, "Maus");
    EXPECT_NE(failed[0].text.find(ansiFromWide(keysFile)), std::string::npos) << failed[0].text;
    EXPECT_FALSE(exists(keysFile));
    EXPECT_FALSE(exists(buttonsFile));
  }
  UnhookWindowsHookEx(keyboard);
  UnhookWindowsHookEx(mouse);
}

TEST_F(HeldKeysTest, AListedKeyThatIsNoLongerDownIsNeitherReleasedNorNamed) {
  const HHOOK keyboard = SetWindowsHookExW(WH_KEYBOARD_LL, &countInput, GetModuleHandleW(nullptr), 0);
  ASSERT_TRUE(keyboard);
  hooked = 0;
  put(keysFile, portable::formatHeld("windows keys", {{VK_F13, 0x64, 0}}));
  KeybdEventKeys keys(reporter, heldFileIn(folder, "keys"));
  test::pumpFor(100);
  EXPECT_EQ(hooked, 0);
  EXPECT_EQ(reporter.reports.size(), 1u);
  EXPECT_FALSE(exists(keysFile));
  UnhookWindowsHookEx(keyboard);
}

TEST(WinHeldFileIn, IsOneFilePerProgramFolderInTheTemporaryFolder) {
  wchar_t temporary[MAX_PATH + 1];
  const std::wstring temp(temporary, GetTempPathW(MAX_PATH + 1, temporary));
  const std::wstring a = heldFileIn("C:\\Programs\\Fernwink", "keys")->path();
  EXPECT_EQ(a.rfind(temp + L"Fernwink\\", 0), 0u);
  EXPECT_EQ(heldFileIn("c:\\programs\\fernwink\\.", "keys")->path(), a);
  EXPECT_NE(heldFileIn("C:\\Programs\\Fernwink2", "keys")->path(), a);
  EXPECT_NE(heldFileIn("C:\\Programs\\Fernwink", "buttons")->path(), a);
  EXPECT_FALSE(heldFileIn("", "keys"));
}

}  // namespace
}  // namespace fw::windows
