// The windows' texts read back from the real windows on a system of code
// page FERNWINK_TEST_CODE_PAGE (a Russian or a German locale of wine): the
// program's own texts (messages, action names, log lines, captions) read
// the same on either, the file names in a KeyMap's texts as the system
// spells them.
// The core's headers first: windows.h defines its key names as macros.
#include "ProgramFixture.h"
#include "base/KeyMapEntry.h"
#include "base/LogPane.h"
#include "model/Control.h"
#include "text/Windows1252Literal.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ProgramWindows.h"
#include "Pump.h"
#include "Widgets.h"
#include "windows/WinDialogs.h"

namespace {

using fw::winui::ProgramWindows;
using fw::winui::testing::pump;
using fw::winui::testing::windowText;

// A folder name the system's code page spells, as its bytes there and as
// the system shows it: Cyrillic on the Russian system, an umlaut on the
// German one.
#if FERNWINK_TEST_CODE_PAGE == 1251
constexpr const char* kFolderBytes = "\xC7\xE2\xF3\xEA\xE8";  // "Звуки" in code page 1251
constexpr const wchar_t* kFolderShown = L"\u0417\u0432\u0443\u043A\u0438";
#else
constexpr const char* kFolderBytes = "Kl\xE4nge";  // "Klänge" in code page 1252
constexpr const wchar_t* kFolderShown = L"Kl\u00E4nge";
#endif

const std::string kPath = std::string("C:\\") + kFolderBytes + "\\x.wav";
const std::wstring kPathShown = std::wstring(L"C:\\") + kFolderShown + L"\\x.wav";

TEST(CodePage, TheSystemHasTheCodePageOfTheTest) {
  EXPECT_EQ(GetACP(), static_cast<UINT>(FERNWINK_TEST_CODE_PAGE));
}

struct Windows : ::testing::Test, fw::testing::ProgramFixture {
  std::unique_ptr<ProgramWindows> windows;

  void SetUp() override {
    ASSERT_EQ(GetACP(), static_cast<UINT>(FERNWINK_TEST_CODE_PAGE));
    serial.setPorts({"COM1"});
    start();
    windows = std::make_unique<ProgramWindows>(*program);
    pump();
  }
  void TearDown() override {
    windows.reset();
    program.reset();
  }
  fw::Control& control(const char* form, const char* name) {
    return *static_cast<fw::Control*>(program->form(form)->find(name));
  }
  HWND handleOf(fw::winui::FormWindow& window, const char* name) { return window.widgetOf(name)->handle(); }

  std::wstring listCell(int row, int column) {
    wchar_t cell[512] = {};
    ListView_GetItemText(handleOf(windows->main(), "ListView1"), row, column, cell, 512);
    return cell;
  }
  std::wstring comboRow(fw::winui::FormWindow& window, const char* name, int row) {
    HWND combo = handleOf(window, name);
    const auto length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(row), 0);
    if (length < 0) return L"(no row)";
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length));
    return text;
  }
  void addEntry(const std::string& key, const std::string& description) {
    fw::KeyMapEntry entry;
    entry.key = key;
    entry.setDescription(description);
    program->form1().ListView1.append(entry);
  }
};

struct Shown {
  const char* what;
  std::function<void(Windows&)> change;
  std::function<std::wstring(Windows&)> read;
  std::wstring expected;
};

