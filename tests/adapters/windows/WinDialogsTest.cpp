// The system's boxes and file dialogs, answered by a timer of the test
// while they are open: that it fires at all shows that a box goes on
// dispatching the thread's timers.
#include "windows/WinDialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "OneLanguage.h"
#include "wintext/CodePageText.h"

namespace {

using fw::windows::WinDialogs;

// What the timer does at each tick while a box is open.
std::function<void(int tick)> onTick;
int ticks = 0;

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
  ++ticks;
  if (onTick) onTick(ticks);
}

// The box or dialog the thread has open, by the system's dialog class.
HWND openBox() {
  HWND found = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM result) {
        wchar_t name[32] = {};
        GetClassNameW(hwnd, name, 32);
        if (std::wstring(name) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(result) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::wstring textOf(HWND hwnd) {
  wchar_t text[512] = {};
  GetWindowTextW(hwnd, text, 512);
  return text;
}

struct Boxes : ::testing::Test {
  WinDialogs dialogs;
  HWND owner = nullptr;
  UINT_PTR timer = 0;
  HWND seenOwner = nullptr;
  std::wstring seenTitle;

  void SetUp() override {
    ticks = 0;
    owner = CreateWindowExW(0, L"STATIC", L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100, nullptr,
                            nullptr, nullptr, nullptr);
    dialogs.setOwner(owner);
    timer = SetTimer(nullptr, 0, 50, tick);
  }
  void TearDown() override {
    KillTimer(nullptr, timer);
    onTick = nullptr;
    DestroyWindow(owner);
  }
  // Presses a button of the open box once the timer has ticked `after` times.
  void answerWith(int button, int after) {
    onTick = [this, button, after](int n) {
      HWND box = openBox();
      if (n < after || !box) return;
      seenOwner = GetWindow(box, GW_OWNER);
      seenTitle = textOf(box);
      const int pressed = button;
      // Ends this very function object: nothing of it is used after.
      onTick = nullptr;
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(pressed, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, pressed)));
    };
  }
};

TEST_F(Boxes, AnInformationBoxKeepsTheTimersTickingUntilItIsClosed) {
  answerWith(IDOK, 4);
  dialogs.message("Timeout beim Connecten.\rBitte checken sie die Verbindung.");
  EXPECT_GE(ticks, 4);
  EXPECT_EQ(seenTitle, L"Fernwink");
  EXPECT_EQ(seenOwner, owner);
}

// The box belongs to the window in front, which it gives back enabled and
// active; the main window the program keeps disabled behind it stays so.
TEST_F(Boxes, ABoxBelongsToTheWindowInFrontAndLeavesTheMainWindowDisabled) {
  HWND dialog = CreateWindowExW(0, L"STATIC", L"dialog", WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, 200, 100, owner,
                                nullptr, nullptr, nullptr);
  EnableWindow(owner, FALSE);
  HWND front = dialog;
  dialogs.setWindowInFront([&front] { return front; });
  answerWith(IDOK, 2);
  dialogs.message("Standardeinstellungen wiederhergestellt");
  EXPECT_EQ(seenOwner, dialog);
  EXPECT_FALSE(IsWindowEnabled(owner));
  EXPECT_TRUE(IsWindowEnabled(dialog));
  DestroyWindow(dialog);
  EnableWindow(owner, TRUE);
  front = nullptr;
  answerWith(IDOK, 2);
  dialogs.message("Hallo");
  EXPECT_EQ(seenOwner, owner);
}

// A box lies centred over its owner wherever the owner is, not in the
// middle of the screen; near the screen's edge it stays wholly on it.
TEST_F(Boxes, ABoxIsCentredOverItsOwnerWithinTheScreen) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor));
  const RECT area = monitor.rcWork;
  struct Case {
    RECT owner;
    bool centred;  // false: the box would reach past the screen's edge
  };
  const Case cases[] = {
      {{area.left + 20, area.top + 30, area.left + 620, area.top + 480}, true},
      {{area.right - 520, area.bottom - 400, area.right - 20, area.bottom - 20}, true},
      {{area.left, area.top, area.left + 60, area.top + 40}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.owner.left) + "," + std::to_string(c.owner.top));
    MoveWindow(owner, c.owner.left, c.owner.top, c.owner.right - c.owner.left, c.owner.bottom - c.owner.top, TRUE);
    RECT box{};
    onTick = [&box](int) {
      HWND shown = openBox();
      if (!shown) return;
      onTick = nullptr;
      GetWindowRect(shown, &box);
      PostMessageW(shown, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
    dialogs.message("Willkommen!\r\rMit Fernwink wird dein Handy zur Fernbedienung!");
    ASSERT_GT(box.right - box.left, 60);
    if (c.centred) {
      EXPECT_NEAR((box.left + box.right) / 2, (c.owner.left + c.owner.right) / 2, 1);
      EXPECT_NEAR((box.top + box.bottom) / 2, (c.owner.top + c.owner.bottom) / 2, 1);
    }
    EXPECT_GE(box.left, area.left);
    EXPECT_GE(box.top, area.top);
    EXPECT_LE(box.right, area.right);
    EXPECT_LE(box.bottom, area.bottom);
  }
}

