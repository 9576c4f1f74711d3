// The Windows program end to end under wine: from the simulated phone's key
// line on a COM port to the keys a Windows program sees, the KeyMap it
// switches to, and the close that writes the program's files.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ProgramProcess.h"
#include "platform/Autostart.h"
// After the core: windows.h defines the core's key names as macros.
#include "windows/RegistryAutostart.h"

namespace fw::windesktop::test {
namespace {

const char* const kFirstKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  9\" \"/ K: %s \"\n";
const char* const kSecondKeyMap = "\"  1\" \"/ A: Taste: 66 - B \"\n";

// The keys every program of the desktop sees, as a low-level hook has them.
std::vector<std::string> hooked;
HHOOK hook = nullptr;

LRESULT CALLBACK recordKey(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
    // Windows tells a Shift sent as VK_SHIFT as its left key, wine as it was sent.
    const DWORD vk = key->vkCode == VK_LSHIFT ? VK_SHIFT : key->vkCode;
    char text[32];
    std::snprintf(text, sizeof text, "%s %02lX", (key->flags & LLKHF_UP) ? "up" : "down", vk);
    hooked.push_back(text);
  }
  return CallNextHookEx(hook, code, wParam, lParam);
}

std::string phonePort() {
  const char* port = std::getenv("FERNWINK_TEST_PORT");
  return port ? port : "";
}

void tellPhone(const std::string& action) {
  std::printf("phone< %s\n", action.c_str());
  std::fflush(stdout);
}

// The program's path as the build gives it, with Windows's separators.
std::string programLinuxPathAsWindows() {
  std::string path = FERNWINK_PROGRAM;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

std::wstring storedValue(const wchar_t* key, const wchar_t* name) {
  wchar_t data[4096];
  DWORD bytes = sizeof data;
  if (RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_SZ, nullptr, data, &bytes) != ERROR_SUCCESS) return {};
  return data;
}

std::string windowTitle(HWND window) {
  char title[256] = {};
  GetWindowTextA(window, title, sizeof title);
  return title;
}

struct WinProgramRun : ::testing::Test {
  ProgramFolder folder;
  std::unique_ptr<ProgramProcess> program;

  void SetUp() override {
    ASSERT_FALSE(phonePort().empty()) << "run by with_display_and_phone.py, which names the phone's COM port";
    folder.writeConfig(phonePort());
    // In the text form a backslash starts an escape.
    std::string second;
    for (const char c : folder.file("second.kmap")) second += c == '\\' ? std::string("\\\\") : std::string(1, c);
    char first[512];
    std::snprintf(first, sizeof first, kFirstKeyMap, second.c_str());
    ASSERT_TRUE(folder.writeKeyMap("lastkm.kmap", first));
    ASSERT_TRUE(folder.writeKeyMap("second.kmap", kSecondKeyMap));
    hooked.clear();
    hook = SetWindowsHookExW(WH_KEYBOARD_LL, &recordKey, GetModuleHandleW(nullptr), 0);
    ASSERT_NE(hook, nullptr);
  }

  void TearDown() override {
    if (hook) UnhookWindowsHookEx(hook);
    if (HasFailure() && program) std::fprintf(stderr, "program log:\n%s\n", program->log().c_str());
    program.reset();
  }

  bool startLinked() {
    program = std::make_unique<ProgramProcess>(folder);
    return program->started() && program->waitForLog(kLinked);
  }

  // Sends a phone-key script line and waits until the program has carried
  // out `keyLines` more key lines.
  void phoneKeys(const std::string& action, int keyLines) {
    const int before = program->logCount("aw-fertig");
    tellPhone(action);
    ASSERT_TRUE(program->waitForLog("aw-fertig", before + keyLines)) << action;
  }

  // The keys hooked, once `count` have come.
  std::vector<std::string> takeKeys(std::size_t count) {
    pumpUntil([count] { return hooked.size() >= count; }, 3000);
    std::vector<std::string> keys = hooked;
    hooked.clear();
    return keys;
  }
};

using Keys = std::vector<std::string>;

// The screen's pixels in `area`, top row first, as 0x00RRGGBB.
std::vector<std::uint32_t> screenPixels(const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  std::vector<std::uint32_t> pixels;
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) {
      const auto* p = static_cast<const std::uint32_t*>(bits);
      pixels.assign(p, p + static_cast<std::size_t>(width) * height);
      for (auto& pixel : pixels) pixel &= 0xFFFFFF;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

bool writeBitmap(const std::string& path, int width, int height, const std::vector<std::uint32_t>& pixels) {
  BITMAPINFOHEADER header{sizeof header, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD bytes = static_cast<DWORD>(pixels.size() * 4);
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof header + bytes), 0, 0,
                        sizeof(BITMAPFILEHEADER) + sizeof header};
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&header), sizeof header);
  out.write(reinterpret_cast<const char*>(pixels.data()), bytes);
  return static_cast<bool>(out);
}

