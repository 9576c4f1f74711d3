#include "linux/portal/RestoreTokenFile.h"

namespace fw::portal {

namespace {
constexpr unsigned kOwnerOnly = 0600;

bool plainToken(const std::string& text) {
  if (text.empty() || text.size() > 4096) return false;
  for (const unsigned char c : text)
    if (c < 0x21 || c > 0x7E) return false;
  return true;
}
}  // namespace

RestoreTokenFile::RestoreTokenFile(std::string path) : path_(std::move(path)), files_(kOwnerOnly) {}

// A file that was edited by hand into something no portal handed out is
// not passed on.
std::string RestoreTokenFile::load() {
  if (path_.empty()) return {};
  std::string reason;
  std::string text = files_.read(path_, reason).value_or("");
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return plainToken(text) ? text : std::string();
}

bool RestoreTokenFile::save(const std::string& token, std::string& reason) {
  if (path_.empty()) return true;
  return files_.write(path_, token + "\n", reason);
}

}  // namespace fw::portal
