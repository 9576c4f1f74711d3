#include "platform/HttpResponseReader.h"

#include <gtest/gtest.h>

#include <string>

namespace fw {
namespace {

using State = HttpResponseReader::State;
constexpr std::size_t kHeadCap = HttpResponseReader::kMaxHeadBytes;
constexpr int kLineCap = HttpResponseReader::kMaxHeadLines;
constexpr std::size_t kBodyCap = HttpResponseReader::kMaxBodyBytes;

std::string lines(int count, std::size_t valueSize) {
  std::string out;
  for (int i = 0; i < count; ++i) out += "X-" + std::to_string(i) + ": " + std::string(valueSize, 'v') + "\r\n";
  return out;
}

// A head of exactly `size` bytes with the one status line and header lines.
std::string headOfBytes(std::size_t size) {
  const std::string start = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nX-Pad: ";
  return start + std::string(size - start.size() - 4, 'p') + "\r\n\r\n";
}

struct Case {
  const char* name;
  std::string bytes;
  bool closeAfter;
  State state;
  std::string bodyOrFailure;
  bool cut = false;
};

std::vector<Case> cases() {
  const std::string ok = "HTTP/1.1 200 OK\r\n";
  const std::string continued = "HTTP/1.1 100 Continue\r\n\r\n";
  std::string manyContinues;
  for (int i = 0; i < kLineCap + 1; ++i) manyContinues += continued;
  std::string chunkedLong = ok + "Transfer-Encoding: chunked\r\n\r\n";
  for (int i = 0; i < 20; ++i) chunkedLong += "1000\r\n" + std::string(4096, 'c') + "\r\n";
  return {
      {"length", ok + "Content-Length: 3\r\n\r\n2.1", false, State::Done, "2.1"},
      {"bare line ends", "HTTP/1.0 200 OK\nContent-Length: 4\n\n2.1\n", false, State::Done, "2.1\n"},
      {"until close", ok + "\r\n2.1\r\n", true, State::Done, "2.1\r\n"},
      {"chunked", ok + "Transfer-Encoding: chunked\r\n\r\n2;x=y\r\n2.\r\n1\r\n1\r\n0\r\nX-T: t\r\n\r\n", false,
       State::Done, "2.1"},
      {"continue first", continued + continued + ok + "Content-Length: 3\r\n\r\n2.1", false, State::Done, "2.1"},
      {"empty body", ok + "Content-Length: 0\r\n\r\n", false, State::Done, ""},
      {"head at the byte cap", headOfBytes(kHeadCap) + "2.1", false, State::Done, "2.1"},
      {"head a byte past it", headOfBytes(kHeadCap + 1) + "2.1", false, State::Failed,
       "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"lines at the cap", ok + lines(kLineCap - 2, 1) + "Content-Length: 3\r\n\r\n2.1", false, State::Done, "2.1"},
      {"a line past it", ok + lines(kLineCap - 1, 1) + "Content-Length: 3\r\n\r\n2.1", false, State::Failed,
       "Kopf der Antwort mit mehr als 1000 Zeilen"},
      {"continues past the line cap", manyContinues + ok + "\r\n2.1", false, State::Failed,
       "Kopf der Antwort mit mehr als 1000 Zeilen"},
      {"one line past the byte cap", ok + "X-Long: " + std::string(kHeadCap, 'l'), false, State::Failed,
       "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"body at the cap", ok + "Content-Length: 65536\r\n\r\n" + std::string(kBodyCap, 'b'), false, State::Done,
       std::string(kBodyCap, 'b')},
      {"body past the cap", ok + "\r\n" + std::string(kBodyCap + 1, 'b'), false, State::Done,
       std::string(kBodyCap, 'b'), true},
      {"chunked body past the cap", chunkedLong, false, State::Done, std::string(kBodyCap, 'c'), true},
      {"redirect ends at its head", "HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\nmoved", false, State::Done, ""},
      {"no status line", "<html>2.1</html>\r\n\r\n", false, State::Failed, "keine HTTP-Antwort"},
      {"closed within the head", ok + "Content-Le", true, State::Failed, "Verbindung mitten im Kopf der Antwort geschlossen"},
      {"closed within the body", ok + "Content-Length: 9\r\n\r\n2.1", true, State::Failed,
       "Verbindung mitten im Inhalt der Antwort geschlossen"},
      {"closed at once", "", true, State::Failed, "Verbindung ohne Antwort geschlossen"},
      {"bad length", ok + "Content-Length: -3\r\n\r\n2.1", false, State::Failed, "ung\xFCltige Content-Length -3"},
      {"bad chunk size", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::Failed, "ung\xFCltige Chunk-Gr\xF6\xDF" "e zz"},
      {"endless chunk line", ok + "Transfer-Encoding: chunked\r\n\r\n" + std::string(5000, '1'), false,
       State::Failed, "Chunk-Zeile l\xE4nger als 1024 Bytes"},
  };
}

// Each answer read whole, and cut into pieces of every few sizes: the
// outcome must not depend on how the bytes arrive.
TEST(HttpResponseReader, ReadsAnswersAndRefusesThosePastItsCaps) {
  for (const Case& c : cases()) {
    for (std::size_t piece : {c.bytes.size() + 1, std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
      HttpResponseReader reader;
      for (std::size_t at = 0; at < c.bytes.size() && !reader.ended(); at += piece)
        reader.take(std::string_view(c.bytes).substr(at, piece));
      if (c.closeAfter) reader.closed();
      ASSERT_EQ(reader.state(), c.state) << c.name << " in pieces of " << piece << ": " << reader.failure();
      if (c.state == State::Failed)
        EXPECT_EQ(reader.failure(), c.bodyOrFailure) << c.name;
      else
        EXPECT_EQ(reader.body(), c.bodyOrFailure) << c.name << " in pieces of " << piece;
      EXPECT_EQ(reader.cut(), c.cut) << c.name;
    }
  }
}

// A head that never ends is refused as soon as it passes a cap, however
// it comes: the reader never holds more than the cap.
TEST(HttpResponseReader, AnEndlessHeadFailsAtTheCap) {
  struct Endless {
    const char* name;
    std::string first;
    std::string piece;
    std::string failure;
  };
  const Endless cases[] = {
      {"header lines", "HTTP/1.1 200 OK\r\n", "X-Filler: " + std::string(400, 'h') + "\r\n",
       "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"one line", "HTTP/1.1 200 OK\r\nX-Long: ", std::string(4096, 'h'), "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"short lines", "HTTP/1.1 200 OK\r\n", "a:\r\n", "Kopf der Antwort mit mehr als 1000 Zeilen"},
      {"continues", "", "HTTP/1.1 100 Continue\r\n\r\n", "Kopf der Antwort mit mehr als 1000 Zeilen"},
  };
  for (const Endless& c : cases) {
    HttpResponseReader reader;
    std::size_t fed = c.first.size();
    reader.take(c.first);
    while (!reader.ended() && fed < 16 * kHeadCap) {
      reader.take(c.piece);
      fed += c.piece.size();
    }
    EXPECT_EQ(reader.state(), State::Failed) << c.name;
    EXPECT_EQ(reader.failure(), c.failure) << c.name;
    EXPECT_LE(fed, kHeadCap + c.piece.size()) << c.name;
    EXPECT_EQ(reader.take("more"), State::Failed) << c.name;
  }
}

TEST(HttpResponseReader, HeadersOfTheFinalHeadAreFoundInAnyCase) {
  HttpResponseReader reader;
  reader.take(
      "HTTP/1.1 100 Continue\r\nX-Early: gone\r\n\r\n"
      "HTTP/1.1 301 Moved\r\nlocation:  /next.php \r\nSet-Cookie: a=1\r\nSET-COOKIE: b=2; Path=/\r\n\r\n");
  ASSERT_EQ(reader.state(), State::Done);
  EXPECT_EQ(reader.status(), 301);
  EXPECT_EQ(reader.header("Location"), "/next.php");
  EXPECT_EQ(reader.header("X-Early"), "");
  EXPECT_EQ(reader.headers("set-cookie"), (std::vector<std::string>{"a=1", "b=2; Path=/"}));
}

}  // namespace
}  // namespace fw
