/*
 * Runs the real program in a temporary folder that holds its configuration, KeyMaps and log. The
 * log is the main way to follow it: logCount() rereads the file, waitForLog() polls that count,
 * and phoneKeys() uses both to wait until the keys are dealt with. makeFolder() has to come first,
 * since the other paths are built on `folder`.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"

namespace fw::e2e {

namespace {
using Clock = std::chrono::steady_clock;
}  // namespace

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void ProgramRun::makeFolder() {
  char name[] = "/tmp/fernwink-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  folder = name;
  const std::vector<std::string> lines = {
      "autostartfalse", phonePath(),     "autoconnecttrue", "autolastkmtrue", "stopsound2000",
      "stopsplash2000", "nodisconfalse", "autotrenntrue",   "noshfalse",      "e2e"};
  std::string config;
  for (const auto& line : lines) config += line + "\r\n";
  writeText(folder + "/config.ini", config);
}

void ProgramRun::buildKeyMap(const std::string& text, const std::string& kmap) const {
  writeText(kmap + ".txt", text);
  ASSERT_EQ(test::waitFor(test::spawn({FERNWINK_KMAP, "build", kmap + ".txt", kmap})), 0) << kmap;
}

// The device may be known before the link exists, so this waits up to 100 times 20 ms, or 2 s, for
// the link to appear.
void ProgramRun::startPhone() {
  phone = std::make_unique<phonesim::test::PhoneSim>(
      std::vector<std::string>{"--verbose", "--stay", "--link", phonePath()});
  ASSERT_FALSE(phone->device().empty()) << phone->err();
  for (int i = 0; i < 100 && !std::filesystem::exists(phonePath()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// O_TRUNC empties the log, so counts begin again at each start under the same log name. The parent
// closes its descriptor once the child has been spawned.
pid_t ProgramRun::startProgram(const std::vector<std::string>& args, const std::string& log) {
  setenv("FERNWINK_HOME", folder.c_str(), 1);
  const int fd = open((folder + "/" + log).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<std::string> argv{FERNWINK_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  const pid_t pid = test::spawn(argv, test::Streams{-1, -1, fd});
  close(fd);
  return pid;
}

// The check for a positive pid matters: kill() with -1 would signal every process it may. The log
// is printed before the folder is removed.
void ProgramRun::TearDown() {
  if (program > 0) {
    kill(program, SIGKILL);
    test::waitFor(program);
  }
  if (phone) phone->terminate();
  if (HasFailure() && !folder.empty())
    std::fprintf(stderr, "program log:\n%s\n", readFile(folder + "/fernwink.log").c_str());
  if (!folder.empty()) std::filesystem::remove_all(folder);
}

// Counts lines, not occurrences: a line holding the text twice adds one.
int ProgramRun::logCount(const std::string& text, const std::string& log) const {
  std::istringstream lines(readFile(folder + "/" + log));
  int count = 0;
  for (std::string line; std::getline(lines, line);)
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

// `count` is the total in the whole log, not the number of new lines.
bool ProgramRun::waitForLog(const std::string& text, int count, int ms, const std::string& log) const {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (logCount(text, log) < count) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

// The count is taken before the input, or a quick answer would be missed: with 5 lines there and
// `keyLines` 2, it waits for 7.
void ProgramRun::phoneKeys(const std::string& script, int keyLines) {
  const int before = logCount("aw-fertig");
  phone->input(script);
  ASSERT_TRUE(waitForLog("aw-fertig", before + keyLines)) << script;
}

}  // namespace fw::e2e
