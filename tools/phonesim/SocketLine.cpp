#include "SocketLine.h"

#include <fcntl.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "StopSignals.h"

namespace fw::phonesim {
namespace {

[[noreturn]] void failed(const std::string& what) {
  throw std::runtime_error(what + " failed: " + std::strerror(errno));
}

}  // namespace

SocketLine::SocketLine(std::string path) : path_(std::move(path)) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path_.empty() || path_.size() >= sizeof address.sun_path) throw std::runtime_error("bad socket path: " + path_);
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  struct stat status {};
  if (::lstat(path_.c_str(), &status) == 0 && S_ISSOCK(status.st_mode)) ::unlink(path_.c_str());
  listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener_ < 0) failed("socket");
  if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(listener_);
    failed("bind to " + path_);
  }
  if (::listen(listener_, 1) != 0) failed("listen");
}

SocketLine::~SocketLine() {
  hangUp();
  ::close(listener_);
  ::unlink(path_.c_str());
}

bool SocketLine::accept(StopSignals& signals) {
  hangUp();
  for (;;) {
    pollfd fds[2] = {{signals.fd(), POLLIN, 0}, {listener_, POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      failed("poll");
    }
    if ((fds[0].revents & POLLIN) && signals.take() != 0) return false;
    if (!(fds[1].revents & POLLIN)) continue;
    connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection_ >= 0) return true;
    if (errno != EINTR && errno != EAGAIN && errno != ECONNABORTED) failed("accept");
  }
}

void SocketLine::hangUp() {
  if (connection_ < 0) return;
  ::close(connection_);
  connection_ = -1;
}

std::size_t SocketLine::unread() const {
  int count = 0;
  if (connection_ < 0 || ::ioctl(connection_, SIOCOUTQ, &count) != 0 || count < 0) return 0;
  return static_cast<std::size_t>(count);
}

}  // namespace fw::phonesim
