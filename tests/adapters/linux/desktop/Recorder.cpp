#include "Recorder.h"

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "TempFolder.h"

namespace fw::desktop::test {

namespace {

constexpr auto kPatience = std::chrono::seconds(10);

const char* const kRecorderScript =
    "#!/bin/sh\n"
    "r=\"$FERNWINK_RECORD\"\n"
    "echo $$ > \"$r.pid\"\n"
    "ls /proc/$$/fd > \"$r.fds\"\n"
    "env -0 > \"$r.env\"\n"
    "printf '%s\\0' \"$0\" \"$@\" > \"$r.part\"\n"
    "mv \"$r.part\" \"$r\"\n"
    "n=0\n"
    "while [ ! -e \"$r.release\" ] && [ $n -lt 100 ]; do sleep 0.1; n=$((n+1)); done\n";

template <typename Condition>
bool waitFor(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

// State and parent from /proc/PID/stat; the name before them may hold
// blanks and parentheses, so they are read after its last ')'.
bool isZombieChildOf(const std::string& stat, pid_t parent) {
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(stat.substr(close + 1));
  char state = 0;
  pid_t ppid = 0;
  rest >> state >> ppid;
  return state == 'Z' && ppid == parent;
}

}  // namespace

void installRecorder(const std::string& path) { writeFile(path, kRecorderScript, 0755); }

Recording::Recording(std::string base) : base_(std::move(base)) {
  ::setenv("FERNWINK_RECORD", base_.c_str(), 1);
}

bool Recording::arrived() const {
  return waitFor([this] { return exists(base_); });
}

std::vector<std::string> Recording::arguments() const { return splitAt(readFile(base_), '\0'); }

std::optional<std::string> Recording::variable(const std::string& name) const {
  for (const auto& entry : splitAt(readFile(base_ + ".env"), '\0')) {
    if (entry.starts_with(name + "=")) return entry.substr(name.size() + 1);
  }
  return std::nullopt;
}

pid_t Recording::pid() const { return static_cast<pid_t>(std::atoi(readFile(base_ + ".pid").c_str())); }

std::vector<int> Recording::descriptors() const {
  std::vector<int> fds;
  for (const auto& line : splitAt(readFile(base_ + ".fds"), '\n')) fds.push_back(std::atoi(line.c_str()));
  return fds;
}

void Recording::release() const { writeFile(base_ + ".release", ""); }

bool goneAndReaped(pid_t pid) {
  return waitFor([pid] { return ::kill(pid, 0) != 0 && errno == ESRCH; });
}

std::vector<pid_t> zombieChildren() {
  std::vector<pid_t> zombies;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return zombies;
  while (const dirent* entry = ::readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid > 0 && isZombieChildOf(readFile("/proc/" + std::string(entry->d_name) + "/stat"), ::getpid())) {
      zombies.push_back(pid);
    }
  }
  ::closedir(proc);
  return zombies;
}

bool noZombieChildren() {
  return waitFor([] { return zombieChildren().empty(); });
}

}  // namespace fw::desktop::test
