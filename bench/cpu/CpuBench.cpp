// bench_cpu: the desktop program's CPU time per key line at a phone's pace.
// It starts an Xvfb and, round after round, each program named in turn
// (A, B, A, B ...: a shared machine's load falls on all of them alike),
// plays the phone on a pty of its own (the handshake's OK, then a press
// and a release of key 1 every `pace` ms, each a key line of its own) and
// counts the CPU the program spent over those lines with `perf stat`
// (task-clock) beside /proc's user and system time.
//
//   bench_cpu [lines] [pace-ms] [rounds] [program ...]
//     (defaults 400, 25, 3, the program of this build)
//
// With FERNWINK_BENCH_RECORD=FILE, `perf record` (DWARF call graphs) profiles the last
// program's lines into FILE beside the count (`perf report -i FILE`).
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchPhone.h"
#include "ChildProcess.h"
#include "XvfbServer.h"

namespace {

// utime + stime of a process, in seconds.
double procCpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long ticks = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i)
    if (i == 14 || i == 15) ticks += std::stol(field);
  return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The task-clock line of `perf stat -x,`: milliseconds; negative when absent.
double perfTaskClockMs(const std::string& path) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.find(",task-clock") != std::string::npos || line.find(",msec,task-clock") != std::string::npos)
      return std::atof(line.c_str());
  return -1;
}

// Drains what the program sends, so that the pty never fills.
void drain(int master) {
  char chunk[4096];
  while (read(master, chunk, sizeof chunk) > 0) {
  }
}

struct Sample {
  double perfMs = -1;
  double procMs = -1;
};

// One program, one round: a fresh folder, the handshake, then the lines.
bool runOnce(const std::string& program, int lines, int paceMs, const std::string& tmp, Sample& sample) {
  fw::bench::Phone phone = fw::bench::openPhone();
  std::string folder = tmp + "/fernwink-cpu-XXXXXX";
  if (phone.master < 0 || !mkdtemp(folder.data())) return std::perror("pty"), false;
  bool ok = fw::bench::writeProgramFolder(folder, phone.device);
  setenv("FERNWINK_HOME", folder.c_str(), 1);
  const int log = open((folder + "/fernwink.log").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  const pid_t pid = fw::test::spawn({program}, fw::test::Streams{-1, -1, log});
  close(log);
  ok = ok && fw::bench::awaitCommand(phone.master, "AT+CMER=3,1,0,0,0\r") &&
       fw::bench::writeAll(phone.master, "\r\nOK\r\n");
  if (ok) {
    // The start's drawing and loading settle before the count begins.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    drain(phone.master);
    const std::string perfOut = folder + "/perf.txt";
    const pid_t perf = fw::test::spawn(
        {"perf", "stat", "-x,", "-e", "task-clock", "-o", perfOut, "-p", std::to_string(pid)});
    const char* record = std::getenv("FERNWINK_BENCH_RECORD");
    const pid_t recorder =
        record && *record
            ? fw::test::spawn({"perf", "record", "-q", "--call-graph", "dwarf,16384", "-F", "4000", "-o", record,
                               "-p", std::to_string(pid)})
            : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const double procBefore = procCpuSeconds(pid);
    auto next = std::chrono::steady_clock::now();
    for (int i = 0; i < lines && ok; ++i) {
      ok = fw::bench::writeAll(phone.master, i % 2 == 0 ? "+CKEV: 1,1\r\n" : "+CKEV: 1,0\r\n");
      next += std::chrono::milliseconds(paceMs);
      std::this_thread::sleep_until(next);
      drain(phone.master);
    }
    // The last line's deferred work is done well within a pace.
    std::this_thread::sleep_for(std::chrono::milliseconds(paceMs));
    sample.procMs = (procCpuSeconds(pid) - procBefore) * 1e3;
    kill(perf, SIGINT);
    fw::test::waitFor(perf);
    if (recorder > 0) {
      kill(recorder, SIGINT);
      fw::test::waitFor(recorder);
    }
    sample.perfMs = perfTaskClockMs(perfOut);
    if (sample.perfMs < 0) std::fprintf(stderr, "perf stat gave no task-clock (%s)\n", perfOut.c_str());
  } else {
    std::ifstream said(folder + "/fernwink.log");
    std::fprintf(stderr, "%s did not ask for key reporting; its log:\n%s\n", program.c_str(),
                 std::string((std::istreambuf_iterator<char>(said)), std::istreambuf_iterator<char>()).c_str());
  }
  // Ended as the system ends it, so that it lets go of what it holds on the
  // session (its bus names, the tray) before the next one starts.
  kill(pid, SIGTERM);
  if (fw::test::waitFor(pid, 6000) == -2) {
    kill(pid, SIGKILL);
    fw::test::waitFor(pid);
  }
  close(phone.master);
  close(phone.slave);
  std::filesystem::remove_all(folder);
  return ok && sample.perfMs >= 0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 400;
  const int paceMs = argc > 2 ? std::atoi(argv[2]) : 25;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 3;
  std::vector<std::string> programs(argv + std::min(argc, 4), argv + argc);
  if (programs.empty()) programs.push_back(FERNWINK_PROGRAM);
  const char* tmpEnv = std::getenv("TMPDIR");
  const std::string tmp = tmpEnv && *tmpEnv ? tmpEnv : "/tmp";
  fw::test::XvfbServer xvfb;
  if (!xvfb.start()) return std::fprintf(stderr, "%s\n", xvfb.error().c_str()), 1;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  std::printf("%d key lines, one every %d ms, %d rounds\n", lines, paceMs, rounds);
  std::map<std::string, std::vector<double>> perLine;
  int status = 0;
  for (int round = 1; round <= rounds; ++round) {
    for (const std::string& program : programs) {
      // A start that hangs now and then on a loaded machine is tried once more.
      Sample sample;
      if (!runOnce(program, lines, paceMs, tmp, sample) && !runOnce(program, lines, paceMs, tmp, sample)) {
        status = 1;
        continue;
      }
      const double us = sample.perfMs * 1e3 / lines;
      perLine[program].push_back(us);
      std::printf("round %d  %s: CPU per key line %.1f us (perf task-clock %.1f ms, /proc %.0f ms)\n", round,
                  program.c_str(), us, sample.perfMs, sample.procMs);
      std::fflush(stdout);
    }
  }
  for (const std::string& program : programs)
    std::printf("median  %s: CPU per key line %.1f us\n", program.c_str(), median(perLine[program]));
  return status;
}
