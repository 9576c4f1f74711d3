#pragma once
// The cookies of the run: each Set-Cookie's name and value, kept per host
// and sent back to that host. Their attributes (path, expiry, domain) are
// not looked at; the one page asked for makes them moot.
#include <map>
#include <string>
#include <vector>

namespace fw {

class HttpCookies {
 public:
  // Far above what a page sets; past them new cookies are not kept.
  static constexpr std::size_t kMaxPerHost = 50;
  static constexpr std::size_t kMaxBytes = 4096;

  void keep(const std::string& host, const std::vector<std::string>& setCookies);
  // "a=1; b=2", or "" when the host set none.
  std::string headerFor(const std::string& host) const;

 private:
  std::map<std::string, std::map<std::string, std::string>> byHost_;
};

}  // namespace fw
