#pragma once
// One connection to the sound server, kept between calls and made again when
// it drops. Every call runs the connection's own main loop on the caller's
// thread until its answer is in, bounded by a short limit: the volume timers
// call several times every 50 ms, and a server that hangs must not freeze
// the program.
#include <chrono>
#include <functional>
#include <string>

struct pa_context;
struct pa_mainloop;
struct pa_operation;

namespace fw {
class ServiceReporter;
}

namespace fw::pulse {

class PulseConnection {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Answer { Done, Lost };

  PulseConnection(ServiceReporter& reporter, std::string service, std::chrono::milliseconds callLimit);
  ~PulseConnection();
  PulseConnection(const PulseConnection&) = delete;
  PulseConnection& operator=(const PulseConnection&) = delete;

  // The ready context, connecting when there is none; nullptr when no
  // server can be reached now.
  pa_context* context();
  // Waits for the operation to finish and releases it. Lost when the
  // connection broke or the server gave no answer in time; the connection
  // is then dropped and the next call connects again.
  Answer await(pa_operation* operation);

 private:
  bool connect();
  bool stillConnected();
  void drop(const char* why);
  // `reason` in German, `system` libpulse's own words; either may be empty.
  void connectFailed(const std::string& reason, const std::string& system);
  // False when `done` did not come true within the call limit.
  bool runUntil(const std::function<bool()>& done);

  ServiceReporter& reporter_;
  const std::string service_;
  const std::chrono::milliseconds callLimit_;
  pa_mainloop* loop_;
  pa_context* context_ = nullptr;
  // After a failed attempt the server is not asked again before this time,
  // so that a missing or hung server costs one limit per second at most.
  Clock::time_point nextAttempt_{};
  // Whether a server was there or was told missing: a server that is gone
  // after it once answered is a failure of the calls, which the lost
  // connection has told, and no missing service.
  bool presenceTold_ = false;
};

}  // namespace fw::pulse
