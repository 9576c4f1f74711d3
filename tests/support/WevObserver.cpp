#include "WevObserver.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <regex>

#include "ChildProcess.h"

namespace fw::test {

namespace {

constexpr int kLimitMs = 10000;

// wev's lines, e.g.
//   [14:     wl_keyboard] key: serial: 7; time: 123; key: 38; state: 1 (pressed)
//   [13:      wl_pointer] button: serial: 9; time: 5; button: 272 (left), state: 0 (released)
//   [13:      wl_pointer] motion: time: 5; x, y: 640.000000, 360.000000
std::string eventOf(const std::string& line) {
  static const std::regex key(R"(wl_keyboard\] key: .*key: (\d+); state: \d+ \((\w+)\))");
  static const std::regex button(R"(wl_pointer\] button: .*button: (\d+) .*state: \d+ \((\w+)\))");
  static const std::regex motion(R"(wl_pointer\] motion: .*x, y: (-?\d+)\.\d+, (-?\d+)\.\d+)");
  std::smatch m;
  if (std::regex_search(line, m, key)) return "key " + m[1].str() + " " + m[2].str();
  if (std::regex_search(line, m, button)) return "button " + m[1].str() + " " + m[2].str();
  if (std::regex_search(line, m, motion)) return "motion " + m[1].str() + " " + m[2].str();
  return "";
}

}  // namespace

bool WevObserver::start() {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  pid_ = spawn({"stdbuf", "-oL", "wev"}, fds[1]);
  close(fds[1]);
  fd_ = fds[0];
  return pid_ > 0 && waitFor("activated");
}

bool WevObserver::nextLine(std::string& line, int timeoutMs) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto end = buffer_.find('\n');
    if (end != std::string::npos) {
      line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      raw_.push_back(line);
      lastReadNs_ = readNs_;
      noteEnter(line);
      return true;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[1024];
    const ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n <= 0) return false;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    readNs_ = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
    buffer_.append(chunk, static_cast<size_t>(n));
  }
}

bool WevObserver::waitFor(const std::string& text) {
  std::string line;
  while (nextLine(line, kLimitMs))
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// wev takes a new keyboard and pointer at each news of the seat's
// capabilities and prints what each of them is sent: only the one that was
// entered last is heard, or events would come twice.
void WevObserver::noteEnter(const std::string& line) {
  static const std::regex enter(R"(^\[(\d+):\s*(wl_keyboard|wl_pointer)\] enter)");
  std::smatch m;
  if (std::regex_search(line, m, enter)) focused_[m[2].str()] = m[1].str();
}

bool WevObserver::fromFocusedDevice(const std::string& line) {
  static const std::regex device(R"(^\[(\d+):\s*(wl_keyboard|wl_pointer)\] (\w+))");
  std::smatch m;
  if (!std::regex_search(line, m, device)) return true;
  const auto it = focused_.find(m[2].str());
  return it != focused_.end() && it->second == m[1].str();
}

bool WevObserver::nextEvent(std::string& event) {
  std::string line;
  while (nextLine(line, kLimitMs)) {
    if (!fromFocusedDevice(line)) continue;
    event = eventOf(line);
    if (!event.empty()) return true;
  }
  return false;
}

std::vector<std::string> WevObserver::eventsBefore(const std::string& marker) {
  std::vector<std::string> events;
  std::string event;
  while (nextEvent(event) && event != marker) events.push_back(event);
  return events;
}

std::vector<std::string> WevObserver::take(std::size_t count) {
  std::vector<std::string> events;
  std::string event;
  while (events.size() < count && nextEvent(event)) events.push_back(event);
  return events;
}

bool WevObserver::sawRaw(const std::string& text) const {
  for (const auto& line : raw_)
    if (line.find(text) != std::string::npos) return true;
  return false;
}

WevObserver::~WevObserver() {
  stop(pid_);
  if (fd_ >= 0) close(fd_);
}

std::string pressed(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " pressed"; }
std::string released(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " released"; }

}  // namespace fw::test
