#pragma once
// The HTTP client of the Linux program: one GET on a QTcpSocket, waited for
// in a nested event loop that holds back user input, so the window takes no
// clicks or keys until the answer is in (they are handled afterwards) while
// timers, the serial port and repaints go on.
//
// The answer is read in this thread by the core's HttpExchange, which caps
// the head and the body; at a cap, at the end, or at the time-out the
// connection is closed at once. (QNetworkAccessManager reads a head whole,
// without bound, in a thread of its own that an abort does not stop.)
// Redirects are never followed, no proxy is used, cookies are kept for the
// run. Only a 2xx status gives a body; anything else, a failure or the
// time-out gives an empty answer and a log line through the reporter.
#include <QtGlobal>
#include <string>

#include "platform/Http.h"
#include "platform/HttpCookies.h"
#include "platform/HttpResponseReader.h"
#include "platform/ServiceReporter.h"

namespace fw::qt {

class QtHttp : public Http {
 public:
  static constexpr const char* kService = "HTTP";
  static constexpr auto kMaxBodyBytes = static_cast<qsizetype>(HttpResponseReader::kMaxBodyBytes);
  // For a request that names no time-out of its own.
  static constexpr int kDefaultTimeoutMs = 5000;

  // `reporter` hears of every failed request; it must outlive the adapter.
  explicit QtHttp(ServiceReporter& reporter);

  std::string get(const HttpRequest& request) override;

 private:
  ServiceReporter& reporter_;
  HttpCookies cookies_;
};

}  // namespace fw::qt
