#pragma once
// The HTTP client on WinHTTP: one GET at a time, done on a worker thread
// while the calling thread waits in a message loop of its own that goes on
// with timers, posted work, sent messages and repaints but holds back user
// input, so the window takes no clicks or keys until the answer is in (they
// are handled afterwards). The worker never touches the core: its outcome
// is handed back to the waiting thread through an event, and a worker that
// outlives its time-out only finishes its own request.
//
// Redirects are never followed (WINHTTP_DISABLE_REDIRECTS), no proxy is
// used, cookies are kept for the run in the one session. Only a 2xx status
// gives a body; anything else, a failure or the time-out gives an empty
// answer and a log line through the reporter.
#include <windows.h>
#include <winhttp.h>

#include <cstddef>
#include <string>

#include "platform/Http.h"

namespace fw {
class ServiceReporter;
}

namespace fw::windows {

class WinHttp : public Http {
 public:
  static constexpr const char* kService = "HTTP";
  // The most of a body that is kept: more is cut off and the transfer
  // stopped, so that no server can fill the memory. A version text is a
  // few bytes; a longer answer stays an answer that is not the version.
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;
  // For a request that names no time-out of its own.
  static constexpr int kDefaultTimeoutMs = 5000;

  // `reporter` must outlive the adapter.
  explicit WinHttp(ServiceReporter& reporter);
  ~WinHttp() override;
  WinHttp(const WinHttp&) = delete;
  WinHttp& operator=(const WinHttp&) = delete;

  std::string get(const HttpRequest& request) override;

 private:
  ServiceReporter& reporter_;
  HINTERNET session_ = nullptr;
};

}  // namespace fw::windows
