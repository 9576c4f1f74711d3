// bench_latency: how long the desktop program takes from a key line on the
// serial line to the key event at the X server. It starts an Xvfb of its
// own and fernwink on it, plays the phone itself on the master side of a
// pty (the handshake's OK, then whole "+CKEV: 1,1\r\n" / "+CKEV: 1,0\r\n"
// lines), and reads the injected events back through RECORD. The writer and
// the RECORD client stamp with the same CLOCK_MONOTONIC, in one process.
//
//   bench_latency [presses]      (default 1000)
#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "KeyEventClock.h"
#include "XvfbServer.h"

namespace {

using fw::bench::KeyEvent;
using fw::bench::monotonicNs;

constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 10;  // 8N1: start, eight data bits, stop

struct Phone {
  int master = -1;
  int slave = -1;
  std::string device;
};

Phone openPhone() {
  Phone phone;
  char name[256];
  if (openpty(&phone.master, &phone.slave, name, nullptr, nullptr) != 0) return phone;
  termios raw{};
  tcgetattr(phone.slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(phone.slave, TCSANOW, &raw);
  phone.device = name;
  return phone;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// config.ini names the pty, connects at start and loads a KeyMap whose key
// 1 is the A key alone: one X event for each key line.
bool writeProgramFolder(const std::string& folder, const std::string& device) {
  std::string config;
  for (const std::string& line : {std::string("autostartfalse"), device, std::string("autoconnecttrue"),
                                  std::string("autolastkmtrue"), std::string("stopsound2000"),
                                  std::string("stopsplash2000"), std::string("nodisconfalse"),
                                  std::string("autotrenntrue"), std::string("noshfalse"), std::string("bench")})
    config += line + "\r\n";
  writeFile(folder + "/config.ini", config);
  writeFile(folder + "/keymap.txt", "\"  1\" \"/ A: Taste: 65 - A \"\n");
  return fw::test::waitFor(fw::test::spawn(
             {FERNWINK_KMAP, "build", folder + "/keymap.txt", folder + "/lastkm.kmap"})) == 0;
}

// Reads what the program sends until `command` came; false after 10 s.
bool awaitCommand(int master, const std::string& command) {
  std::string seen;
  const std::int64_t deadline = monotonicNs() + 10'000'000'000;
  fcntl(master, F_SETFL, O_NONBLOCK);
  while (seen.find(command) == std::string::npos) {
    if (monotonicNs() > deadline) return false;
    char chunk[256];
    const ssize_t n = read(master, chunk, sizeof chunk);
    if (n > 0)
      seen.append(chunk, static_cast<size_t>(n));
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool writeAll(int fd, const std::string& bytes) {
  return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

// One key line's way to the server, in microseconds; negative when no
// event (or the wrong one) came.
double oneLine(int master, fw::bench::KeyEventClock& events, bool press) {
  const std::string line = press ? "+CKEV: 1,1\r\n" : "+CKEV: 1,0\r\n";
  const std::int64_t written = monotonicNs();
  if (!writeAll(master, line)) return -1;
  KeyEvent event;
  if (!events.next(event, 2000) || event.press != press) return -1;
  return static_cast<double>(event.arrivedNs - written) / 1000.0;
}

double percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  const auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

int measure(int presses, Phone& phone, fw::bench::KeyEventClock& events) {
  std::vector<double> micros;
  std::mt19937 random(1);
  std::uniform_int_distribution<int> gapMs(5, 15);
  for (int i = 0; i < presses; ++i) {
    for (const bool press : {true, false}) {
      const double us = oneLine(phone.master, events, press);
      if (us < 0) return std::fprintf(stderr, "line %d: no key event came\n", i), 1;
      micros.push_back(us);
      // Apart, as a thumb presses them: no two lines in one read.
      std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
    }
  }
  const double wireUs = 12.0 * kBitsPerByte * 1e6 / kBaud;
  std::printf("key lines: %zu (%d presses and releases)\n", micros.size(), presses);
  std::printf("line to X event: median %.0f us, p99 %.0f us, max %.0f us\n", percentile(micros, 0.5),
              percentile(micros, 0.99), percentile(micros, 1.0));
  std::printf("the same 12-byte line on a 115200-baud wire: %.0f us\n", wireUs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 1000;
  fw::test::XvfbServer server;
  if (!server.start()) return std::fprintf(stderr, "%s\n", server.error().c_str()), 1;
  Phone phone = openPhone();
  char folder[] = "/tmp/fernwink-latency-XXXXXX";
  if (phone.master < 0 || !mkdtemp(folder)) return std::perror("pty"), 1;
  if (!writeProgramFolder(folder, phone.device)) return std::fputs("no KeyMap\n", stderr), 1;
  fw::bench::KeyEventClock events;
  if (!events.start()) return std::fputs("no RECORD\n", stderr), 1;
  setenv("FERNWINK_HOME", folder, 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  const pid_t program = fw::test::spawn({FERNWINK_PROGRAM});
  int status = 1;
  if (awaitCommand(phone.master, "AT+CMER=3,1,0,0,0\r") && writeAll(phone.master, "\r\nOK\r\n")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    status = measure(presses, phone, events);
  } else {
    std::fputs("the program did not ask for key reporting\n", stderr);
  }
  kill(program, SIGKILL);
  fw::test::waitFor(program);
  std::filesystem::remove_all(folder);
  return status;
}
