#pragma once
// What the core needs of the world, gathered for the program's assembly.
#include <string>
#include <vector>

#include "base/ProductInfo.h"
#include "platform/PathRules.h"

namespace fw {

class Application;
class Autostart;
class Dialogs;
class Files;
class Http;
class KeyInjector;
class LocalTime;
class MediaPlayerWindow;
class Mixer;
class Monitor;
class Pointer;
class Power;
class Screen;
class SerialPort;
class Shell;
class Sound;
class TimerService;
class Tray;

// What the actions of KeyMap entries act on.
struct ActionPorts {
  KeyInjector& keys;
  Pointer& pointer;
  Mixer& mixer;
  MediaPlayerWindow& mediaPlayer;
  Power& power;
  Monitor& monitor;
  Shell& shell;
  Sound& sound;
  Screen& screen;
  LocalTime& localTime;
};

// What the application shell reaches: the start-at-login entry and the
// update check's HTTP client.
struct ShellPorts {
  Autostart& autostart;
  Http& http;
};

struct Ports {
  TimerService& timers;
  Dialogs& dialogs;
  Files& files;
  SerialPort& serial;
  Tray& tray;
  Application& application;
  ActionPorts actions;
  ShellPorts shell;
};

struct Environment {
  // The folder of config.ini, lastkm.kmap and logfile.txt, without a
  // trailing slash.
  std::string folder;
  // The executable's full path as the program sees it.
  std::string exePath;
  // The command-line arguments, without the program name.
  std::vector<std::string> args;
  // The maker's web site (about panel, help and update messages) and the
  // host of the update check; empty when none is configured.
  std::string website = kDefaultWebsite;
  std::string updateHost = kDefaultUpdateHost;
  // The user's guide installed with the program, which the help opens
  // when no web site is configured; empty when the program knows of none.
  std::string guide{};
  // How the system names the files and devices that the user chooses and
  // that KeyMaps hold.
  PathRules paths = PathRules::posix();
  // How the system the program runs on joins its folder and its own files.
  // The same system as `paths`, but where a test plays another system's
  // rules on this one: the folder stays a folder of this system.
  PathRules folderPaths = PathRules::posix();
  // Whether a close whose files cannot be written asks to end without
  // saving; the desktop programs ask.
  bool offerQuitWithoutSaving = false;
  // The port line of a first start's settings and of the restored
  // defaults: a device of the system the program runs on.
  std::string defaultPort = "COM4";
  // The settings' caption of the start at logon; empty: the design's,
  // which names the start of Windows.
  std::string autostartCaption{};

  std::string pathOf(const std::string& fileName) const { return folderPaths.join(folder, fileName); }
  bool startedFromAutostart() const { return !args.empty() && args.front() == "am"; }
};

}  // namespace fw
