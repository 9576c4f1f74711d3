#pragma once
// A Wayland client in another process that shows what it is sent: wev, the
// only window on the compositor and so the one with the focus. Its key,
// button and motion events come back as short lines ("key 30 pressed",
// "button 272 released", "motion 640 360"), everything else it printed
// kept for a look.
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace fw::test {

class WevObserver {
 public:
  WevObserver() = default;
  ~WevObserver();
  WevObserver(const WevObserver&) = delete;
  WevObserver& operator=(const WevObserver&) = delete;

  // Starts wev on $WAYLAND_DISPLAY; true once its window has the focus.
  bool start();
  // Waits until a line of wev's own holding `text` comes; false after a
  // generous limit.
  bool waitFor(const std::string& text);
  // The events before the one equal to `event`, which is consumed; stops
  // short (without it) after the limit.
  std::vector<std::string> eventsBefore(const std::string& event);
  // The next `count` events; fewer when they do not come within the limit.
  std::vector<std::string> take(std::size_t count);
  // CLOCK_MONOTONIC, in ns, when the last line taken was read from wev.
  std::int64_t lastReadNs() const { return lastReadNs_; }
  // Whether a raw line up to now holds `text`.
  bool sawRaw(const std::string& text) const;
  // wev's raw lines up to now.
  const std::vector<std::string>& raw() const { return raw_; }

 private:
  bool nextLine(std::string& line, int timeoutMs);
  bool nextEvent(std::string& event);
  void noteEnter(const std::string& line);
  bool fromFocusedDevice(const std::string& line);

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
  std::int64_t readNs_ = 0;
  std::int64_t lastReadNs_ = 0;
  std::vector<std::string> raw_;
  std::map<std::string, std::string> focused_;  // interface, object id
};

// wev's line for an evdev key code, as wev shows it (xkb's code, 8 above).
std::string pressed(unsigned evdevKey);
std::string released(unsigned evdevKey);

}  // namespace fw::test