TEST_F(Boxes, AQuestionIsTrueForYesAndFalseForNo) {
  answerWith(IDYES, 2);
  EXPECT_TRUE(dialogs.confirm("Wirklich?"));
  answerWith(IDNO, 2);
  EXPECT_FALSE(dialogs.confirm("Wirklich?"));
}

TEST_F(Boxes, AnErrorBoxReturnsWhenClosed) {
  answerWith(IDOK, 2);
  dialogs.error("Zugriffsverletzung");
  EXPECT_GE(ticks, 2);
  EXPECT_EQ(seenOwner, owner);
}

// The system's end answers an open question No (its close box would do
// nothing) and shows nothing asked after it.
TEST_F(Boxes, DismissAllAnswersTheOpenQuestionAndShowsNoneAfter) {
  onTick = [this](int n) {
    if (n < 2 || !openBox()) return;
    onTick = nullptr;
    dialogs.dismissAll();
  };
  EXPECT_FALSE(dialogs.confirm("Wollen sie wirklich beenden?"));
  EXPECT_GE(ticks, 2);
  // A box shown after all is seen and answered here, not left to hang.
  bool shown = false;
  onTick = [&shown](int) {
    if (HWND box = openBox()) {
      shown = true;
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDNO, BN_CLICKED), 0);
      PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }
  };
  // Each is told on standard error, in German.
  ::testing::internal::CaptureStderr();
  dialogs.message("Hallo");
  dialogs.error("Zugriffsverletzung");
  EXPECT_FALSE(dialogs.confirm("Noch eine Frage?"));
  EXPECT_FALSE(dialogs.openFile("KeyMaps|*.kmap").has_value());
  EXPECT_FALSE(dialogs.saveFile("KeyMaps|*.kmap").has_value());
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(shown);
  EXPECT_EQ(told,
            "fernwink: nicht gezeigt, das Programm endet: Hallo\n"
            "fernwink: nicht gezeigt, das Programm endet: Zugriffsverletzung\n"
            "fernwink: nicht gezeigt, das Programm endet: Noch eine Frage?\n"
            "fernwink: nicht gezeigt, das Programm endet: ein Dateidialog zum Öffnen\n"
            "fernwink: nicht gezeigt, das Programm endet: ein Dateidialog zum Speichern\n");
  EXPECT_EQ(fw::one_language::englishWordsIn(told), std::vector<std::string>{}) << told;
}

TEST(BoxText, LinesBrokenByALoneCarriageReturnAreLinesOfTheBox) {
  EXPECT_EQ(WinDialogs::boxText("a\rb\r\nc\nd"), L"a\r\nb\r\nc\r\nd");
  EXPECT_EQ(WinDialogs::boxText("Spa\xDF"), L"Spa\u00DF");
}

TEST(FileFilter, TheCoresFilterBecomesTheDialogsList) {
  using namespace std::string_literals;
  EXPECT_EQ(WinDialogs::fileFilter("KeyMaps|*.kmap"), L"KeyMaps\0*.kmap\0\0"s);
  EXPECT_EQ(WinDialogs::fileFilter("Sounds|*.mp3;*.wav|Alle|*.*"), L"Sounds\0*.mp3;*.wav\0Alle\0*.*\0\0"s);
  EXPECT_EQ(WinDialogs::fileFilter("|*.txt"), L"*.txt\0*.txt\0\0"s);
  EXPECT_EQ(WinDialogs::fileFilter(""), L"");
  EXPECT_EQ(WinDialogs::fileFilter("KeyMaps"), L"");
}

