// A run that holds keys and a button down through the adapters and waits to
// be killed: holder.exe FOLDER READY presses Shift, F13 and the left button
// for the program of FOLDER, then makes the file READY.
// The adapters before windows.h, whose macros spoil the core's key names.
#include "RecordingReporter.h"
#include "windows/KeybdEventKeys.h"
#include "windows/CursorPointer.h"
#include "windows/WinHeldFile.h"

#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  fw::test::RecordingReporter reporter;
  fw::windows::KeybdEventKeys keys(reporter, fw::windows::heldFileIn(argv[1], "keys"));
  fw::windows::CursorPointer pointer(reporter, fw::windows::CursorCalls::system(),
                                     fw::windows::heldFileIn(argv[1], "buttons"));
  keys.keybd_event(VK_SHIFT, 0, 0);
  keys.keybd_event(VK_F13, 0x64, 0);
  pointer.mouse_event(MOUSEEVENTF_LEFTDOWN);
  if (FILE* ready = std::fopen(argv[2], "w")) std::fclose(ready);
  Sleep(INFINITE);
}