TEST_F(Windows, OwnTextsAndFileNamesReadBackAsTheyAreMeant) {
  const Shown cases[] = {
      {"a log line",
       [](Windows& t) { t.program->log().appendLog("Spa\xDF: ge\xF6" "ffnet, gro\xDF und \xFC" "ber"); },
       [](Windows& t) { return windowText(t.handleOf(t.windows->main(), "Memo1")); },
       L"Spa\u00DF: ge\u00F6" L"ffnet, gro\u00DF und \u00FC" L"ber"},
      {"an action name in the KeyMap list", [](Windows& t) { t.addEntry("5", "/ A: N\xE4" "chster Titel "); },
       [](Windows& t) { return t.listCell(0, 1); }, L"/ A: N\u00E4" L"chster Titel "},
      {"an action name in the editor's list", [](Windows&) {},
       [](Windows& t) { return t.comboRow(t.windows->editor(), "ComboBox1", 24); }, L"Lautst\u00E4rke hoch"},
      {"a caption the program sets",
       [](Windows& t) { t.program->form("TForm2")->setCaption("Ereignis \xE4ndern"); },
       [](Windows& t) { return windowText(t.windows->editor().handle()); }, L"Ereignis \u00E4ndern"},
      {"a button's caption the program sets",
       [](Windows& t) { t.program->form1().Button4.setCaption("Schlie\xDF" "en"); },
       [](Windows& t) { return windowText(t.handleOf(t.windows->main(), "Button4")); }, L"Schlie\u00DF" L"en"},
      {"a Russian caption of the design", [](Windows&) {},
       [](Windows& t) { return windowText(t.handleOf(t.windows->editor(), "Button3")); },
       L"\u041E\u043F\u0440\u0435\u0434\u0435\u043B\u0438\u0442\u044C \u043A\u043B\u0430\u0432\u0438\u0448\u0443"},
      {"a file name beside an umlaut in the KeyMap list",
       [](Windows& t) { t.addEntry("7", "/ A: Lautst\xE4rke hoch / S: " + kPath + " / Repeat "); },
       [](Windows& t) { return t.listCell(0, 1); },
       L"/ A: Lautst\u00E4rke hoch / S: " + kPathShown + L" / Repeat "},
      {"a program to start and a KeyMap to switch to",
       [](Windows& t) { t.addEntry("8", "/ A: Programm starten: " + kPath + " / K: " + kPath + " "); },
       [](Windows& t) { return t.listCell(0, 1); },
       L"/ A: Programm starten: " + kPathShown + L" / K: " + kPathShown + L" "},
      {"the KeyMap's file name in the main window's title",
       [](Windows& t) { t.program->form1().setCaption("Fernwink - " + std::string(kFolderBytes) + ".kmap*"); },
       [](Windows& t) { return windowText(t.windows->main().handle()); },
       L"Fernwink - " + std::wstring(kFolderShown) + L".kmap*"},
      {"a chosen sound file in the editor's list", [](Windows& t) { t.control("TForm2", "ComboBox2").addItem(kPath); },
       [](Windows& t) { return t.comboRow(t.windows->editor(), "ComboBox2", 4); }, kPathShown},
      {"a chosen program in the editor's list",
       [](Windows& t) { t.control("TForm2", "ComboBox1").setItem(36, "Programm starten: " + kPath); },
       [](Windows& t) { return t.comboRow(t.windows->editor(), "ComboBox1", 36); },
       L"Programm starten: " + kPathShown},
      {"the popup's description",
       [](Windows& t) { t.control("TForm4", "Label2").setCaption("/ A: Lautst\xE4rke runter / S: " + kPath + " "); },
       [](Windows& t) {
         return dynamic_cast<fw::winui::LabelWidget&>(*t.windows->popup().widgetOf("Label2")).text();
       },
       L"/ A: Lautst\u00E4rke runter / S: " + kPathShown + L" "},
  };
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.what);
    program->form1().ListView1.clear();
    c.change(*this);
    pump();
    EXPECT_EQ(c.read(*this), c.expected);
  }
}

// The timer's tick reads the open box's text and closes it: a box runs its
// own loop, which dispatches the thread's timers.
std::wstring seenInBox;

void CALLBACK readBoxAndClose(HWND, UINT, UINT_PTR, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM found) {
        wchar_t name[16] = {};
        GetClassNameW(hwnd, name, 16);
        if (std::wstring(name) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&box));
  if (!box) return;
  // The box's message is its static text of id 0xFFFF.
  seenInBox = windowText(GetDlgItem(box, 0xFFFF));
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
}

TEST(Boxes, AMessageReadsAsMeant) {
  ASSERT_EQ(GetACP(), static_cast<UINT>(FERNWINK_TEST_CODE_PAGE));
  const struct {
    std::string message;
    std::wstring shown;
  } cases[] = {
      {"Die Verbindung wurde ge\xF6" "ffnet.\rSpa\xDF mit \xC4" "nderungen!",
       L"Die Verbindung wurde ge\u00F6" L"ffnet.\r\nSpa\u00DF mit \u00C4" L"nderungen!"},
      {"\x84Zitat\x93 \x80", L"\u201EZitat\u201C \u20AC"},
      {"Подключение", L"\u041F\u043E\u0434\u043A\u043B\u044E\u0447\u0435\u043D\u0438\u0435"},
  };
  fw::windows::WinDialogs dialogs;
  for (const auto& c : cases) {
    seenInBox.clear();
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, readBoxAndClose);
    dialogs.message(c.message);
    KillTimer(nullptr, timer);
    EXPECT_EQ(seenInBox, c.shown);
  }
}

}  // namespace
