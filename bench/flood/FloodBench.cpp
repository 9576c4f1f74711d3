// bench_flood: the desktop program under a flood of key lines. It starts an
// Xvfb and fernwink on it, plays the phone on the master side of a pty (the
// handshake's OK, then "+CKEV: 1,1\r\n+CKEV: 1,0\r\n" pairs as fast as the
// line takes them) and counts the key events that reach the X server
// (RECORD). It reports lines per second, the program's CPU time per line
// (every thread's, from /proc) and its peak resident memory.
//
// In the same run, round by round in turns with fernwink, the same flood
// on a pty of its own goes to the C reference (bench/reference: a blocking
// read, one XTestFakeKeyEvent, XFlush), the least a program can cost.
//
//   bench_flood [pairs] [rounds]      (default 20000, 1 round)
//
// FERNWINK_BENCH_PROGRAM names another fernwink to flood (an older build,
// to compare before and after in turns of whole runs).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchPhone.h"
#include "ChildProcess.h"
#include "KeyEventClock.h"
#include "ProcessCpu.h"
#include "XvfbServer.h"

namespace {

using fw::bench::cpuNs;
using fw::bench::monotonicNs;

struct Flood {
  long linesSent = 0;
  long eventsSeen = 0;
  double seconds = 0;
};

// Writes the pairs while reading the events back; done when every line's
// key event came, or when none came for 10 s. `onlyFlushes`: the program
// leaves its last events in the server (the C reference).
Flood flood(int master, int pairs, fw::bench::KeyEventClock& events, bool onlyFlushes) {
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
    const bool allWritten = outbox.empty() && pairsLeft == 0;
    bool came = false;
    while (events.next(event, allWritten ? 20 : 0)) {
      ++result.eventsSeen;
      lastEvent = monotonicNs();
      came = true;
    }
    // Such a program's last events wait in the server for output to any
    // client; fernwink's keys see to it themselves.
    if (onlyFlushes && allWritten && !came) events.pushOutWhatTheServerHolds();
    if (monotonicNs() - lastEvent > 10'000'000'000) break;
  }
  result.seconds = static_cast<double>(lastEvent - start) / 1e9;
  return result;
}

// One flood into the program behind `master`; its figures printed. True
// when every key event came.
bool floodAndTell(const char* who, int master, pid_t pid, int pairs, fw::bench::KeyEventClock& events,
                  bool onlyFlushes) {
  const std::int64_t cpuBefore = cpuNs(pid);
  const Flood result = flood(master, pairs, events, onlyFlushes);
  const double cpuUs = static_cast<double>(cpuNs(pid) - cpuBefore) / 1000.0;
  const long lines = 2L * pairs;
  std::printf("%-12s key lines %ld, key events seen %ld, in %.2f s, %.0f lines a second, CPU per line %.1f us (%.2f s)\n",
              who, lines, result.eventsSeen, result.seconds, static_cast<double>(result.eventsSeen) / result.seconds,
              cpuUs / static_cast<double>(lines), cpuUs / 1e6);
  return result.eventsSeen == lines;
}

}  // namespace

int main(int argc, char** argv) {
  const int pairs = argc > 1 ? std::atoi(argv[1]) : 20000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
  fw::test::XvfbServer xvfb;
  if (!xvfb.start()) return std::fprintf(stderr, "%s\n", xvfb.error().c_str()), 1;
  fw::bench::Phone phone = fw::bench::openPhone();
  fw::bench::Phone referencePhone = fw::bench::openPhone();
  char folder[] = "/tmp/fernwink-flood-XXXXXX";
  if (phone.master < 0 || referencePhone.master < 0 || !mkdtemp(folder)) return std::perror("pty"), 1;
  if (!fw::bench::writeProgramFolder(folder, phone.device)) return std::fputs("no KeyMap\n", stderr), 1;
  fw::bench::KeyEventClock events;
  if (!events.start()) return std::fputs("no observer\n", stderr), 1;
  setenv("FERNWINK_HOME", folder, 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  // Its log lines go to a file, as from a desktop session's journal.
  const int log = open((std::string(folder) + "/fernwink.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const char* other = std::getenv("FERNWINK_BENCH_PROGRAM");
  const pid_t program = fw::test::spawn({other ? other : FERNWINK_PROGRAM}, fw::test::Streams{-1, -1, log});
  close(log);
  const pid_t reference = fw::test::spawn({FERNWINK_C_REFERENCE, referencePhone.device}, fw::test::Streams{});
  int status = 1;
  if (fw::bench::awaitCommand(phone.master, "AT+CMER=3,1,0,0,0\r") && fw::bench::writeAll(phone.master, "\r\nOK\r\n")) {
    usleep(500'000);
    status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
      if (!floodAndTell("fernwink", phone.master, program, pairs, events, false)) status = 1;
      if (!floodAndTell("C reference", referencePhone.master, reference, pairs, events, true)) status = 1;
    }
    std::printf("fernwink's peak resident memory %.1f MiB\n", fw::bench::peakMiB(program));
  } else {
    std::fputs("the program did not ask for key reporting\n", stderr);
  }
  kill(program, SIGKILL);
  fw::test::waitFor(program);
  if (reference > 0) kill(reference, SIGKILL), fw::test::waitFor(reference);
  std::filesystem::remove_all(folder);
  return status;
}
