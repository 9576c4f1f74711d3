#pragma once
// The built fernwink-phonesim started by a test, and the PC's end of its device.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace fw::phonesim::test {

using namespace std::chrono_literals;

// A running fernwink-phonesim with pipes on stdin, stdout and stderr; with
// keyboard set, stdin is a pseudo-terminal instead, as a user's would be.
class PhoneSim {
 public:
  explicit PhoneSim(const std::vector<std::string>& args, bool keyboard = false);
  ~PhoneSim();
  PhoneSim(const PhoneSim&) = delete;
  PhoneSim& operator=(const PhoneSim&) = delete;

  // The device named on the first line of stdout; empty when none came.
  std::string device();
  // The socket named on the first line (with --socket); empty when none came.
  std::string socket();
  void input(std::string_view bytes);
  void closeInput();
  // The exit status once it has ended, -1 when it does not end in time.
  int finish(std::chrono::milliseconds limit = 5000ms);
  int terminate();  // SIGTERM, then finish()
  bool running();
  // All of stdout and stderr; only complete after finish().
  std::string out();
  std::string err();
  // The keyboard terminal's stdin side, to look at its settings.
  int keyboardTerminal() const { return keyboardSlave_; }
  int pid() const { return pid_; }

 private:
  std::string firstLine(const std::string& prefix);

  int pid_ = -1;
  int status_ = -1;
  int in_ = -1;
  int out_ = -1;
  int err_ = -1;
  int keyboardSlave_ = -1;
  std::string outText_;
  std::string errText_;
};

// The PC's end: the device opened raw, as a serial port program opens it,
// or the phone's socket connected, as the fake BlueZ connects it.
class Device {
 public:
  explicit Device(const std::string& path);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  void send(std::string_view bytes);
  // Reads until at least size bytes came or about a second passed.
  std::string read(std::size_t size);
  // Everything that arrives within the time.
  std::string readFor(std::chrono::milliseconds time);
  // Sends a command and reads as many bytes as the expected answer has.
  std::string ask(std::string_view command, std::string_view expected) {
    send(command);
    return read(expected.size());
  }

 private:
  int fd_ = -1;
};

// A script in a temporary file, removed with this.
struct ScriptFile {
  explicit ScriptFile(const std::string& text);
  ~ScriptFile();
  std::string path;
};

}  // namespace fw::phonesim::test
