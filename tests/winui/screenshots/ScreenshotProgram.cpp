// Shows the six windows one after another for screenshots.py, which grabs
// each from the X server: for each it prints "window NAME LEFT TOP WIDTH
// HEIGHT" (its frame), "client WIDTH HEIGHT" (the model's client size) and
// "caption TEXT" (UTF-8), then
// waits for a line on standard input before the next.
#include "ProgramFixture.h"
#include "model/Control.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

#include "ProgramWindows.h"
#include "wintext/CodePageText.h"

namespace {

void settle(int ms) {
  const ULONGLONG until = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (GetTickCount64() < until) {
    fw::winui::runWaitingMessages();
    Sleep(20);
  }
}

std::string utf8(HWND hwnd) {
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
  bytes.resize(bytes.size() - 1);
  return bytes;
}

void shot(const char* name, fw::winui::FormWindow& window) {
  settle(600);
  RECT r;
  GetWindowRect(window.handle(), &r);
  std::printf("window %s %ld %ld %ld %ld\nclient %d %d\ncaption %s\n", name, r.left, r.top, r.right - r.left,
              r.bottom - r.top, window.form().clientWidth(), window.form().clientHeight(), utf8(window.handle()).c_str());
  std::fflush(stdout);
  std::string line;
  std::getline(std::cin, line);
}

}  // namespace

int main() {
  fw::testing::ProgramFixture fixture;
  fixture.serial.setPorts({"COM1", "COM4"});
  fixture.actions.screen.setSize(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  fixture.actions.localTime.setText("10:05:12");
  fixture.start();
  fw::Program& program = *fixture.program;
  fw::winui::ProgramWindows windows(program);
  shot("narrow", windows.main());
  performClick(program.form1().ber1);
  shot("about", windows.main());
  performClick(program.form1().Image4);
  performClick(program.form1().Button8);
  shot("wide", windows.main());
  performClick(program.form1().Button12);
  program.form("TForm2")->show();
  shot("editor", windows.editor());
  program.form("TForm2")->hide();
  performClick(program.form1().ndern1);
  shot("settings", windows.settings());
  program.form("TForm3")->hide();
  program.form("TForm4")->show();
  static_cast<fw::Control*>(program.form("TForm4")->find("Label1"))->setCaption("*");
  static_cast<fw::Control*>(program.form("TForm4")->find("Label2"))->setCaption("Key: Enter");
  shot("popup", windows.popup());
  program.form("TForm4")->hide();
  program.form("TForm5")->show();
  shot("clock", windows.clock());
  program.form("TForm5")->hide();
  program.form("TForm6")->show();
  shot("warning", windows.warning());
  std::printf("done\n");
  return 0;
}
