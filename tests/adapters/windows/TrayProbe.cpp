// The tray adapter in a program of its own for tray_test.py, which docks
// it in trayer on an Xvfb and clicks it from the X side. It holds the main
// window's real tray menu and says on standard output what reached it:
// "ready", "click", "menu NAME", "icon NAME", "report KIND SERVICE: TEXT",
// "taskbar TOOLWINDOW APPWINDOW" (the main window's two style bits, 0 or
// 1), "gone"; standard input asks for "icon yellow|green|blue",
// "taskbar hide|show", "shell restart" (the icon dropped, as a shell that
// started again has none, and "TaskbarCreated" broadcast as that shell
// does; answered "shell restarted") and "quit".
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "fake/VirtualClock.h"
#include "base/TForm1.h"
#include "platform/ServiceReporter.h"
#include "windows/MessageWindow.h"
#include "windows/WinTray.h"

namespace {

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

struct PrintingReporter : fw::ServiceReporter {
  void unavailable(std::string_view service, std::string_view reason) override {
    say("report unavailable " + std::string(service) + ": " + std::string(reason));
  }
  void failed(std::string_view service, std::string_view reason) override {
    say("report failed " + std::string(service) + ": " + std::string(reason));
  }
  void using_(std::string_view, std::string_view) override {}
};

}  // namespace

int main() {
  using namespace fw;
  windows::MessageWindow loop;
  fake::VirtualClock clock;
  TForm1 form(clock);
  for (Control* item : form.PopupMenu1) item->onClick = [item] { say("menu " + item->name()); };

  windows::TrayPictures pictures{windows::makeDotIcon(RGB(255, 255, 0)), windows::makeDotIcon(RGB(0, 255, 0)),
                                 windows::makeDotIcon(RGB(0, 0, 255))};
  PrintingReporter reporter;
  int code = 0;
  {
    windows::WinTray tray(loop, reporter, pictures);
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"FernwinkTrayProbeMain";
    RegisterClassW(&wc);
    HWND main = CreateWindowExW(0, wc.lpszClassName, L"Fernwink", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, wc.hInstance, nullptr);
    if (!main) say("report failed probe: no main window, error " + std::to_string(GetLastError()));
    tray.setMainWindow(main);
    tray.setMenu(&form.PopupMenu1);
    tray.setOnClick([] { say("click"); });
    say(std::string("ready ") + (tray.available() ? "available" : "unavailable"));

    std::thread([&loop, &tray] {
      std::string line;
      while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "quit") break;
        if (line.rfind("taskbar ", 0) == 0) {
          const bool show = line == "taskbar show";
          loop.post([&tray, show] {
            tray.setTaskbarButtonVisible(show);
            const HWND window = tray.mainWindow();
            const LONG_PTR style = GetWindowLongPtrW(window, GWL_EXSTYLE);
            say(std::string("taskbar ") + ((style & WS_EX_TOOLWINDOW) ? "1" : "0") + " " +
                ((style & WS_EX_APPWINDOW) ? "1" : "0"));
          });
          continue;
        }
        if (line == "shell restart") {
          loop.post([&loop] {
            NOTIFYICONDATAW gone{};
            gone.cbSize = sizeof gone;
            gone.hWnd = loop.handle();
            gone.uID = windows::WinTray::kIconId;
            Shell_NotifyIconW(NIM_DELETE, &gone);
            PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
            say("shell restarted");
          });
          continue;
        }
        if (line.rfind("icon ", 0) != 0) continue;
        const std::string name = line.substr(5);
        loop.post([&tray, name] {
          tray.setIcon(name == "yellow" ? TrayIcon::Yellow : name == "green" ? TrayIcon::Green : TrayIcon::Blue);
          say("icon " + name);
        });
      }
      loop.post([] { PostQuitMessage(0); });
    }).detach();
    code = windows::runMessageLoop();
  }
  say("gone");
  for (HICON icon : {pictures.yellow, pictures.green, pictures.blue}) DestroyIcon(icon);
  return code;
}