TEST_F(WinProgramRun, LinksWithThePhoneOnItsComPortAtStart) {
  ASSERT_TRUE(startLinked());
  EXPECT_GE(program->logCount("Sende Keyfreigabe1"), 1) << program->log();
  EXPECT_NE(program->mainWindow(), nullptr);
}

TEST_F(WinProgramRun, APhoneKeyTypesTheKeyMapsKeyWrappedInShift) {
  ASSERT_TRUE(startLinked());
  phoneKeys("press 1", 1);
  EXPECT_EQ(takeKeys(3), (Keys{"down 10", "down 41", "up 10"}));
  phoneKeys("release 1", 1);
  EXPECT_EQ(takeKeys(1), (Keys{"up 41"}));
}

// Switched by a key, the KeyMap keeps the window's title: the next key
// tells the switch.
TEST_F(WinProgramRun, AKeyMapSwitchChangesWhatTheNextKeyDoes) {
  ASSERT_TRUE(startLinked());
  const HWND main = program->mainWindow();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(windowTitle(main), "Fernwink - lastkm.kmap");
  phoneKeys("tap 9", 2);
  EXPECT_TRUE(takeKeys(0).empty());
  phoneKeys("tap 1", 2);
  EXPECT_EQ(takeKeys(2), (Keys{"down 42", "up 42"}));
}

TEST_F(WinProgramRun, TheMainWindowsCloseDisconnectsWritesItsFilesAndEndsWithZero) {
  const std::string loaded = readFile(folder.file("lastkm.kmap"));
  DeleteFileA(folder.file("config.ini").c_str());
  folder.writeConfig(phonePort());
  ASSERT_TRUE(startLinked());
  // The program writes config.ini anew at its close: gone, it must come back.
  ASSERT_TRUE(DeleteFileA(folder.file("config.ini").c_str()));
  ASSERT_TRUE(PostMessageW(program->mainWindow(), WM_CLOSE, 0, 0));
  EXPECT_EQ(program->waitForExit(15000), 0);
  EXPECT_GE(program->logCount("comport getrennt"), 1);
  EXPECT_NE(readFile(folder.file("config.ini")).find(phonePort() + "\r\n"), std::string::npos);
  EXPECT_EQ(readFile(folder.file("lastkm.kmap")), loaded);
}

TEST_F(WinProgramRun, TheSessionsEndClosesTheProgramAsItsWindowsCloseWould) {
  ASSERT_TRUE(startLinked());
  ASSERT_TRUE(DeleteFileA(folder.file("config.ini").c_str()));
  const HWND main = program->mainWindow();
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, 0, SMTO_BLOCK, 5000, &answer));
  EXPECT_EQ(answer, TRUE);
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, 0, SMTO_BLOCK, 10000, &answer));
  // Within the message: the system may end the process as soon as it returns.
  EXPECT_NE(readFile(folder.file("config.ini")).find(phonePort() + "\r\n"), std::string::npos);
  EXPECT_GE(program->logCount("comport getrennt"), 1);
  EXPECT_EQ(program->waitForExit(15000), 0);
}

// Without the disconnect at close the window's close is refused with a box;
// the session's end closes that box, disconnects, lets go of the held key
// and ends.
TEST_F(WinProgramRun, TheSessionsEndWhileLinkedAndABoxIsOpenEndsAndLetsGoOfTheHeldKey) {
  folder.writeConfig(phonePort(), false);
  ASSERT_TRUE(startLinked());
  phoneKeys("press 1", 1);
  EXPECT_EQ(takeKeys(3), (Keys{"down 10", "down 41", "up 10"}));
  const HWND main = program->mainWindow();
  ASSERT_TRUE(PostMessageW(main, WM_CLOSE, 0, 0));
  ASSERT_TRUE(pumpUntil([&] { return program->shownBox() != nullptr; }, 15000)) << "no box for the refused close";
  ASSERT_TRUE(DeleteFileA(folder.file("config.ini").c_str()));
  DWORD_PTR answer = 0;
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_QUERYENDSESSION, 0, 0, SMTO_BLOCK, 5000, &answer));
  EXPECT_EQ(answer, TRUE);
  // Not blocked while it waits: the keyboard hook of this thread must be
  // called for the release the end sends.
  ASSERT_TRUE(SendMessageTimeoutW(main, WM_ENDSESSION, TRUE, 0, SMTO_NORMAL, 10000, &answer));
  EXPECT_NE(readFile(folder.file("config.ini")).find("autotrennfalse\r\n"), std::string::npos);
  EXPECT_EQ(program->logCount("comport getrennt"), 1);
  EXPECT_EQ(program->waitForExit(15000), 0);
  EXPECT_EQ(takeKeys(1), (Keys{"up 41"}));
}

