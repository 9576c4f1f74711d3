#include "PseudoTerminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace fw::phonesim {

namespace {

[[noreturn]] void failed(const char* call) {
  throw std::runtime_error(std::string(call) + " failed: " + std::strerror(errno));
}

}  // namespace

PseudoTerminal::PseudoTerminal() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0) failed("posix_openpt");
  if (grantpt(master_) != 0 || unlockpt(master_) != 0) {
    close(master_);
    failed("unlockpt");
  }
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) {
    close(master_);
    failed("ptsname_r");
  }
  path_ = name;
  slave_ = open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave_ < 0) {
    close(master_);
    failed("open of the slave device");
  }
  // Raw on the slave: the program's CR must reach the phone as CR, and the
  // phone's CR LF the program unchanged, with nothing echoed back.
  termios raw{};
  if (tcgetattr(slave_, &raw) == 0) {
    cfmakeraw(&raw);
    cfsetspeed(&raw, B115200);
    tcsetattr(slave_, TCSANOW, &raw);
  }
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PseudoTerminal::~PseudoTerminal() {
  if (slave_ >= 0) close(slave_);
  closeMaster();
}

std::size_t PseudoTerminal::unread() const {
  int count = 0;
  if (ioctl(slave_, FIONREAD, &count) != 0 || count < 0) return 0;
  return static_cast<std::size_t>(count);
}

bool PseudoTerminal::send(const std::string& bytes) {
  return write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

std::string PseudoTerminal::readAvailable() {
  std::string out;
  char buffer[512];
  for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

void PseudoTerminal::closeMaster() {
  if (master_ < 0) return;
  close(master_);
  master_ = -1;
}

}  // namespace fw::phonesim
