#pragma once
// The HTTP client of the Windows program: one GET at a time, done on a
// worker thread while the calling thread waits in a message loop of its own
// that goes on with timers, posted work, sent messages and repaints but
// holds back user input, so the window takes no clicks or keys until the
// answer is in (they are handled afterwards). The worker never touches the
// core: its outcome is handed back to the waiting thread through an event.
//
// The worker speaks HTTP on a Winsock socket that never blocks, every wait
// bounded by the time-out, and the core's HttpExchange reads the answer
// within its caps on the head and the body; at a cap, at the end or at the
// time-out the worker closes the connection and ends. (WinHTTP reads a head
// whole inside one call: wine's reads any head without bound and holds the
// connection past any time-out.) Redirects are never followed, no proxy is
// used, cookies are kept for the run. Only a 2xx status gives a body;
// anything else, a failure or the time-out gives an empty answer and a log
// line through the reporter.
#include <cstddef>
#include <string>

#include "platform/Http.h"
#include "platform/HttpCookies.h"
#include "platform/HttpResponseReader.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class WinHttp : public Http {
 public:
  static constexpr const char* kService = "HTTP";
  static constexpr std::size_t kMaxBodyBytes = HttpResponseReader::kMaxBodyBytes;
  // For a request that names no time-out of its own.
  static constexpr int kDefaultTimeoutMs = 5000;

  // `reporter` must outlive the adapter.
  explicit WinHttp(ServiceReporter& reporter);

  std::string get(const HttpRequest& request) override;

 private:
  ServiceReporter& reporter_;
  HttpCookies cookies_;
};

}  // namespace fw::windows