TEST_F(WinProgramRun, ASecondStartForTheFolderShowsTheFirstOnesWindowAndEnds) {
  ASSERT_TRUE(startLinked());
  const HWND main = program->mainWindow();
  ASSERT_NE(main, nullptr);
  const auto shown = [main] { return IsWindowVisible(main) && !IsIconic(main); };
  // Minimized as the user minimizes it: to the tray, or to the taskbar
  // where there is no tray.
  PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(pumpUntil([&] { return !shown(); }, 5000));
  ProgramProcess second(folder, {}, "second.log", "second.out");
  EXPECT_EQ(second.waitForExit(15000), 0) << second.log();
  EXPECT_NE(second.log().find("l\u00e4uft schon f\u00fcr den Ordner"), std::string::npos) << second.log();
  EXPECT_TRUE(pumpUntil(shown, 5000));
  EXPECT_EQ(program->logCount("Sende Keyfreigabe1"), 1) << "the second start must not open the port";
}

// The lock is the folder's, however a start spells it: a mutex of the
// spelling would let both run.
TEST_F(WinProgramRun, ASecondStartThatSpellsTheFolderOtherwiseShowsTheFirstOnesWindowAndEnds) {
  ASSERT_TRUE(startLinked());
  const HWND main = program->mainWindow();
  ASSERT_NE(main, nullptr);
  const auto shown = [main] { return IsWindowVisible(main) && !IsIconic(main); };
  const std::string name = folder.path().substr(folder.path().rfind('\\') + 1);
  for (const std::string& spelling : {folder.path() + "\\.", folder.path() + "\\..\\" + name}) {
    SCOPED_TRACE(spelling);
    PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(pumpUntil([&] { return !shown(); }, 5000));
    ProgramProcess second(folder, {}, "second.log", "second.out", spelling);
    EXPECT_EQ(second.waitForExit(15000), 0) << second.log();
    EXPECT_NE(second.log().find("l\xC3\xA4uft schon f\xC3\xBCr den Ordner " + spelling + ": sein Fenster wird gezeigt"),
              std::string::npos)
        << second.log();
    EXPECT_TRUE(pumpUntil(shown, 5000));
  }
  EXPECT_EQ(program->logCount("Sende Keyfreigabe1"), 1) << "a second start must not open the port";
  EXPECT_EQ(program->logCount("Instanzsperre"), 0) << program->log();
  // A killed one cannot give its lock back: the system does.
  program.reset();
  program = std::make_unique<ProgramProcess>(folder, std::vector<std::string>{}, "third.log", "third.out");
  EXPECT_TRUE(program->waitForLog("program folder " + folder.path())) << program->log();
}

// A program started with a folder of its own writes a logon value that
// starts it in that folder again: the value read back from the registry
// and started as the system starts it, with no FERNWINK_HOME, finds the
// folder (blanks and a shell's signs in its name), its config.ini and its
// phone. The run's wine spells no umlaut in a file name: the value's own
// test has those.
TEST_F(WinProgramRun, TheLogonValueOfAProgramWithAFolderOfItsOwnStartsThatFolder) {
  ProgramFolder own(" Ordner (Demo) & 100%");
  ASSERT_NE(GetFileAttributesA(own.path().c_str()), INVALID_FILE_ATTRIBUTES);
  own.writeConfig(phonePort());
  ASSERT_TRUE(own.writeKeyMap("lastkm.kmap", kSecondKeyMap));
  const wchar_t* key = L"Software\\FernwinkTest\\Run";
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\FernwinkTest");
  std::string reason;
  const AutostartEntry entry{"Z:" + programLinuxPathAsWindows(), "am"};
  ASSERT_TRUE(windows::RegistryAutostart(own.path(), HKEY_CURRENT_USER, key).write(entry, reason)) << reason;
  const std::wstring value = storedValue(key, L"Fernwink");
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\FernwinkTest");
  ASSERT_FALSE(value.empty());

  program = std::make_unique<ProgramProcess>(own, value);
  ASSERT_TRUE(program->started());
  EXPECT_TRUE(program->waitForLog("fernwink: program folder " + own.path())) << program->log();
  // At logon the program waits before it connects.
  EXPECT_TRUE(program->waitForLog(kLinked, 1, 30000)) << program->log();
}

