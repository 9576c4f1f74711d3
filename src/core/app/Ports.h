#pragma once
// What the core needs of the world, gathered for the program's assembly.
#include <string>
#include <vector>

namespace fw {

class Application;
class Dialogs;
class Files;
class SerialPort;
class TimerService;
class Tray;

struct Ports {
  TimerService& timers;
  Dialogs& dialogs;
  Files& files;
  SerialPort& serial;
  Tray& tray;
  Application& application;
};

struct Environment {
  // The folder of config.ini, lastkm.kmap and logfile.txt, without a
  // trailing slash.
  std::string folder;
  // The executable's full path as the program sees it.
  std::string exePath;
  // The command-line arguments, without the program name.
  std::vector<std::string> args;

  std::string pathOf(const std::string& fileName) const { return folder + "/" + fileName; }
  bool startedFromAutostart() const { return !args.empty() && args.front() == "am"; }
};

}  // namespace fw
