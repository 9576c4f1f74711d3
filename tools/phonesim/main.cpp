// fernwink-phonesim: a simulated phone on a pseudo-terminal that answers the
// AT commands of a phone-as-remote-control program and sends +CKEV key lines.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "DeviceLink.h"
#include "KeyScript.h"
#include "KeyboardMode.h"
#include "Options.h"
#include "PseudoTerminal.h"
#include "Simulator.h"
#include "SocketLine.h"

using namespace fw::phonesim;

namespace {

// A closed standard stream would let the device take its number and be
// mistaken for the keyboard or the script; /dev/null stands in for it.
void keepStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd)
    if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY) != fd) std::_Exit(1);
}

// The actions of a script file; exit status 2 when it cannot be read or holds a bad line.
int loadScript(const std::string& path, std::vector<Action>& actions) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "fernwink-phonesim: " << path << ": cannot read the script" << std::endl;
    return 2;
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    actions = parseScript(text.str());
  } catch (const ScriptError& e) {
    std::cerr << "fernwink-phonesim: " << path << ":" << e.line << ": " << e.what() << std::endl;
    return 2;
  }
  return 0;
}

SimulatorSettings settingsOf(const Options& options) {
  SimulatorSettings settings;
  settings.input = options.script ? KeyInput::None : isatty(STDIN_FILENO) ? KeyInput::Keyboard : KeyInput::ScriptStream;
  settings.always = options.always;
  settings.stay = options.stay;
  settings.verbose = options.verbose;
  settings.holdKeys = options.holdKeys;
  return settings;
}

std::unique_ptr<KeyboardMode> keyboardFor(const SimulatorSettings& settings) {
  if (settings.input != KeyInput::Keyboard) return nullptr;
  auto keyboard = std::make_unique<KeyboardMode>(STDIN_FILENO);
  std::cerr << "fernwink-phonesim: each key typed is pressed and released on the phone";
  if (!settings.holdKeys.empty())
    std::cerr << ", but " << settings.holdKeys << " stay down until the next key (a blank lets go)";
  std::cerr << "; q or Ctrl-D quits" << std::endl;
  return keyboard;
}

// Each connection gets a phone just switched on; the phone ends when the
// user quits, a signal comes, or the script is over.
int simulateOnSocket(const Options& options, const std::vector<Action>& actions) {
  const SimulatorSettings settings = settingsOf(options);
  StopSignals signals;
  SocketLine line(*options.socket);
  const std::unique_ptr<KeyboardMode> keyboard = keyboardFor(settings);
  std::cout << "fernwink-phonesim: socket " << line.path() << std::endl;
  while (line.accept(signals)) {
    if (options.verbose) std::cerr << "fernwink-phonesim: connected" << std::endl;
    Phone phone(options.mode, options.identity);
    Simulator simulator(line, phone, signals, settings);
    simulator.load(actions);
    const int status = simulator.run();
    if (!simulator.hungUp()) return status;
    std::cerr << "fernwink-phonesim: the program closed the link; waiting for the next" << std::endl;
  }
  return 0;
}

int simulate(const Options& options, const std::vector<Action>& actions) {
  if (options.socket) return simulateOnSocket(options, actions);
  const SimulatorSettings settings = settingsOf(options);
  StopSignals signals;
  PseudoTerminal device;
  std::unique_ptr<DeviceLink> link;
  if (options.link) link = std::make_unique<DeviceLink>(*options.link, device.devicePath());
  // The keyboard is ready before the device is named: whoever reads the
  // name may start typing at once.
  const std::unique_ptr<KeyboardMode> keyboard = keyboardFor(settings);
  std::cout << "fernwink-phonesim: device " << device.devicePath() << std::endl;
  Phone phone(options.mode, options.identity, *options.maker);
  Simulator simulator(device, phone, signals, settings);
  simulator.load(actions);
  return simulator.run();
}

}  // namespace

int main(int argc, char** argv) {
  signal(SIGPIPE, SIG_IGN);
  keepStandardStreams();
  Options options;
  try {
    options = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& e) {
    std::cerr << "fernwink-phonesim: " << e.what() << "\nTry 'fernwink-phonesim --help'." << std::endl;
    return 2;
  }
  if (options.help) {
    std::cout << helpText();
    return 0;
  }
  if (options.version) {
    std::cout << "fernwink-phonesim " << FERNWINK_VERSION << "\n";
    return 0;
  }
  std::vector<Action> actions;
  if (options.script) {
    if (const int status = loadScript(*options.script, actions); status != 0) return status;
  }
  try {
    return simulate(options, actions);
  } catch (const std::exception& e) {
    std::cerr << "fernwink-phonesim: " << e.what() << std::endl;
    return 1;
  }
}
