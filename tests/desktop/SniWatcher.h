#pragma once
// The tray of a Wayland desktop as its panel offers it: a StatusNotifier
// watcher with a host, on the session bus of the test's environment
// (sni_watcher.py in another process), that notes the icons registered.
#include <sys/types.h>

#include <string>

namespace fw::test {

class SniWatcher {
 public:
  SniWatcher();
  ~SniWatcher();
  SniWatcher(const SniWatcher&) = delete;
  SniWatcher& operator=(const SniWatcher&) = delete;

  // Whether it owns the watcher's name.
  bool ready() const { return ready_; }
  // Waits until an icon has been registered; false after a limit.
  bool waitForItem();

 private:
  bool waitForLine(const std::string& start, int ms);

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
  bool ready_ = false;
};

}  // namespace fw::test
