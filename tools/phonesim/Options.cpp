#include "Options.h"

#include <map>
#include <utility>

namespace fw::phonesim {

namespace {

const std::map<std::string, Mode> kModes = {
    {"ok", Mode::Ok},         {"fallback", Mode::Fallback}, {"error", Mode::Error}, {"echo", Mode::Echo},
    {"silent", Mode::Silent}, {"noise", Mode::Noise},       {"split", Mode::Split},
};

Mode modeNamed(const std::string& name) {
  const auto found = kModes.find(name);
  if (found == kModes.end())
    throw UsageError("unknown mode '" + name + "' (ok, fallback, error, echo, silent, noise, split)");
  return found->second;
}

const Maker* makerFor(const std::string& name) {
  const Maker* maker = makerNamed(name);
  if (!maker) throw UsageError("unknown maker '" + name + "' (" + makerNames() + ")");
  return maker;
}

// Keys to hold: visible characters, but not q, which quits.
std::string holdKeysOf(const std::string& keys) {
  if (keys.empty()) throw UsageError("--hold needs keys");
  for (const char c : keys) {
    if (c <= ' ' || c > '~' || c == 'q') throw UsageError("--hold takes visible keys other than q, not '" + keys + "'");
  }
  return keys;
}

class ArgReader {
 public:
  explicit ArgReader(const std::vector<std::string>& args) : args_(args) {}

  bool more() const { return pos_ < args_.size(); }

  // The next option's name; a value given as --name=value is kept for value().
  std::string option() {
    std::string arg = args_[pos_++];
    inlineValue_.reset();
    const auto equals = arg.find('=');
    if (arg.starts_with("--") && equals != std::string::npos) {
      inlineValue_ = arg.substr(equals + 1);
      arg.erase(equals);
    }
    return arg;
  }

  std::string value(const std::string& name) {
    if (inlineValue_) return *std::exchange(inlineValue_, std::nullopt);
    if (pos_ >= args_.size()) throw UsageError(name + " needs a value");
    return args_[pos_++];
  }

  void noValue(const std::string& name) const {
    if (inlineValue_) throw UsageError(name + " takes no value");
  }

 private:
  const std::vector<std::string>& args_;
  std::size_t pos_ = 0;
  std::optional<std::string> inlineValue_;
};

}  // namespace

Options parseOptions(const std::vector<std::string>& args) {
  Options options;
  ArgReader reader(args);
  while (reader.more()) {
    const std::string name = reader.option();
    if (name == "--mode") options.mode = modeNamed(reader.value(name));
    else if (name == "--maker") options.maker = makerFor(reader.value(name));
    else if (name == "--script") options.script = reader.value(name);
    else if (name == "--link") options.link = reader.value(name);
    else if (name == "--socket") options.socket = reader.value(name);
    else if (name == "--hold") options.holdKeys = holdKeysOf(reader.value(name));
    else if (name == "--manufacturer") options.identity.manufacturer = reader.value(name);
    else if (name == "--model") options.identity.model = reader.value(name);
    else {
      reader.noValue(name);
      if (name == "--always") options.always = true;
      else if (name == "--stay") options.stay = true;
      else if (name == "--verbose" || name == "-v") options.verbose = true;
      else if (name == "--help" || name == "-h") options.help = true;
      else if (name == "--version") options.version = true;
      else throw UsageError("unknown option '" + name + "'");
    }
  }
  if (options.link && options.link->empty()) throw UsageError("--link needs a path");
  if (options.socket && options.socket->empty()) throw UsageError("--socket needs a path");
  if (options.socket && options.link) throw UsageError("--link names a device; with --socket there is none");
  return options;
}

std::string helpText() {
  return R"(usage: fernwink-phonesim [OPTION]...
A simulated phone on a pseudo-terminal. The first line on standard output is
  fernwink-phonesim: device /dev/pts/N
naming the device to open as the phone's serial port.

Options:
  --mode NAME          how AT+CMER=3,1,0,0,0 / 3,2,0,0,0 are answered:
                         ok        OK to both
                         fallback  ERROR to 3,1,..., OK to 3,2,...
                         error     ERROR to both
                         echo      as ok, with the command echoed (ATE1)
                         silent    no answer to anything
                         noise     "+CREG: 1" before each +CMER reply
                         split     each +CMER reply cut into two writes
                                   100 ms apart
                       AT+CMER=0,0,0,0,0 gets OK in every mode but silent
                       (with a maker whose lists hold mode 0).
  --maker NAME         whose AT+CMER the phone speaks:
                         default        AT+CMER=? gives (0,3),(0,1,2),(0),(0),(0);
                                        keys reported in mode 3
                         sony-ericsson  (0,3),(0,2),(0),(0,1),(0); mode 3
                         nokia-6090     (2),(0,2),(0),(0,1),(0); mode 2; a key
                                        by its character code (+CKEV: 50,1)
                         motorola-g24   (0),(0,1,2),(0,1),(0,1),(0); keys in
                                        mode 0, always quoted (+CKEV: "M",1)
                       A set command outside the lists gets ERROR; --mode
                       shapes the replies to those within them.
  --script FILE        play the key script FILE (default: standard input
                       when it is not a terminal)
  --link PATH          make PATH a symbolic link to the device while running
  --socket PATH        listen on the Unix socket PATH instead of a
                       pseudo-terminal ("fernwink-phonesim: socket PATH" on
                       the first line); after each connection ends, wait
                       for the next (a phone that comes back into reach)
  --hold KEYS          typed on the keyboard, each of KEYS is pressed and
                       held down until the next key is typed (a blank only
                       lets it go): --hold 2468 holds the direction keys
  --always             send key lines even while key reporting is off
  --stay               keep the device after the script until SIGINT/SIGTERM
  --manufacturer NAME  the AT+CGMI answer (default Fernwink)
  --model NAME         the AT+CGMM answer (default "Phonesim 1")
  --verbose, -v        log every byte received and sent on standard error
  --help, -h           show this text
  --version            show the version

Also answered: AT, ATZ (reset), ATE0/ATE1 (echo off/on), AT+CSCS (=?, ?,
="GSM"|"UCS2"|"IRA"), AT+CGMI, AT+CGMM, AT+CMER=?, AT+CMER?; any other
command gets ERROR. Key lines are "+CKEV: <key>,1" (press) and
"+CKEV: <key>,0" (release), sent while key reporting is on: after an
AT+CMER enable answered with OK, until AT+CMER=0,0,0,0,0.

Key script, one action a line; blank lines and lines starting with # are
ignored:
  press KEY            the key's press line
  release KEY          the key's release line
  tap KEY              press, then release
  hold KEY MS          press, wait MS milliseconds, release
  wait MS              pause MS milliseconds
  raw "BYTES"          send BYTES as written (for malformed input)
KEY is one character (5  *  #  "q"), ':' and one character (":A"), esc and
one character (esc B is ESC B), each may be preceded by quoted to write the
key in double quotes (quoted + gives +CKEV: "+",1). In "strings": \r \n \t
\" \\ and \xHH. Key actions wait while key reporting is off (see --always);
wait and raw do not. From a file the whole script is checked first; from
standard input each line runs as it comes. A bad line is reported with its
number (exit status 2). The program ends when the script is done and the
device has been read, or after 2 seconds, unless --stay.

Interactive (standard input is a terminal and no --script): each character
typed is one key, pressed and released, or held with --hold; q or Ctrl-D
quits, as do Ctrl-C and SIGTERM, letting a held key go first. Standard
error shows each key line sent, the key held down and when key reporting
goes on and off. The terminal's settings are restored at exit.
)";
}

}  // namespace fw::phonesim
