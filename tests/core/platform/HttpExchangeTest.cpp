#include "platform/HttpExchange.h"

#include <gtest/gtest.h>

#include "RecordingReporter.h"

namespace fw {
namespace {

HttpRequest requestFor(const std::string& url) {
  return {url, {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}}, 1000};
}

TEST(HttpExchange, AnAddressGivesTheHostToConnectToAndTheRequest) {
  struct Case {
    const char* url;
    const char* host;
    int port;
    const char* firstLines;  // request line and Host
  };
  const Case cases[] = {
      {"http://example.org/fernwinkupdate.php", "example.org", 80,
       "GET /fernwinkupdate.php HTTP/1.1\r\nHost: example.org\r\n"},
      {"http://127.0.0.1:8080/fernwinkupdate.php", "127.0.0.1", 8080,
       "GET /fernwinkupdate.php HTTP/1.1\r\nHost: 127.0.0.1:8080\r\n"},
      {"http://[::1]:81/a?b=c", "::1", 81, "GET /a?b=c HTTP/1.1\r\nHost: [::1]:81\r\n"},
      {"http://[::1]/", "::1", 80, "GET / HTTP/1.1\r\nHost: [::1]\r\n"},
      {"http://host", "host", 80, "GET / HTTP/1.1\r\nHost: host\r\n"},
      {"http://host?x", "host", 80, "GET /?x HTTP/1.1\r\nHost: host\r\n"},
  };
  for (const Case& c : cases) {
    HttpExchange exchange(requestFor(c.url), HttpCookies{});
    EXPECT_FALSE(exchange.ended()) << c.url;
    EXPECT_EQ(exchange.host(), c.host) << c.url;
    EXPECT_EQ(exchange.port(), c.port) << c.url;
    EXPECT_EQ(exchange.requestText(), std::string(c.firstLines) +
                                          "Accept: text/html, */*\r\n"
                                          "User-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"
                                          "Connection: close\r\n\r\n")
        << c.url;
  }
}

TEST(HttpExchange, AnythingButAPlainHttpAddressFailsAtOnce) {
  const char* refused[] = {"fernwink.invalid/fernwinkupdate.php", "https://example.org/", "http://",
                           "http://:80/", "http://host:/", "http://host:99999/", "http://host:8x/",
                           "http://host/a b", "http://host/a\r\nX-Injected: 1", "http://user@host/",
                           "http://[::1/"};
  for (const char* url : refused) {
    HttpExchange exchange(requestFor(url), HttpCookies{});
    EXPECT_TRUE(exchange.ended()) << url;
    test::RecordingReporter reporter;
    HttpCookies cookies;
    EXPECT_EQ(exchange.finish(reporter, "HTTP", cookies), "") << url;
    ASSERT_EQ(reporter.reports.size(), 1u) << url;
    EXPECT_EQ(reporter.reports[0].text, std::string("GET ") + url + ": keine http://-Adresse");
  }
}

struct Outcome {
  const char* answer;
  const char* body;
  const char* told;  // after "GET url: ", or "" for nothing told
};

TEST(HttpExchange, OnlyATwoHundredGivesItsBodyAndEachOtherEndIsTold) {
  const Outcome cases[] = {
      {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n2.1", "2.1", ""},
      {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nweg!", "", "Status 404"},
      {"HTTP/1.1 302 Found\r\nLocation: /elsewhere.php\r\n\r\n", "",
       "Status 302, Weiterleitung nach /elsewhere.php nicht befolgt"},
      {"HTTP/1.1 100 Continue\r\n\r\n", "", "die Antwort endete nicht"},
      {"garbage\r\n", "", "keine HTTP-Antwort"},
  };
  for (const Outcome& c : cases) {
    HttpExchange exchange(requestFor("http://h/p"), HttpCookies{});
    exchange.take(c.answer);
    test::RecordingReporter reporter;
    HttpCookies cookies;
    EXPECT_EQ(exchange.finish(reporter, "HTTP", cookies), c.body) << c.answer;
    if (*c.told == 0) {
      EXPECT_TRUE(reporter.reports.empty()) << c.answer;
      continue;
    }
    ASSERT_EQ(reporter.reports.size(), 1u) << c.answer;
    EXPECT_EQ(reporter.reports[0].kind, "failed");
    EXPECT_EQ(reporter.reports[0].service, "HTTP");
    EXPECT_EQ(reporter.reports[0].text, std::string("GET http://h/p: ") + c.told);
  }
}

// A failure of the connection or the time-out wins over a half-read
// answer, never over one that had ended.
TEST(HttpExchange, AConnectionFailureCountsOnlyBeforeTheEnd) {
  HttpExchange cutShort(requestFor("http://h/p"), HttpCookies{});
  cutShort.take("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n2.1");
  cutShort.timedOut(500);
  test::RecordingReporter reporter;
  HttpCookies cookies;
  EXPECT_EQ(cutShort.finish(reporter, "HTTP", cookies), "");
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].text, "GET http://h/p: keine Antwort innerhalb von 500 ms");

  HttpExchange whole(requestFor("http://h/p"), HttpCookies{});
  whole.take("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\n2.1");
  whole.failed("connection reset");
  reporter.reports.clear();
  EXPECT_EQ(whole.finish(reporter, "HTTP", cookies), "2.1");
  EXPECT_TRUE(reporter.reports.empty());
}

TEST(HttpExchange, ACutBodyIsGivenAndTold) {
  HttpExchange exchange(requestFor("http://h/p"), HttpCookies{});
  exchange.take("HTTP/1.1 200 OK\r\n\r\n" + std::string(HttpResponseReader::kMaxBodyBytes + 10, 'x'));
  test::RecordingReporter reporter;
  HttpCookies cookies;
  EXPECT_EQ(exchange.finish(reporter, "HTTP", cookies), std::string(HttpResponseReader::kMaxBodyBytes, 'x'));
  ASSERT_EQ(reporter.reports.size(), 1u);
  EXPECT_EQ(reporter.reports[0].text, "GET http://h/p: Antwort l\xE4nger als 65536 Bytes, dort abgeschnitten");
}

TEST(HttpExchange, CookiesGoBackToTheirHostOnly) {
  HttpCookies cookies;
  HttpExchange first(requestFor("http://h:81/set"), cookies);
  first.take(
      "HTTP/1.1 200 OK\r\nSet-Cookie: fernwink=kept; Path=/\r\nSet-Cookie: b=2\r\nSet-Cookie: fernwink=newer\r\n"
      "Set-Cookie: broken\r\nContent-Length: 3\r\n\r\nset");
  test::RecordingReporter reporter;
  EXPECT_EQ(first.finish(reporter, "HTTP", cookies), "set");
  HttpExchange again(requestFor("http://h:81/echo"), cookies);
  EXPECT_NE(again.requestText().find("\r\nCookie: b=2; fernwink=newer\r\n"), std::string::npos)
      << again.requestText();
  HttpExchange elsewhere(requestFor("http://other/echo"), cookies);
  EXPECT_EQ(elsewhere.requestText().find("Cookie"), std::string::npos);
}

TEST(HttpCookies, KeepsNoMoreThanItsCapsOfAHost) {
  HttpCookies cookies;
  std::vector<std::string> many;
  for (std::size_t i = 0; i < HttpCookies::kMaxPerHost + 20; ++i) many.push_back("c" + std::to_string(i) + "=v");
  many.push_back("big=" + std::string(HttpCookies::kMaxBytes, 'b'));
  cookies.keep("h", many);
  const std::string header = cookies.headerFor("h");
  std::size_t pairs = 1;
  for (char c : header) pairs += c == ';';
  EXPECT_EQ(pairs, HttpCookies::kMaxPerHost);
  EXPECT_EQ(header.find("big="), std::string::npos);
  cookies.keep("h", {"c0=replaced"});
  EXPECT_NE(cookies.headerFor("h").find("c0=replaced"), std::string::npos);
}

}  // namespace
}  // namespace fw
