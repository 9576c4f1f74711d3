// fernwink.exe: the Windows program. The program's logic on the Win32
// services, shown in its Win32 windows.
// The core first: windows.h defines the core's key names as macros.
#include "WindowsPorts.h"
#include "app/CommandLine.h"
#include "app/Program.h"
#include "base/ProductInfo.h"
#include "shell/ServiceNotices.h"
#include "startup/GuidePath.h"
#include "startup/MakerAddresses.h"
#include "startup/ReportRelay.h"
#include "text/DisplayText.h"
#include "wintext/CodePageText.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ProgramWindows.h"
#include "SingleInstance.h"
#include "StandardStreams.h"
#include "SystemCloses.h"
#include "windows/WinFiles.h"
#include "windows/WinProgramFolder.h"
#include "wintext/StandardError.h"

namespace {

const char* const kUsage =
    "Usage: fernwink [am] [--folder FOLDER]\n"
    "Try 'fernwink --help' for more.\n";
const char* const kHelp =
    "Usage: fernwink [am] [--folder FOLDER]\n"
    "Turns a mobile phone on a serial port (a Bluetooth serial port such as\n"
    "COM4, \\\\.\\COM10 and above, or fernwink-phonesim's port) into a remote\n"
    "control.\n"
    "\n"
    "  am               started at logon: go to the tray, wait before connecting\n"
    "  --folder FOLDER  keep config.ini, lastkm.kmap and logfile.txt in FOLDER\n"
    "  --help           show this text\n"
    "  --version        show the version\n"
    "\n"
    "config.ini, lastkm.kmap and logfile.txt live in the folder of --folder,\n"
    "else in FERNWINK_HOME when set, else beside fernwink.exe when files can\n"
    "be made there, else in %APPDATA%\\Fernwink. The start at logon keeps the\n"
    "folder of --folder or FERNWINK_HOME.\n"
    "One Fernwink runs for a folder: a second start shows the first one's\n"
    "window and ends.\n"
    "Log lines also go to standard error when there is one.\n";

// A log line on standard error: each entry on a line of its own.
void printLogLine(std::string_view message) {
  fw::windows::printErrorLine("fernwink: " + fw::terminalLogLine(message));
}

// A second start for the same folder shows the first one's window.
int raiseRunning(fw::windesktop::SingleInstance& instance, const std::string& folder) {
  if (instance.raiseRunning()) {
    fw::windows::printErrorLine("fernwink: läuft schon für den Ordner " + fw::windows::utf8FromAnsi(folder) +
                                ": sein Fenster wird gezeigt");
    return 0;
  }
  fw::windows::printErrorLine("fernwink: läuft schon für den Ordner " + fw::windows::utf8FromAnsi(folder) +
                              ", antwortet aber nicht");
  return 1;
}

int runProgram(std::vector<std::string> args) {
  const std::string folderOption = fw::windows::takeFolderOption(args);
  fw::Environment env{fw::windows::programFolder(folderOption), fw::windows::executablePath(), std::move(args)};
  env.paths = env.folderPaths = fw::PathRules::windows();
  env.offerQuitWithoutSaving = true;
  fw::windesktop::SingleInstance instance(env.folder);
  if (!instance.claimed()) return raiseRunning(instance, env.folder);

  fw::startup::ReportRelay relay;
  fw::windesktop::WindowsPorts ports(relay, env.folder, fw::windows::chosenFolderForLogon(folderOption));
  fw::startup::takeMakerAddresses(env);
  env.guide = fw::startup::windowsGuidePath(env.exePath);
  fw::windows::printErrorLine("fernwink: program folder " + fw::windows::utf8FromAnsi(env.folder));
  fw::windows::removeStaleTemporaries(env.folder);

  fw::Program program(ports.ports(), env);
  program.log().addListener(printLogLine);
  fw::winui::ProgramWindows windows(program);
  const HWND main = windows.main().handle();
  ports.bindMainWindow(main, program.form1().PopupMenu1);
  ports.dialogs.setWindowInFront([&windows] { return windows.inFront(); });
  ports.dialogs.setStartFolder(fw::windows::folderUnwritableReason(env.folder).empty()
                                   ? fw::windows::wideFromAnsi(env.folder)
                                   : fw::windows::documentsFolder());
  ports.tray.setOnClick([&program] { program.trayWindow().CoolTrayIcon1Click(); });
  windows.onEnded([] { PostQuitMessage(0); });
  fw::windesktop::SystemCloses closes(
      main, [&program] { program.requestClose(); }, [&program] { program.requestEnd(); },
      [&program] { return program.ended(); },
      [&program, main] {
        program.trayWindow().Maximieren1Click();
        SetForegroundWindow(main);
      });
  instance.publish(main);

  program.start();
  closes.started();
  // Told before the box of a folder that cannot be written, which says why.
  if (const std::string& problem = instance.folderLockProblem(); !problem.empty())
    program.log().appendLog("Instanzsperre im Programmordner nicht gesetzt: " + problem);
  if (const std::string reason = fw::windows::folderUnwritableReason(env.folder); !reason.empty())
    program.folderUnwritable(reason);
  if (program.ended()) return 0;
  // The services' troubles of the start are told now, in boxes of their
  // own; a close asked for in one of them ends the program here.
  fw::ServiceNotices notices(program.log(), ports.dialogs);
  relay.attach(notices);
  if (program.ended()) return 0;
  return fw::windows::runMessageLoop();
}

}  // namespace

int main(int argc, char** argv) {
  fw::windesktop::useParentConsoleIfNoStreams();
  std::vector<std::string> args(argv + 1, argv + argc);
  const fw::CommandLine line = fw::readCommandLine(args, {fw::windows::kFolderOption});
  if (line.ask == fw::CommandLine::Ask::Refuse) {
    fw::windows::printErrorLine("fernwink: " + fw::windows::utf8FromAnsi(line.problem) + "\n" +
                                std::string(kUsage, std::strlen(kUsage) - 1));
    return 2;
  }
  if (line.ask == fw::CommandLine::Ask::Help) {
    const std::string help = kHelp + std::string("\n") + fw::startup::makerAddressesHelp();
    return std::fputs(help.c_str(), stdout) < 0 ? 1 : 0;
  }
  if (line.ask == fw::CommandLine::Ask::Version)
    return std::printf("fernwink %s\n", fw::kVersionText) < 0 ? 1 : 0;
  return runProgram(std::move(args));
}
