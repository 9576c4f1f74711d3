#include "HttpCookies.h"

namespace fw {

void HttpCookies::keep(const std::string& host, const std::vector<std::string>& setCookies) {
  auto& kept = byHost_[host];
  for (const std::string& line : setCookies) {
    const std::string pair = line.substr(0, line.find(';'));
    const auto equals = pair.find('=');
    if (equals == std::string::npos || equals == 0 || pair.size() > kMaxBytes) continue;
    const std::string name = pair.substr(0, equals);
    if (kept.size() >= kMaxPerHost && kept.find(name) == kept.end()) continue;
    kept[name] = pair.substr(equals + 1);
  }
  if (kept.empty()) byHost_.erase(host);
}

std::string HttpCookies::headerFor(const std::string& host) const {
  const auto found = byHost_.find(host);
  if (found == byHost_.end()) return {};
  std::string out;
  for (const auto& [name, value] : found->second) {
    if (!out.empty()) out += "; ";
    out += name + "=" + value;
  }
  return out;
}

}  // namespace fw
