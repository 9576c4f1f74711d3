#pragma once
// One GET from its address to its outcome, everything but the socket: the
// HTTP clients of the desktop programs connect, send requestText(), hand
// every byte received to take() until ended(), and report the end of the
// connection or its failure. Both clients thus keep the same caps, follow
// no redirect and tell a failure in the same words.
#include <string>
#include <string_view>

#include "Http.h"
#include "HttpCookies.h"
#include "HttpResponseReader.h"

namespace fw {

class ServiceReporter;

class HttpExchange {
 public:
  // The address must be "http://host[:port][/path]"; a host in brackets is
  // an IPv6 address. Anything else fails the exchange at once.
  HttpExchange(const HttpRequest& request, const HttpCookies& cookies);

  bool ended() const { return !failure_.empty() || reader_.ended(); }
  // Where to connect: the host without brackets.
  const std::string& host() const { return host_; }
  int port() const { return port_; }
  const std::string& requestText() const { return requestText_; }

  void take(std::string_view bytes) { reader_.take(bytes); }
  void closed() { reader_.closed(); }
  // The connection failed; no later bytes count.
  void failed(std::string why);
  // The time-out passed before the end.
  void timedOut(int timeoutMs);

  // The body when it is the answer, else "": every failure and a cut body
  // told through `reporter`, the cookies of a complete head kept.
  std::string finish(ServiceReporter& reporter, std::string_view service, HttpCookies& cookies);

 private:
  std::string url_;
  std::string host_;
  std::string hostField_;
  int port_ = 80;
  std::string requestText_;
  std::string failure_;
  HttpResponseReader reader_;
};

}  // namespace fw