// A folder of the test's own with a file whose name the ANSI code page
// holds but UTF-8 would spell otherwise.
struct FileDialogs : Boxes {
  std::wstring folder;
  std::wstring file;

  void SetUp() override {
    Boxes::SetUp();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    folder = std::wstring(temp) + L"fernwink-dialogs-" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(folder.c_str(), nullptr);
    file = folder + L"\\\u00DCbung.kmap";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    CloseHandle(h);
  }
  void TearDown() override {
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
    Boxes::TearDown();
  }
  // Types a name into the dialog's file name field, then presses a button.
  void chooseName(std::wstring name, int button) {
    onTick = [this, name, button](int) {
      HWND dialog = openBox();
      if (!dialog) return;
      seenOwner = GetWindow(dialog, GW_OWNER);
      seenTitle = textOf(dialog);
      const std::wstring typed = name;
      const int pressed = button;
      // Ends this very function object: nothing of it is used after.
      onTick = nullptr;
      constexpr int kFileNameField = 0x47c;
      SetDlgItemTextW(dialog, kFileNameField, typed.c_str());
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(pressed, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, pressed)));
    };
  }
};

// The dialog opens in the start folder: a bare name typed there is a file
// of that folder, not of the program's current one.
TEST_F(FileDialogs, ABareNameIsAFileOfTheStartFolder) {
  dialogs.setStartFolder(folder);
  chooseName(L"\u00DCbung.kmap", IDOK);
  const auto chosen = dialogs.openFile("KeyMaps|*.kmap");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_EQ(fw::windows::wideForDisplay(*chosen), file);
}

// The folder of the KeyMap the core loaded or switched to, given in the
// ANSI code page and whole or relative to the working folder, is where the
// next dialog opens: a bare name typed there is a file of it.
TEST_F(FileDialogs, ABareNameIsAFileOfTheCurrentKeyMapsFolder) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  wchar_t started[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, started);
  ASSERT_TRUE(SetCurrentDirectoryW(temp));
  const std::string relative = "fernwink-dialogs-" + std::to_string(GetCurrentProcessId()) + "\\other.kmap";
  for (const std::string& current : {fw::windows::ansiFromWide(folder) + "\\next.kmap", relative}) {
    dialogs.setStartFolder(L"C:\\");
    dialogs.showFolderOf(current);
    chooseName(L"\u00DCbung.kmap", IDOK);
    const auto chosen = dialogs.saveFile("KeyMaps|*.kmap");
    ASSERT_TRUE(chosen.has_value()) << current;
    EXPECT_EQ(fw::windows::wideForDisplay(*chosen), file) << current;
  }
  SetCurrentDirectoryW(started);
}

TEST_F(FileDialogs, TheChosenFileComesBackInTheAnsiCodePage) {
  chooseName(file, IDOK);
  const auto chosen = dialogs.openFile("KeyMaps|*.kmap");
  ASSERT_TRUE(chosen.has_value());
  EXPECT_NE(chosen->find("\\\xDC" "bung.kmap"), std::string::npos) << *chosen;
  EXPECT_EQ(fw::windows::wideForDisplay(*chosen), file);
  EXPECT_EQ(seenTitle, L"Fernwink");
  EXPECT_EQ(seenOwner, owner);
}

TEST_F(FileDialogs, ANewNameToSaveUnderIsTakenAsTyped) {
  const std::wstring fresh = folder + L"\\neu";
  chooseName(fresh, IDOK);
  const auto chosen = dialogs.saveFile("KeyMaps|*.kmap");
  ASSERT_TRUE(chosen.has_value());
  // No extension added: the program decides that.
  EXPECT_EQ(fw::windows::wideForDisplay(*chosen), fresh);
}

TEST_F(FileDialogs, DismissAllCancelsAnOpenDialog) {
  onTick = [this](int) {
    if (!openBox()) return;
    onTick = nullptr;
    dialogs.dismissAll();
  };
  EXPECT_FALSE(dialogs.saveFile("KeyMaps|*.kmap").has_value());
  EXPECT_EQ(openBox(), nullptr);
}

TEST_F(FileDialogs, CancelChoosesNothing) {
  chooseName(file, IDCANCEL);
  EXPECT_FALSE(dialogs.openFile("KeyMaps|*.kmap").has_value());
  chooseName(file, IDCANCEL);
  EXPECT_FALSE(dialogs.saveFile("").has_value());
}

}  // namespace
