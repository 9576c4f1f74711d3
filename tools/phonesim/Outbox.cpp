#include "Outbox.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace fw::phonesim {

void Outbox::push(std::string bytes, Clock::time_point notBefore) {
  if (!bytes.empty()) queue_.push_back({std::move(bytes), notBefore});
}

bool Outbox::flush(int fd, Clock::time_point now) {
  while (!queue_.empty() && queue_.front().notBefore <= now) {
    Entry& head = queue_.front();
    const ssize_t n = write(fd, head.bytes.data(), head.bytes.size());
    if (n < 0) {
      if (errno == EAGAIN || errno == EINTR) return true;  // the reader is behind; poll says when to go on
      if (errno == EPIPE || errno == ECONNRESET) return false;
      throw std::runtime_error(std::string("write to the device failed: ") + std::strerror(errno));
    }
    const auto written = static_cast<std::size_t>(n);
    lastWrite_ = now;
    if (log_) log_(std::string_view(head.bytes).substr(0, written));
    if (written < head.bytes.size()) {
      head.bytes.erase(0, written);
      return true;
    }
    queue_.pop_front();
  }
  return true;
}

std::optional<Clock::time_point> Outbox::nextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.front().notBefore;
}

}  // namespace fw::phonesim
