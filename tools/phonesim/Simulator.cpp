#include "Simulator.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "Bytes.h"

namespace fw::phonesim {

namespace {

using namespace std::chrono_literals;

// How long the end of a script waits for the program to read what was sent:
// the line hangs up, and drops what is unread, when the phone goes. Bytes
// written to the master reach the slave's queue a moment later, so an empty
// queue counts only once the last write has settled.
constexpr auto kDrainLimit = 2000ms;
constexpr auto kDrainSettle = 200ms;
constexpr auto kDrainPoll = 20ms;
constexpr char kCtrlD = '\x04';

int toMs(Clock::duration d) {
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(d).count();
  return static_cast<int>(std::clamp<long long>(ms, 0, 60'000));
}

}  // namespace

Simulator::Simulator(PhoneLine& device, Phone& phone, StopSignals& signals, SimulatorSettings settings)
    : device_(device),
      phone_(phone),
      signals_(signals),
      settings_(settings),
      outbox_([this](std::string_view sent) { log("sent", sent); }),
      keypad_(settings_.holdKeys) {
  inputOver_ = settings_.input == KeyInput::None;
  player_.setKeyForm(phone_.keyForm());
}

void Simulator::log(std::string_view what, std::string_view bytes) const {
  if (settings_.verbose) std::cerr << "fernwink-phonesim: " << what << " \"" << printable(bytes) << "\"" << std::endl;
}

void Simulator::send(std::string bytes, Clock::time_point notBefore) { outbox_.push(std::move(bytes), notBefore); }

int Simulator::run() {
  try {
    while (!quit_) {
      const auto now = Clock::now();
      step(now);
      if (quit_) break;
      if (pollOnce(now) < 0 && errno != EINTR) throw std::runtime_error(std::string("poll failed: ") + std::strerror(errno));
    }
    letGoAtEnd();
  } catch (const std::runtime_error& e) {
    std::cerr << "fernwink-phonesim: " << e.what() << std::endl;
    return 1;
  }
  return status_;
}

// A key left down would go on repeating in the program after the phone is
// gone; its release goes out while the line is still there.
void Simulator::letGoAtEnd() {
  if (hungUp_ || !keypad_.held()) return;
  if (keysAllowed()) sendEdges({{*keypad_.held(), false}});
  keypad_.letGo();
  outbox_.flush(device_.fd(), Clock::now());
}

bool Simulator::scriptDone() const { return inputOver_ && player_.finished() && outbox_.empty(); }

void Simulator::step(Clock::time_point now) {
  player_.play(now, keysAllowed(), [&](std::string bytes) { send(std::move(bytes), now); });
  if (!outbox_.flush(device_.fd(), now)) {
    hungUp_ = quit_ = true;
    return;
  }
  if (settings_.input == KeyInput::Keyboard || settings_.stay || !scriptDone()) return;
  if (!drainEnd_) drainEnd_ = now + kDrainLimit;
  const bool settled = !outbox_.lastWrite() || now >= *outbox_.lastWrite() + kDrainSettle;
  if ((settled && device_.unread() == 0) || now >= *drainEnd_) quit_ = true;
}

int Simulator::timeoutMs(Clock::time_point now) const {
  std::optional<Clock::time_point> next = outbox_.nextDue();
  if (const auto deadline = player_.nextDeadline(); deadline && (!next || *deadline < *next)) next = deadline;
  if (drainEnd_) next = std::min(next.value_or(now + kDrainPoll), now + kDrainPoll);
  return next ? toMs(*next - now) : -1;
}

int Simulator::pollOnce(Clock::time_point now) {
  pollfd fds[3] = {{signals_.fd(), POLLIN, 0}, {device_.fd(), POLLIN, 0}, {-1, POLLIN, 0}};
  // Only a write that is due waits for the line to take more.
  if (outbox_.nextDue() && *outbox_.nextDue() <= now) fds[1].events |= POLLOUT;
  if (!inputOver_) fds[2].fd = settings_.inputFd;
  const int ready = poll(fds, 3, (fds[1].events & POLLOUT) ? toMs(50ms) : timeoutMs(now));
  if (ready <= 0) return ready;
  if (fds[0].revents & POLLIN) {
    if (signals_.take() != 0) quit_ = true;
    return ready;
  }
  if (fds[1].revents & (POLLIN | POLLHUP)) readDevice(Clock::now());
  if (fds[2].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) readInput();
  return ready;
}

void Simulator::readDevice(Clock::time_point now) {
  char buffer[512];
  const ssize_t n = read(device_.fd(), buffer, sizeof buffer);
  if (n < 0) {
    if (errno == EAGAIN || errno == EINTR) return;
    if (errno == ECONNRESET) {
      hungUp_ = quit_ = true;
      return;
    }
    throw std::runtime_error(std::string("read from the device failed: ") + std::strerror(errno));
  }
  // Only a socket ends: the program closed it, or its link went.
  if (n == 0) {
    hungUp_ = quit_ = true;
    return;
  }
  const std::string_view received(buffer, static_cast<std::size_t>(n));
  log("received", received);
  for (auto& write : phone_.receive(received)) send(std::move(write.bytes), now + write.delay);
  noteReporting();
}

// The user at the keyboard sees when typing starts and stops to count.
void Simulator::noteReporting() {
  if (settings_.input != KeyInput::Keyboard || phone_.reportingOn() == reportingShown_) return;
  reportingShown_ = phone_.reportingOn();
  if (reportingShown_) {
    std::cerr << "fernwink-phonesim: key reporting on: the keys typed here are sent" << std::endl;
    return;
  }
  std::cerr << "fernwink-phonesim: key reporting off: the keys typed here are not sent" << std::endl;
  if (settings_.always) return;
  if (const auto key = keypad_.letGo())
    std::cerr << "fernwink-phonesim: " << *key << " is no longer held (no release is sent now)" << std::endl;
}

void Simulator::readInput() {
  char buffer[512];
  const ssize_t n = read(settings_.inputFd, buffer, sizeof buffer);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return;
  if (n <= 0) {
    if (settings_.input == KeyInput::ScriptStream && !partialLine_.empty()) streamLine(partialLine_);
    inputOver_ = true;
    if (settings_.input == KeyInput::Keyboard) quit_ = true;
    return;
  }
  const std::string_view bytes(buffer, static_cast<std::size_t>(n));
  if (settings_.input == KeyInput::ScriptStream) {
    streamed(bytes);
    return;
  }
  for (const char c : bytes) {
    if (quit_) break;
    typed(c);
  }
}

void Simulator::typed(char c) {
  if (c == 'q' || c == kCtrlD) {
    quit_ = true;
    return;
  }
  // Keys are the visible characters; a blank only lets a held key go.
  if (c < ' ' || c > '~' || (c == ' ' && !keypad_.held())) return;
  if (!keysAllowed()) {
    std::cerr << "fernwink-phonesim: key reporting is off; " << c << " not sent" << std::endl;
    return;
  }
  sendEdges(keypad_.typed(c));
}

// Each edge's line, and on the terminal what went out: a tap, a key now
// held down, a key let go.
void Simulator::sendEdges(const std::vector<KeyEdge>& edges) {
  const auto now = Clock::now();
  const auto sent = [&](const KeyEdge& edge) {
    std::string line = phone_.keyLine(Key{std::string(1, edge.key), false}, edge.pressed);
    send(line, now);
    return line.substr(0, line.find_last_not_of("\r\n") + 1);
  };
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const KeyEdge& edge = edges[i];
    const bool tap = edge.pressed && i + 1 < edges.size() && edges[i + 1].key == edge.key;
    std::cerr << "fernwink-phonesim: " << edge.key;
    if (tap) {
      std::cerr << " pressed and released: " << sent(edge);
      std::cerr << "  " << sent(edges[++i]) << std::endl;
    } else if (edge.pressed) {
      std::cerr << " held down: " << sent(edge) << " (the next key typed lets it go)" << std::endl;
    } else {
      std::cerr << " let go: " << sent(edge) << std::endl;
    }
  }
}

void Simulator::streamed(std::string_view bytes) {
  partialLine_.append(bytes);
  std::size_t end;
  while (!quit_ && (end = partialLine_.find('\n')) != std::string::npos) {
    const std::string line = partialLine_.substr(0, end);
    partialLine_.erase(0, end + 1);
    streamLine(line);
  }
}

void Simulator::streamLine(std::string_view line) {
  try {
    player_.add(parseScriptLine(line, ++lineNumber_));
  } catch (const ScriptError& e) {
    std::cerr << "fernwink-phonesim: stdin:" << e.line << ": " << e.what() << std::endl;
    status_ = 2;
    quit_ = true;
  }
}

}  // namespace fw::phonesim
