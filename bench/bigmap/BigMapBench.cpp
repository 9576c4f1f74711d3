// bench_bigmap: the desktop program with the largest KeyMap a file holds
// (65535 entries; the key played is bound by the last of them) on an Xvfb
// of its own. From the first key line on, each "+CKEV: 1,1\r\n" /
// "+CKEV: 1,0\r\n" line written on a pty's master is timed to its key event
// at a RECORD observer; a line whose event never comes is a lost line. The
// lines go out at a phone's pace, without waiting for the events.
//
// Several programs (a build before a change and one after it) run in the
// same run, one after the other, round by round (A, B, A, B ...), each
// started afresh with the same KeyMap, so that the first keys after the
// KeyMap is shown are measured every time.
//
//   bench_bigmap [presses] [rounds] [program ...]   (default 300 3, this build's)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchPhone.h"
#include "ChildProcess.h"
#include "KeyEventClock.h"
#include "XvfbServer.h"

namespace {

using fw::bench::KeyEvent;
using fw::bench::monotonicNs;

constexpr std::size_t kEntries = 65535;

// Every entry but the last is bound to another key than the one played.
bool writeBigKeyMap(const std::string& folder) {
  std::string text;
  for (std::size_t i = 0; i + 1 < kEntries; ++i)
    text += "\"  " + std::to_string(i % 90 + 10) + "\" \"/ A: Taste: 66 - B / Shift \"\n";
  text += "\"  1\" \"/ A: Taste: 65 - A \"\n";
  fw::bench::writeFile(folder + "/keymap.txt", text);
  return fw::test::waitFor(fw::test::spawn(
             {FERNWINK_KMAP, "build", folder + "/keymap.txt", folder + "/lastkm.kmap"})) == 0;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

struct Run {
  std::vector<double> micros;  // the lines that came, in order
  int lost = 0;
  bool linked = false;
};

// The phone does not wait for the program: its lines go out at a thumb's
// pace, whether the events of the earlier ones came or not.
std::vector<std::int64_t> playLines(int master, int presses) {
  std::vector<std::int64_t> written;
  std::mt19937 random(1);
  std::uniform_int_distribution<int> gapMs(5, 15);
  for (int i = 0; i < presses; ++i)
    for (const bool press : {true, false}) {
      written.push_back(monotonicNs());
      fw::bench::writeAll(master, press ? "+CKEV: 1,1\r\n" : "+CKEV: 1,0\r\n");
      std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
    }
  return written;
}

// Each line is matched with the first event of its kind that came after
// it was written and after the event of the line before it of that kind.
void matchEvents(const std::vector<std::int64_t>& written, const std::vector<KeyEvent>& seen, Run& run) {
  std::size_t next[2] = {0, 0};  // per kind (release, press): the first event not yet matched
  for (std::size_t i = 0; i < written.size(); ++i) {
    const bool press = i % 2 == 0;
    std::size_t& j = next[press];
    while (j < seen.size() && (seen[j].press != press || seen[j].arrivedNs < written[i])) ++j;
    if (j == seen.size()) {
      ++run.lost;
      continue;
    }
    run.micros.push_back(static_cast<double>(seen[j].arrivedNs - written[i]) / 1000.0);
    ++j;
  }
}

Run runOnce(const std::string& programPath, const std::string& folder, int presses,
            fw::bench::KeyEventClock& events) {
  Run run;
  fw::bench::Phone phone = fw::bench::openPhone();
  if (phone.master < 0 || !fw::bench::writeProgramFolder(folder, phone.device) || !writeBigKeyMap(folder)) return run;
  setenv("FERNWINK_HOME", folder.c_str(), 1);
  const int log = open((folder + "/fernwink.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  const pid_t program = fw::test::spawn({programPath}, fw::test::Streams{-1, -1, log});
  close(log);
  run.linked = fw::bench::awaitCommand(phone.master, "AT+CMER=3,1,0,0,0\r") &&
               fw::bench::writeAll(phone.master, "\r\nOK\r\n");
  if (run.linked) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::vector<std::int64_t> written;
    std::thread phoneThumb([&] { written = playLines(phone.master, presses); });
    std::vector<KeyEvent> seen;
    KeyEvent event;
    // Until no event has come for 2 s.
    while (events.next(event, 2000)) seen.push_back(event);
    phoneThumb.join();
    matchEvents(written, seen, run);
  }
  kill(program, SIGKILL);
  fw::test::waitFor(program);
  close(phone.master);
  close(phone.slave);
  return run;
}

void print(const std::string& who, int round, const Run& run) {
  std::printf("%-2d %s\n   lines %zu seen, %d lost; first four", round, who.c_str(), run.micros.size(), run.lost);
  for (std::size_t i = 0; i < 4 && i < run.micros.size(); ++i) std::printf(" %.0f", run.micros[i]);
  const auto slowest = std::max_element(run.micros.begin(), run.micros.end());
  std::printf(" us; median %.0f us, p99 %.0f us, max %.0f us (line %td)\n", percentile(run.micros, 0.5),
              percentile(run.micros, 0.99), percentile(run.micros, 1.0), slowest - run.micros.begin() + 1);
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 300;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 3;
  std::vector<std::string> programs(argv + std::min(argc, 3), argv + argc);
  if (programs.empty()) programs.push_back(FERNWINK_PROGRAM);
  fw::test::XvfbServer xvfb;
  if (!xvfb.start()) return std::fprintf(stderr, "%s\n", xvfb.error().c_str()), 1;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/fernwink-bigmap-XXXXXX";
  if (!mkdtemp(pattern.data())) return std::perror("mkdtemp"), 1;
  const std::string folder = pattern;
  fw::bench::KeyEventClock events;
  if (!events.start()) return std::fputs("no observer\n", stderr), 1;
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  std::printf("%zu KeyMap entries, %d presses and releases a run, %d rounds\n", kEntries, presses, rounds);
  int status = 0;
  std::vector<Run> all(programs.size());
  for (int round = 1; round <= rounds; ++round)
    for (std::size_t p = 0; p < programs.size(); ++p) {
      const Run run = runOnce(programs[p], folder, presses, events);
      if (!run.linked) std::fprintf(stderr, "%s did not ask for key reporting\n", programs[p].c_str());
      if (!run.linked || run.lost > 0) status = 1;
      print(programs[p], round, run);
      all[p].micros.insert(all[p].micros.end(), run.micros.begin(), run.micros.end());
      all[p].lost += run.lost;
    }
  std::printf("all rounds:\n");
  for (std::size_t p = 0; p < programs.size(); ++p) print(programs[p], 0, all[p]);
  std::filesystem::remove_all(folder);
  return status;
}
