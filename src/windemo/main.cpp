// fernwink-winui-demo: the program's six windows on Win32 controls, on
// stand-in ports, to be looked at and tried by hand (under wine too).
// "--show-all" shows every window at once.
// The core's key names first: windows.h defines the same names as macros.
#include "DemoPorts.h"
#include "app/Program.h"
#include "text/DisplayText.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "ProgramWindows.h"
#include "windows/MessageWindow.h"

namespace {

void printLogLine(std::string_view message) {
  std::string text = fw::displayText(message);
  for (char& c : text)
    if (c == '\r') c = '\n';
  std::fprintf(stderr, "fernwink-winui-demo: %s\n", text.c_str());
}

// Virtual time catches up with the real clock every few milliseconds.
fw::fake::VirtualClock* followed = nullptr;
ULONGLONG lastTick = 0;

void CALLBACK followRealTime(HWND, UINT, UINT_PTR, DWORD) {
  const ULONGLONG now = GetTickCount64();
  const auto passed = static_cast<std::int64_t>(now - lastTick);
  lastTick = now;
  if (followed) followed->advance(passed);
}

}  // namespace

int main(int argc, char** argv) {
  fw::windemo::DemoPorts ports;
  ports.actions.screen.setSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  ports.serial.setPorts({"COM1", "COM4"});
  fw::Program program(ports.ports(), fw::Environment{"C:\\Fernwink", "C:\\Fernwink\\fernwink.exe", {}});
  program.log().addListener(printLogLine);

  fw::winui::ProgramWindows windows(program);
  ports.dialogs.setOwner(windows.main().handle());
  windows.onEnded([] { PostQuitMessage(0); });

  followed = &ports.clock;
  lastTick = GetTickCount64();
  SetTimer(nullptr, 0, 10, followRealTime);
  program.start();
  if (program.ended()) return 0;
  if (argc > 1 && std::strcmp(argv[1], "--show-all") == 0)
    for (const char* name : {"TForm2", "TForm3", "TForm4"}) program.form(name)->show();
  return fw::windows::runMessageLoop();
}
