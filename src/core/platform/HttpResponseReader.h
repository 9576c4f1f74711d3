#pragma once
// Reads one HTTP/1.x answer as its bytes arrive, keeping no more of it than
// the caps allow: a server (or anyone on the path of a plain HTTP check)
// that sends a head without end, or informational answers without end, is
// refused at a cap instead of filling the memory.
//
// The caps are far above any real server's: a real head is well under
// 8 KiB in a few dozen lines (servers themselves refuse request heads past
// 8 KiB or 100 fields), a version text a few bytes.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fw {

class HttpResponseReader {
 public:
  // All heads of one answer together, informational ones ("100 Continue")
  // included, status lines, header lines and line ends counted.
  static constexpr std::size_t kMaxHeadBytes = 256 * 1024;
  // Status lines and header lines of all heads of one answer.
  static constexpr int kMaxHeadLines = 1000;
  // The most of a body that is kept; more is cut off there.
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

  enum class State { Head, Body, Done, Failed };

  // Takes the next bytes received. Bytes after the end are ignored.
  State take(std::string_view bytes);
  // The server closed the connection.
  State closed();

  State state() const { return state_; }
  bool ended() const { return state_ == State::Done || state_ == State::Failed; }
  // Why the answer could not be read, once Failed.
  const std::string& failure() const { return failure_; }
  int status() const { return status_; }
  // The value of the final head's first header of that name (any case), or "".
  std::string header(std::string_view name) const;
  std::vector<std::string> headers(std::string_view name) const;
  const std::string& body() const { return body_; }
  // The body went past kMaxBodyBytes and was cut there.
  bool cut() const { return cut_; }

 private:
  enum class Framing { Length, Chunked, UntilClose };
  enum class Chunk { Size, Data, DataEnd, Trailer };

  std::size_t takeHead(std::string_view bytes);
  std::size_t takeBody(std::string_view bytes);
  std::size_t takeChunked(std::string_view bytes);
  void headLine(std::string line);
  void headEnd();
  void keep(std::string_view bytes);
  bool chunkLine(std::string_view bytes, std::size_t& used, std::string& line);
  void fail(std::string why);

  State state_ = State::Head;
  std::string failure_;
  std::string line_;
  std::size_t headBytes_ = 0;
  int headLines_ = 0;
  bool received_ = false;
  int status_ = 0;
  std::vector<std::pair<std::string, std::string>> fields_;
  Framing framing_ = Framing::UntilClose;
  unsigned long long left_ = 0;
  Chunk chunk_ = Chunk::Size;
  std::string body_;
  bool cut_ = false;
};

}  // namespace fw
