#include "CloseSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace fw::desktop {

namespace {

// The self-pipe: the handler only writes a byte, which wakes the event loop.
int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void onSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(pipeFds[1], &byte, 1);
}

void setHandler(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : kSignals) sigaction(s, &action, nullptr);
}

}  // namespace

CloseSignals::CloseSignals(std::function<void()> onClose) : onClose_(std::move(onClose)) {
  if (pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, &CloseSignals::drain);
  setHandler(onSignal);
}

CloseSignals::~CloseSignals() {
  setHandler(SIG_DFL);
  for (int& fd : pipeFds) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

// Several signals before the loop looked are one request.
void CloseSignals::drain() {
  char bytes[64];
  while (read(pipeFds[0], bytes, sizeof bytes) > 0) {
  }
  onClose_();
}

}  // namespace fw::desktop
