// fernwink: the desktop program. The program's logic on the real services
// of a Linux desktop, shown in its windows.
#include <QApplication>
#include <QStandardPaths>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "CloseSignals.h"
#include "DesktopPorts.h"
#include "DesktopWindows.h"
#include "DisplayCheck.h"
#include "LogEcho.h"
#include "Pictures.h"
#include "QtGerman.h"
#include "QtMessages.h"
#include "SingleInstance.h"
#include "WindowPlatform.h"
#include "base/ProductInfo.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "linux/input/BackendHelp.h"
#include "linux/input/BackendTable.h"
#include "linux/posix/PosixFiles.h"
#include "linux/posix/ProgramFolder.h"
#include "shell/ServiceNotices.h"
#include "startup/GuidePath.h"
#include "startup/MakerAddresses.h"
#include "startup/ReportRelay.h"
#include "text/DisplayText.h"
#include "text/Windows1252Literal.h"

namespace {

const char* const kUsage =
    "Usage: fernwink [--input=BACKEND] [am]\n"
    "Try 'fernwink --help' for more.\n";
const char* const kHelpHead =
    "Usage: fernwink [--input=BACKEND] [am]\n"
    "Turns a mobile phone on a serial port (a Bluetooth serial port such as\n"
    "/dev/rfcomm0, or fernwink-phonesim's device) into a remote control.\n"
    "\n"
    "  am         started at login: go to the tray, wait before connecting\n";
// Between them, the --input entry made from the table of input backends.
const char* const kHelpTail =
    "  --help     show this text\n"
    "  --version  show the version\n"
    "\n"
    "config.ini, lastkm.kmap and logfile.txt live in FERNWINK_HOME when set,\n"
    "else beside the program when it was not installed and its folder can be\n"
    "written, else in $XDG_CONFIG_HOME/fernwink (~/.config/fernwink).\n"
    "One Fernwink runs for a folder: a second start shows the first one's\n"
    "window and ends.\n"
    "Log lines also go to standard error.\n";

using fw::operator""_cp1252;
constexpr std::string_view kQtTranslationService = "Qt-Übersetzung"_cp1252;

// A second start for the same folder shows the first one's window.
int raiseRunning(fw::desktop::SingleInstance& instance, const std::string& folder) {
  if (instance.raiseRunning()) {
    std::fprintf(stderr, "fernwink: läuft schon für den Ordner %s: sein Fenster wird gezeigt\n", folder.c_str());
    return 0;
  }
  std::fprintf(stderr, "fernwink: läuft schon für den Ordner %s, antwortet aber nicht\n", folder.c_str());
  return 1;
}

// --input=NAME or --input NAME, taken out of the arguments the program
// sees; else FERNWINK_INPUT; else auto.
fw::input::Request inputRequest(std::vector<std::string>& args) {
  fw::input::Request request;
  if (const char* env = std::getenv("FERNWINK_INPUT"); env && *env) request = {env, "FERNWINK_INPUT"};
  for (auto it = args.begin(); it != args.end();) {
    if (it->rfind("--input=", 0) == 0) {
      request = {it->substr(8), "--input"};
      it = args.erase(it);
    } else if (*it == "--input" && it + 1 != args.end()) {
      request = {*(it + 1), "--input"};
      it = args.erase(it, it + 2);
    } else {
      ++it;
    }
  }
  return request;
}

int runProgram(int argc, char** argv, std::vector<std::string> args) {
  const fw::desktop::WindowPlatform windowPlatform = fw::desktop::applyWindowPlatform();
  fw::desktop::quoteQtMessages();
  QApplication app(argc, argv);
  fw::desktop::forgetWindowPlatform(windowPlatform);
  QApplication::setApplicationName(fw::kProductName);
  QApplication::setWindowIcon(fw::ui::programIcon());
  // The window goes to the tray and comes back; the program ends only when
  // its close goes ahead.
  QApplication::setQuitOnLastWindowClosed(false);

  const fw::input::Request input = inputRequest(args);
  fw::Environment env{fw::posix::programFolder(), fw::posix::executablePath(), std::move(args)};
  env.offerQuitWithoutSaving = true;
  // A phone paired over Bluetooth is bound to the first rfcomm device;
  // and here the program starts with the user's session, not with Windows.
  env.defaultPort = "/dev/rfcomm0";
  env.autostartCaption = "Запускать при входе в систему (В трей)";
  fw::desktop::SingleInstance instance(env.folder, fw::desktop::runtimeFolder());
  std::function<void()> raise;
  if (!instance.claim([&raise] { if (raise) raise(); })) return raiseRunning(instance, env.folder);

  // Log lines go to standard error once the event that made them is done
  // (the phone's key is out by then), and all of them before the end.
  fw::desktop::LogEcho echo(stderr);
  fw::startup::ReportRelay relay;
  relay.using_("Fenster", windowPlatform.description);
  if (const std::string why = fw::ui::loadQtGerman(app); !why.empty()) relay.failed(kQtTranslationService, why);
  fw::desktop::DesktopPorts ports(relay, input, env.folder);
  fw::startup::takeMakerAddresses(env);
  env.guide = fw::startup::linuxGuidePath(env.exePath);
  std::fprintf(stderr, "fernwink: program folder %s\n", env.folder.c_str());
  fw::posix::removeStaleTemporaries(env.folder);

  fw::desktop::setBeforeQtMessage([&echo] { echo.flush(); });
  ports.dialogs.setBeforeStandardError([&echo] { echo.flush(); });
  // Once the program is gone no line is added: what waits goes out before
  // whatever the services say as they end.
  struct EchoDone {
    fw::desktop::LogEcho& echo;
    ~EchoDone() {
      fw::desktop::setBeforeQtMessage({});
      echo.flush();
    }
  } echoDone{echo};
  fw::Program program(ports.ports(), env);
  program.log().addListener([&echo](std::string_view message) { echo.add(message); });
  fw::ui::DesktopWindows windows(program, windowPlatform.overlaysBypassWindowManager);
  ports.dialogs.setMainWindow(&windows.main());
  ports.dialogs.setWindowInFront([&windows] { return &windows.inFront(); });
  ports.dialogs.setStartFolder(fw::posix::folderUnwritableReason(env.folder).empty()
                                   ? QString::fromStdString(env.folder)
                                   : QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  ports.tray.setMainWindow(&windows.main());
  ports.tray.setOnClick([&program] { program.trayWindow().CoolTrayIcon1Click(); });
  windows.main().fillTrayMenu(ports.tray.menu());
  raise = [&program, &windows] {
    program.trayWindow().Maximieren1Click();
    windows.main().raise();
    windows.main().activateWindow();
  };

  // SIGTERM, SIGHUP and SIGINT are the system's (or the terminal's) request
  // to end: unlike the window's close it cannot be refused.
  fw::desktop::CloseSignals closeSignals([&program] { program.requestEnd(); });
  program.start();
  // Told before the box of a folder that cannot be written, which says why;
  // no umlaut, as the path in it may be UTF-8.
  if (const std::string& problem = instance.folderLockProblem(); !problem.empty())
    program.log().appendLog("Instanzsperre im Programmordner nicht gesetzt: " + problem);
  if (const std::string reason = fw::posix::folderUnwritableReason(env.folder); !reason.empty())
    program.folderUnwritable(reason);
  if (program.ended()) return 0;
  // The services' troubles of the start are told now, in boxes of their
  // own; a close asked for in one of them ends the program here.
  fw::ServiceNotices notices(program.log(), ports.dialogs);
  relay.attach(notices);
  if (program.ended()) return 0;
  return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const fw::CommandLine line = fw::readCommandLine(args, {"--input"});
  if (line.ask == fw::CommandLine::Ask::Refuse) {
    std::fprintf(stderr, "fernwink: %s\n%s", line.problem.c_str(), kUsage);
    return 2;
  }
  if (line.ask == fw::CommandLine::Ask::Help) {
    const std::string help = kHelpHead + fw::input::inputHelp(fw::input::backendTable()) + kHelpTail + "\n" +
                             fw::startup::makerAddressesHelp();
    return std::fputs(help.c_str(), stdout) < 0 ? 1 : 0;
  }
  if (line.ask == fw::CommandLine::Ask::Version)
    return std::printf("fernwink %s\n", fw::kVersionText) < 0 ? 1 : 0;
  if (const std::string problem = fw::desktop::displayProblem(); !problem.empty()) {
    std::fputs(problem.c_str(), stderr);
    return 2;
  }
  return runProgram(argc, argv, std::move(args));
}