// A close asked for while the welcome box of a first start is open closes
// the program as at any other time: the box goes, config.ini is written.
TEST_F(WinProgramRun, ACloseWhileTheWelcomeBoxIsOpenClosesInOrder) {
  ASSERT_TRUE(DeleteFileA(folder.file("config.ini").c_str()));
  ASSERT_TRUE(DeleteFileA(folder.file("lastkm.kmap").c_str()));
  program = std::make_unique<ProgramProcess>(folder);
  ASSERT_TRUE(program->started());
  HWND box = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (box = program->shownBox()) != nullptr; }, 15000)) << "no welcome box";
  // The main window, not shown yet, owns the box.
  const HWND main = GetWindow(box, GW_OWNER);
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(PostMessageW(main, WM_CLOSE, 0, 0));
  EXPECT_EQ(program->waitForExit(15000), 0);
  const std::string config = readFile(folder.file("config.ini"));
  EXPECT_EQ(config.rfind("autostartfalse\r\n", 0), 0u) << config;
  EXPECT_NE(GetFileAttributesA(folder.file("lastkm.kmap").c_str()), INVALID_FILE_ATTRIBUTES);
}

// The welcome box of a first start comes before the main window is shown,
// centred over the place where the main window then appears.
TEST_F(WinProgramRun, TheWelcomeBoxIsCentredOverTheMainWindowOnceItIsShown) {
  ASSERT_TRUE(DeleteFileA(folder.file("config.ini").c_str()));
  ASSERT_TRUE(DeleteFileA(folder.file("lastkm.kmap").c_str()));
  program = std::make_unique<ProgramProcess>(folder);
  ASSERT_TRUE(program->started());
  HWND box = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (box = program->shownBox()) != nullptr; }, 15000)) << "no welcome box";
  pumpUntil([] { return false; }, 300);
  RECT boxFrame{};
  ASSERT_TRUE(GetWindowRect(box, &boxFrame));
  ASSERT_TRUE(PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0));
  HWND main = nullptr;
  ASSERT_TRUE(pumpUntil([&] { return (main = program->mainWindow()) != nullptr && !program->shownBox(); }, 15000));
  RECT mainFrame{};
  ASSERT_TRUE(GetWindowRect(main, &mainFrame));
  const MONITORINFO screen = [&] {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTOPRIMARY), &info);
    return info;
  }();
  EXPECT_NEAR((boxFrame.left + boxFrame.right) / 2, (mainFrame.left + mainFrame.right) / 2, 2)
      << "box " << boxFrame.left << "," << boxFrame.top << " main " << mainFrame.left << "," << mainFrame.top;
  EXPECT_NEAR((boxFrame.top + boxFrame.bottom) / 2, (mainFrame.top + mainFrame.bottom) / 2, 2);
  // Where the main window appears: the middle of the screen, not its corner.
  EXPECT_NEAR((mainFrame.left + mainFrame.right) / 2, (screen.rcWork.left + screen.rcWork.right) / 2, 2);
}

// The real program's main window as the screen shows it once linked, kept
// in the build folder beside the view's screenshots.
TEST_F(WinProgramRun, TheLinkedMainWindowIsPicturedFromTheScreen) {
  ASSERT_TRUE(startLinked());
  const HWND main = program->mainWindow();
  ASSERT_NE(main, nullptr);
  pumpUntil([] { return false; }, 500);
  RECT frame{};
  ASSERT_TRUE(GetWindowRect(main, &frame));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  ASSERT_GT(width, 100);
  ASSERT_GT(height, 100);
  const auto pixels = screenPixels(frame);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(width) * height);
  std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_GT(colours.size(), 16u) << "the window shows hardly anything";
  ASSERT_TRUE(writeBitmap(FERNWINK_SCREENSHOTS "\\fernwink-main-linked.bmp", width, height, pixels));
}

}  // namespace
}  // namespace fw::windesktop::test
