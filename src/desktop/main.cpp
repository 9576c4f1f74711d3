// fernwink: the desktop program. The program's logic on the real services
// of a Linux desktop, shown in its windows.
#include <QApplication>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "CloseSignals.h"
#include "DesktopPorts.h"
#include "DesktopWindows.h"
#include "Pictures.h"
#include "ReportRelay.h"
#include "base/ProductInfo.h"
#include "app/Program.h"
#include "linux/posix/MakerAddresses.h"
#include "linux/posix/PosixFiles.h"
#include "linux/posix/ProgramFolder.h"
#include "shell/ServiceNotices.h"
#include "text/DisplayText.h"

namespace {

const char* const kHelp =
    "Usage: fernwink [am]\n"
    "Turns a mobile phone on a serial port (a Bluetooth serial port such as\n"
    "/dev/rfcomm0, or fernwink-phonesim's device) into a remote control.\n"
    "\n"
    "  am         started at login: go to the tray, wait before connecting\n"
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "config.ini, lastkm.kmap and logfile.txt live in FERNWINK_HOME when set,\n"
    "else beside the program when that folder can be written, else in\n"
    "$XDG_CONFIG_HOME/fernwink (~/.config/fernwink).\n"
    "Log lines also go to standard error.\n";

bool haveDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
    if (const char* value = std::getenv(name); value && *value) return true;
  return false;
}

// A log line on standard error: each entry on a line of its own.
void printLogLine(std::string_view message) {
  std::string text = fw::displayText(message);
  for (char& c : text)
    if (c == '\r') c = '\n';
  while (!text.empty() && text.back() == '\n') text.pop_back();
  std::fprintf(stderr, "fernwink: %s\n", text.c_str());
}

int runProgram(int argc, char** argv, std::vector<std::string> args) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(fw::kProductName);
  QApplication::setWindowIcon(fw::ui::programIcon());
  // The window goes to the tray and comes back; the program ends only when
  // its close goes ahead.
  QApplication::setQuitOnLastWindowClosed(false);

  fw::ui::ReportRelay relay;
  fw::ui::DesktopPorts ports(relay);
  fw::Environment env{fw::posix::programFolder(), fw::posix::executablePath(), std::move(args)};
  fw::posix::readMakerAddresses(env);
  std::fprintf(stderr, "fernwink: program folder %s\n", env.folder.c_str());
  fw::posix::removeStaleTemporaries(env.folder);

  fw::Program program(ports.ports(), env);
  program.log().addListener(printLogLine);
  fw::ui::DesktopWindows windows(program);
  ports.dialogs.setMainWindow(&windows.main());
  ports.tray.setMainWindow(&windows.main());
  ports.tray.setOnClick([&program] { program.trayWindow().CoolTrayIcon1Click(); });
  windows.main().fillTrayMenu(ports.tray.menu());

  // A close asked for while the start shows a box (the welcome of a first
  // start) closes that box and goes ahead once the start is over, when the
  // settings it makes are there to be written.
  bool starting = true;
  bool closeAsked = false;
  fw::ui::CloseSignals closeSignals([&] {
    if (!starting) return program.requestClose();
    closeAsked = true;
    if (QWidget* box = QApplication::activeModalWidget()) box->close();
  });
  program.start();
  starting = false;
  fw::ServiceNotices notices(program.log(), ports.dialogs);
  relay.attach(notices);
  if (closeAsked) program.requestClose();
  if (program.ended()) return 0;
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && args.front() == "--help") return std::fputs(kHelp, stdout) < 0 ? 1 : 0;
  if (!args.empty() && args.front() == "--version")
    return std::printf("fernwink %s\n", fw::kVersionText) < 0 ? 1 : 0;
  if (!haveDisplay()) {
    std::fputs("fernwink: needs a graphical desktop (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
               "Start it from a desktop session, or under Xvfb for a test.\n",
               stderr);
    return 2;
  }
  return runProgram(argc, argv, std::move(args));
}
