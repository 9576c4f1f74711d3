#pragma once
// The HTTP client: one GET of an address.
#include <string>
#include <utility>
#include <vector>

namespace fw {

struct HttpRequest {
  std::string url;
  // Name and value of each request header, sent in this order.
  std::vector<std::pair<std::string, std::string>> headers;
  // A request that has not completed by then counts as failed.
  int timeoutMs = 0;
};

class Http {
 public:
  virtual ~Http() = default;
  // The response body as received, without any conversion. Empty on every
  // failure: no connection, a time-out, an error status, a redirect (which
  // is never followed).
  virtual std::string get(const HttpRequest& request) = 0;
};

}  // namespace fw
