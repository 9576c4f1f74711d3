#include "linux/portal/RestoreTokenFile.h"

namespace fw::portal {

namespace {
constexpr unsigned kOwnerOnly = 0600;
// A portal's token is a few dozen bytes; a longer one is none a portal
// handed out.
constexpr std::size_t kMostTokenBytes = 4096;
// The token, its line end and a CR of an editor: a file past 4 KB is
// refused before it is read, as one that is not there.
constexpr std::size_t kMostFileBytes = kMostTokenBytes + 2;

bool plainToken(const std::string& text) {
  if (text.empty() || text.size() > kMostTokenBytes) return false;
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
  std::string text = files_.read(path_, kMostFileBytes, reason).value_or("");
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return plainToken(text) ? text : std::string();
}

bool RestoreTokenFile::save(const std::string& token, std::string& reason) {
  if (path_.empty()) return true;
  return files_.write(path_, token + "\n", reason);
}

}  // namespace fw::portal
