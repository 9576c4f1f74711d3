#include "HttpResponseReader.h"

#include <algorithm>
#include <cctype>

#include "text/Windows1252Literal.h"

namespace fw {
namespace {

// A chunk-size line holds a hex number and perhaps extensions: far less.
constexpr std::size_t kMaxChunkLineBytes = 1024;

std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool allDigits(std::string_view text) {
  return !text.empty() && text.size() <= 18 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "HTTP/1.1 200 OK": the status, or 0 for a line that is no status line.
int statusOf(std::string_view line) {
  if (line.substr(0, 5) != "HTTP/") return 0;
  const auto blank = line.find(' ');
  if (blank == std::string_view::npos || line.size() < blank + 4) return 0;
  const std::string_view code = line.substr(blank + 1, 3);
  if (!allDigits(code) || (line.size() > blank + 4 && line[blank + 4] != ' ')) return 0;
  const int status = std::stoi(std::string(code));
  return status >= 100 ? status : 0;
}

}  // namespace

HttpResponseReader::State HttpResponseReader::take(std::string_view bytes) {
  if (!bytes.empty()) received_ = true;
  while (!bytes.empty() && !ended()) {
    const std::size_t used = state_ == State::Head ? takeHead(bytes) : takeBody(bytes);
    bytes.remove_prefix(used);
  }
  return state_;
}

HttpResponseReader::State HttpResponseReader::closed() {
  if (ended()) return state_;
  if (state_ == State::Body && framing_ == Framing::UntilClose)
    state_ = State::Done;
  else if (!received_)
    fail("Verbindung ohne Antwort geschlossen");
  else
    fail(state_ == State::Head ? "Verbindung mitten im Kopf der Antwort geschlossen" : "Verbindung mitten im Inhalt der Antwort geschlossen");
  return state_;
}

std::size_t HttpResponseReader::takeHead(std::string_view bytes) {
  const auto end = bytes.find('\n');
  const std::size_t used = end == std::string_view::npos ? bytes.size() : end + 1;
  headBytes_ += used;
  if (headBytes_ > kMaxHeadBytes) {
    fail("Kopf der Antwort länger als "_cp1252 + std::to_string(kMaxHeadBytes) + " Bytes");
    return used;
  }
  line_.append(bytes.substr(0, used));
  if (end == std::string_view::npos) return used;
  std::string line = std::move(line_);
  line_.clear();
  line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  headLine(std::move(line));
  return used;
}

void HttpResponseReader::headLine(std::string line) {
  if (line.empty()) {
    // Blank lines before a status line are left over from an earlier answer.
    if (status_ != 0) headEnd();
    return;
  }
  if (++headLines_ > kMaxHeadLines) {
    fail("Kopf der Antwort mit mehr als " + std::to_string(kMaxHeadLines) + " Zeilen");
    return;
  }
  if (status_ == 0) {
    status_ = statusOf(line);
    if (status_ == 0) fail("keine HTTP-Antwort");
    return;
  }
  const auto colon = line.find(':');
  if (colon == std::string::npos || colon == 0) return;
  fields_.emplace_back(lower(trimmed(std::string_view(line).substr(0, colon))),
                       std::string(trimmed(std::string_view(line).substr(colon + 1))));
}

void HttpResponseReader::headEnd() {
  // An informational answer is followed by the real one, whose head counts
  // toward the same caps.
  if (status_ < 200 && status_ != 101) {
    status_ = 0;
    fields_.clear();
    return;
  }
  // Only a 2xx answer's body is of use; the rest ends with its head.
  if (status_ < 200 || status_ >= 300 || status_ == 204) {
    state_ = State::Done;
    return;
  }
  state_ = State::Body;
  const std::string length = header("content-length");
  if (lower(header("transfer-encoding")).find("chunked") != std::string::npos) {
    framing_ = Framing::Chunked;
  } else if (!length.empty()) {
    if (!allDigits(length)) return fail("ungültige Content-Length "_cp1252 + length.substr(0, 40));
    framing_ = Framing::Length;
    left_ = std::stoull(length);
    if (left_ == 0) state_ = State::Done;
  }
}

std::size_t HttpResponseReader::takeBody(std::string_view bytes) {
  if (framing_ == Framing::Chunked) return takeChunked(bytes);
  std::size_t used = bytes.size();
  if (framing_ == Framing::Length) used = static_cast<std::size_t>(std::min<unsigned long long>(used, left_));
  keep(bytes.substr(0, used));
  if (framing_ == Framing::Length && !ended()) {
    left_ -= used;
    if (left_ == 0) state_ = State::Done;
  }
  return used;
}

// Keeps body bytes up to the cap; one byte past it ends the answer as cut.
void HttpResponseReader::keep(std::string_view bytes) {
  const std::size_t room = kMaxBodyBytes - body_.size();
  body_.append(bytes.substr(0, room));
  if (bytes.size() <= room) return;
  cut_ = true;
  state_ = State::Done;
}

// Gathers one line of the chunk framing; true once it is whole.
bool HttpResponseReader::chunkLine(std::string_view bytes, std::size_t& used, std::string& line) {
  const auto end = bytes.find('\n');
  used = end == std::string_view::npos ? bytes.size() : end + 1;
  line_.append(bytes.substr(0, used));
  if (line_.size() > kMaxChunkLineBytes) {
    fail("Chunk-Zeile länger als "_cp1252 + std::to_string(kMaxChunkLineBytes) + " Bytes");
    return false;
  }
  if (end == std::string_view::npos) return false;
  line = std::move(line_);
  line_.clear();
  line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::size_t HttpResponseReader::takeChunked(std::string_view bytes) {
  std::size_t used = 0;
  std::string line;
  switch (chunk_) {
    case Chunk::Data:
      used = static_cast<std::size_t>(std::min<unsigned long long>(bytes.size(), left_));
      keep(bytes.substr(0, used));
      left_ -= used;
      if (left_ == 0) chunk_ = Chunk::DataEnd;
      return used;
    case Chunk::Size: {
      if (!chunkLine(bytes, used, line)) return used;
      const std::string size(trimmed(line.substr(0, line.find(';'))));
      if (size.empty() || size.size() > 15 || size.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        fail("ungültige Chunk-Größe "_cp1252 + size.substr(0, 40));
        return used;
      }
      left_ = std::stoull(size, nullptr, 16);
      chunk_ = left_ == 0 ? Chunk::Trailer : Chunk::Data;
      return used;
    }
    case Chunk::DataEnd:
      if (!chunkLine(bytes, used, line)) return used;
      if (!line.empty()) fail("kein Zeilenende nach einem Chunk");
      chunk_ = Chunk::Size;
      return used;
    case Chunk::Trailer:
      // Trailer lines are read over and count toward the head's caps.
      if (!chunkLine(bytes, used, line)) return used;
      headBytes_ += line.size() + 2;
      if (line.empty())
        state_ = State::Done;
      else if (headBytes_ > kMaxHeadBytes || ++headLines_ > kMaxHeadLines)
        fail("Nachspann über den Grenzen des Kopfes"_cp1252);
      return used;
  }
  return bytes.size();
}

void HttpResponseReader::fail(std::string why) {
  failure_ = std::move(why);
  state_ = State::Failed;
  line_.clear();
  line_.shrink_to_fit();
}

std::string HttpResponseReader::header(std::string_view name) const {
  const std::string wanted = lower(name);
  for (const auto& [field, value] : fields_)
    if (field == wanted) return value;
  return {};
}

std::vector<std::string> HttpResponseReader::headers(std::string_view name) const {
  const std::string wanted = lower(name);
  std::vector<std::string> out;
  for (const auto& [field, value] : fields_)
    if (field == wanted) out.push_back(value);
  return out;
}

}  // namespace fw
