#include "PhoneSim.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace fw::phonesim::test {

namespace {

using Clock = std::chrono::steady_clock;

void makePipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2 failed");
}

// Appends what fd has within the time; false at end of file.
bool readInto(int fd, std::string& text, std::chrono::milliseconds time) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, static_cast<int>(time.count())) <= 0) return true;
  char buffer[4096];
  const ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n <= 0) return false;
  text.append(buffer, static_cast<std::size_t>(n));
  return true;
}

// What is left in a pipe whose writer has gone.
std::string drain(int fd, std::string& text) {
  const auto end = Clock::now() + 1s;
  while (fd >= 0 && Clock::now() < end && readInto(fd, text, 20ms)) {
  }
  return text;
}

}  // namespace

PhoneSim::PhoneSim(const std::vector<std::string>& args, bool keyboard) {
  int in[2], out[2], err[2];
  makePipe(out);
  makePipe(err);
  int childIn = -1;
  if (keyboard) {
    if (openpty(&in_, &keyboardSlave_, nullptr, nullptr, nullptr) != 0) throw std::runtime_error("openpty failed");
    fcntl(in_, F_SETFD, FD_CLOEXEC);
    fcntl(keyboardSlave_, F_SETFD, FD_CLOEXEC);
    childIn = keyboardSlave_;
  } else {
    makePipe(in);
    in_ = in[1];
    childIn = in[0];
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, childIn, 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  std::vector<std::string> argStrings = {PHONESIM_BINARY};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argStrings) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int result = posix_spawn(&pid_, PHONESIM_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (!keyboard) close(childIn);
  close(out[1]);
  close(err[1]);
  out_ = out[0];
  err_ = err[0];
  if (result != 0) {
    pid_ = -1;
    throw std::runtime_error("cannot start " PHONESIM_BINARY);
  }
}

PhoneSim::~PhoneSim() {
  if (running()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  for (const int fd : {in_, out_, err_, keyboardSlave_})
    if (fd >= 0) close(fd);
}

std::string PhoneSim::device() { return firstLine("fernwink-phonesim: device "); }

std::string PhoneSim::socket() { return firstLine("fernwink-phonesim: socket "); }

std::string PhoneSim::firstLine(const std::string& prefix) {
  const auto end = Clock::now() + 3s;
  while (outText_.find('\n') == std::string::npos && Clock::now() < end)
    if (!readInto(out_, outText_, 100ms)) break;
  const auto newline = outText_.find('\n');
  if (newline == std::string::npos || !outText_.starts_with(prefix)) return {};
  return outText_.substr(prefix.size(), newline - prefix.size());
}

void PhoneSim::input(std::string_view bytes) {
  if (::write(in_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write to the phone's stdin");
}

void PhoneSim::closeInput() {
  close(in_);
  in_ = -1;
}

bool PhoneSim::running() {
  if (pid_ < 0 || status_ >= 0) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) != pid_) return true;
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return false;
}

int PhoneSim::finish(std::chrono::milliseconds limit) {
  const auto end = Clock::now() + limit;
  while (running() && Clock::now() < end) {
    // Keep the pipes empty so that a chatty child never blocks on them.
    readInto(out_, outText_, 10ms);
    readInto(err_, errText_, 10ms);
  }
  return running() ? -1 : status_;
}

int PhoneSim::terminate() {
  if (running()) kill(pid_, SIGTERM);
  return finish();
}

std::string PhoneSim::out() { return drain(out_, outText_); }
std::string PhoneSim::err() { return drain(err_, errText_); }

Device::Device(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
      close(fd_);
      fd_ = -1;
    }
    if (fd_ >= 0) fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) | O_NONBLOCK);
    return;
  }
  fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) return;
  termios raw{};
  tcgetattr(fd_, &raw);
  cfmakeraw(&raw);
  tcsetattr(fd_, TCSANOW, &raw);
}

Device::~Device() {
  if (fd_ >= 0) close(fd_);
}

void Device::send(std::string_view bytes) {
  if (::write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
    throw std::runtime_error("cannot write to the device");
}

std::string Device::read(std::size_t size) {
  std::string text;
  const auto end = Clock::now() + 1500ms;
  while (text.size() < size && Clock::now() < end) readInto(fd_, text, 50ms);
  return text;
}

std::string Device::readFor(std::chrono::milliseconds time) {
  std::string text;
  const auto end = Clock::now() + time;
  while (Clock::now() < end) readInto(fd_, text, 20ms);
  return text;
}

ScriptFile::ScriptFile(const std::string& text)
    : path((std::filesystem::temp_directory_path() / "fernwink-phonesim-XXXXXX").string()) {
  const int fd = mkstemp(path.data());
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  std::ofstream(path, std::ios::binary) << text;
}

ScriptFile::~ScriptFile() { std::filesystem::remove(path); }

}  // namespace fw::phonesim::test
