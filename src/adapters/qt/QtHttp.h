#pragma once
// The HTTP client on QNetworkAccessManager: one GET, waited for in a nested
// event loop that holds back user input, so the window takes no clicks or
// keys until the answer is in (they are handled afterwards) while timers,
// the serial port and repaints go on.
//
// Redirects are never followed, no proxy is used, cookies are kept for the
// run. Only a 2xx status gives a body; anything else, a failure or the
// time-out gives an empty answer and a log line through the reporter.
#include <QNetworkAccessManager>
#include <string>

#include "platform/Http.h"
#include "platform/ServiceReporter.h"

namespace fw::qt {

class QtHttp : public Http {
 public:
  static constexpr const char* kService = "HTTP";
  // The most of a body that is kept: more is cut off and the transfer
  // stopped, so that no server can fill the memory. A version text is a
  // few bytes; a longer answer stays an answer that is not the version.
  static constexpr qsizetype kMaxBodyBytes = 64 * 1024;
  // For a request that names no time-out of its own.
  static constexpr int kDefaultTimeoutMs = 5000;

  // `reporter` hears of every failed request; it must outlive the adapter.
  explicit QtHttp(ServiceReporter& reporter);

  std::string get(const HttpRequest& request) override;

 private:
  ServiceReporter& reporter_;
  QNetworkAccessManager manager_;
};

}  // namespace fw::qt
