// bench_flood: the desktop program under a flood of key lines. It starts an
// Xvfb and fernwink on it, plays the phone on the master side of a pty (the
// handshake's OK, then "+CKEV: 1,1\r\n+CKEV: 1,0\r\n" pairs as fast as the
// line takes them) and counts the key events that reach the X server
// (RECORD). It reports lines per second, the program's CPU time per line
// (user and system, from /proc) and its peak resident memory.
//
//   bench_flood [pairs]      (default 20000)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BenchPhone.h"
#include "ChildProcess.h"
#include "KeyEventClock.h"
#include "XvfbServer.h"

namespace {

using fw::bench::monotonicNs;

// utime + stime of a process, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// VmHWM: the most resident memory the process has had, in MiB.
double peakMiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

struct Flood {
  long linesSent = 0;
  long eventsSeen = 0;
  double seconds = 0;
};

// Writes the pairs while reading the events back; done when every line's
// key event came, or when none came for 10 s.
Flood flood(int master, int pairs, fw::bench::KeyEventClock& events) {
  const std::string pair = "+CKEV: 1,1\r\n+CKEV: 1,0\r\n";
  std::string outbox;
  outbox.reserve(pair.size() * 256);
  Flood result;
  long pairsLeft = pairs;
  const std::int64_t start = monotonicNs();
  std::int64_t lastEvent = start;
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  while (result.eventsSeen < 2L * pairs) {
    while (outbox.size() < 4096 && pairsLeft > 0) {
      outbox += pair;
      --pairsLeft;
    }
    if (!outbox.empty()) {
      const ssize_t took = write(master, outbox.data(), outbox.size());
      if (took > 0) {
        outbox.erase(0, static_cast<size_t>(took));
        result.linesSent = 2L * (pairs - pairsLeft) - static_cast<long>(outbox.size() / (pair.size() / 2));
      }
    }
    char drain[4096];
    while (read(master, drain, sizeof drain) > 0) {
    }
    fw::bench::KeyEvent event;
    while (events.next(event, outbox.empty() && pairsLeft == 0 ? 100 : 0)) {
      ++result.eventsSeen;
      lastEvent = monotonicNs();
    }
    if (monotonicNs() - lastEvent > 10'000'000'000) break;
  }
  result.seconds = static_cast<double>(lastEvent - start) / 1e9;
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 20000;
  fw::test::XvfbServer xvfb;
  if (!xvfb.start()) return std::fprintf(stderr, "%s\n", xvfb.error().c_str()), 1;
  fw::bench::Phone phone = fw::bench::openPhone();
  char folder[] = "/tmp/fernwink-flood-XXXXXX";
  if (phone.master < 0 || !mkdtemp(folder)) return std::perror("pty"), 1;
  if (!fw::bench::writeProgramFolder(folder, phone.device)) return std::fputs("no KeyMap\n", stderr), 1;
  fw::bench::KeyEventClock events;
  if (!events.start()) return std::fputs("no observer\n", stderr), 1;
  setenv("FERNWINK_HOME", folder, 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  // Its log lines go to a file, as from a desktop session's journal.
  const int log = open((std::string(folder) + "/fernwink.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const pid_t program = fw::test::spawn({FERNWINK_PROGRAM}, fw::test::Streams{-1, -1, log});
  close(log);
  int status = 1;
  if (fw::bench::awaitCommand(phone.master, "AT+CMER=3,1,0,0,0\r") && fw::bench::writeAll(phone.master, "\r\nOK\r\n")) {
    usleep(500'000);
    const double cpuBefore = cpuSeconds(program);
    const Flood result = flood(phone.master, pairs, events);
    const double cpu = cpuSeconds(program) - cpuBefore;
    const long lines = 2L * pairs;
    std::printf("key lines %ld, key events seen %ld, in %.2f s\n", lines, result.eventsSeen, result.seconds);
    std::printf("lines per second %.0f\n", static_cast<double>(result.eventsSeen) / result.seconds);
    std::printf("CPU per line %.1f us (%.2f s in all)\n", cpu * 1e6 / static_cast<double>(lines), cpu);
    std::printf("peak resident memory %.1f MiB\n", peakMiB(program));
    status = result.eventsSeen == lines ? 0 : 1;
  } else {
    std::fputs("the program did not ask for key reporting\n", stderr);
  }
  kill(program, SIGKILL);
  fw::test::waitFor(program);
  std::filesystem::remove_all(folder);
  return status;
}
