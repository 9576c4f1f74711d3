// WinHTTP against the loopback server of http_peer.py (with_http.sh).
#include "windows/WinHttp.h"

#include <winsock2.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "OneLanguage.h"
#include "RecordingReporter.h"

namespace fw::windows {
namespace {

using Clock = std::chrono::steady_clock;

std::string port() {
  const char* given = std::getenv("FERNWINK_HTTP_PORT");
  return given ? given : "";
}

std::string at(const std::string& path) { return "http://127.0.0.1:" + port() + path; }

class WinHttpTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(port().empty()) << "no FERNWINK_HTTP_PORT: run through with_http.sh"; }

  std::string get(const std::string& url, int timeoutMs = 3000) {
    HttpRequest request;
    request.url = url;
    request.timeoutMs = timeoutMs;
    return http.get(request);
  }
  std::vector<std::string> failures() const {
    std::vector<std::string> texts;
    for (const auto& report : reporter.of("failed")) {
      EXPECT_EQ(report.service, WinHttp::kService);
      EXPECT_EQ(one_language::englishWordsIn(report.text), std::vector<std::string>{}) << report.text;
      texts.push_back(report.text);
    }
    return texts;
  }

  ::fw::test::RecordingReporter reporter;
  WinHttp http{reporter};
};

TEST_F(WinHttpTest, APageGivesItsBodyAsReceived) {
  EXPECT_EQ(get(at("/fernwinkupdate.php")), "2.1");
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(WinHttpTest, TheRequestCarriesItsHeadersInPlaceOfWinHttpsOwn) {
  HttpRequest request;
  request.url = at("/headers");
  request.headers = {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}};
  request.timeoutMs = 3000;
  const std::string seen = http.get(request);
  const auto accept = seen.find("Accept: text/html, */*\n");
  const auto agent = seen.find("User-Agent: Mozilla/3.0 (compatible; Indy Library)\n");
  ASSERT_NE(accept, std::string::npos) << seen;
  ASSERT_NE(agent, std::string::npos) << seen;
  EXPECT_LT(accept, agent) << seen;
  EXPECT_EQ(seen.find("Fernwink"), std::string::npos) << seen;
}

struct Refusal {
  const char* path;
  const char* told;
};

TEST_F(WinHttpTest, NoBodyIsTakenFromARedirectOrAnErrorStatus) {
  const Refusal cases[] = {
      {"/redirect", "Status 302, Weiterleitung nach /fernwinkupdate.php nicht befolgt"},
      {"/missing", "Status 404"},
      {"/nowhere", "Status 500"},
  };
  for (const Refusal& c : cases) {
    reporter.reports.clear();
    EXPECT_EQ(get(at(c.path)), "") << c.path;
    EXPECT_EQ(failures(), std::vector<std::string>{"GET " + at(c.path) + ": " + c.told}) << c.path;
  }
}

TEST_F(WinHttpTest, AnEmptyBodyIsAnEmptyAnswerWithoutAFailure) {
  EXPECT_EQ(get(at("/empty")), "");
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(WinHttpTest, AServerThatDoesNotAnswerInTimeGivesNothing) {
  for (const char* path : {"/silent", "/trickle"}) {
    reporter.reports.clear();
    const auto start = Clock::now();
    EXPECT_EQ(get(at(path), 500), "") << path;
    // Bounded by the time-out, not by the server's 30 s and more.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5)) << path;
    EXPECT_EQ(failures(), std::vector<std::string>{"GET " + at(path) + ": keine Antwort innerhalb von 500 ms"}) << path;
  }
}

std::string pattern(std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out.push_back(static_cast<char>('a' + i % 26));
  return out;
}

TEST_F(WinHttpTest, ABodyPastTheCapIsCutThereAndTold) {
  const std::string cut = "Antwort l\xE4nger als 65536 Bytes, dort abgeschnitten";
  EXPECT_EQ(get(at("/bytes/200000")), pattern(WinHttp::kMaxBodyBytes));
  EXPECT_EQ(failures(), std::vector<std::string>{"GET " + at("/bytes/200000") + ": " + cut});
  reporter.reports.clear();
  const std::string endless = get(at("/endless"));
  EXPECT_EQ(endless, std::string(WinHttp::kMaxBodyBytes, 'x'));
  EXPECT_EQ(failures(), std::vector<std::string>{"GET " + at("/endless") + ": " + cut});
}

TEST_F(WinHttpTest, ABodyOfExactlyTheCapIsKeptWhole) {
  EXPECT_EQ(get(at("/bytes/65536")), pattern(65536));
  EXPECT_EQ(get(at("/bytes/65535")), pattern(65535));
  EXPECT_TRUE(reporter.reports.empty());
}

// A port that nothing listens on: bound, read and closed again.
std::string closedPort() {
  WSADATA data;
  WSAStartup(MAKEWORD(2, 2), &data);
  SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
  int size = sizeof address;
  getsockname(s, reinterpret_cast<sockaddr*>(&address), &size);
  closesocket(s);
  return std::to_string(ntohs(address.sin_port));
}

TEST_F(WinHttpTest, ARefusedConnectionGivesNothingAndTellsWinsocksError) {
  const std::string url = "http://127.0.0.1:" + closedPort() + "/fernwinkupdate.php";
  EXPECT_EQ(get(url), "");
  const auto told = failures();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "GET " + url + ": connect schlug fehl: Fehler 10061 (WSAECONNREFUSED)");
}

TEST_F(WinHttpTest, AnAddressThatIsNoUrlIsToldAsSuch) {
  EXPECT_EQ(get("fernwink.invalid/fernwinkupdate.php"), "");
  const auto told = failures();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "GET fernwink.invalid/fernwinkupdate.php: keine http://-Adresse");
}

// What the server tells of the last connection to a hostile path: "open"
// or "closed", and the bytes it sent there.
struct Seen {
  bool closed = false;
  long long sent = 0;
};

Seen seenAt(WinHttp& http, const std::string& path) {
  HttpRequest request;
  request.url = at("/seen" + path);
  request.timeoutMs = 3000;
  const std::string told = http.get(request);
  Seen seen;
  seen.closed = told.rfind("closed ", 0) == 0;
  const auto blank = told.find(' ');
  if (blank != std::string::npos) seen.sent = std::atoll(told.c_str() + blank + 1);
  return seen;
}

// Waits up to `within` for the server to see its connection closed.
Seen closedWithin(WinHttp& http, const std::string& path, std::chrono::milliseconds within) {
  const auto until = Clock::now() + within;
  Seen seen = seenAt(http, path);
  while (!seen.closed && Clock::now() < until) {
    Sleep(50);
    seen = seenAt(http, path);
  }
  return seen;
}

struct Hostile {
  const char* path;
  int timeoutMs;
  const char* told;  // what the failure says after the address
};

// A head that never ends, or goes past the caps, is a failed check: told
// at the cap or the time-out, whichever comes first, and its connection
// closed then, so that the server cannot go on filling the client's memory.
TEST_F(WinHttpTest, AHeadPastItsCapsOrTheTimeOutFailsAndItsConnectionIsClosed) {
  const Hostile cases[] = {
      {"/head/endless", 5000, "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"/head/endless-line", 5000, "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"/head/continue", 5000, "Kopf der Antwort mit mehr als 1000 Zeilen"},
      {"/head/slow", 600, "keine Antwort innerhalb von 600 ms"},
      {"/head/slow-continue", 600, "keine Antwort innerhalb von 600 ms"},
      {"/head/big", 5000, "Kopf der Antwort l\xE4nger als 262144 Bytes"},
      {"/head/many", 5000, "Kopf der Antwort mit mehr als 1000 Zeilen"},
      {"/head/continues", 5000, "Kopf der Antwort mit mehr als 1000 Zeilen"},
  };
  for (const Hostile& c : cases) {
    reporter.reports.clear();
    const auto start = Clock::now();
    EXPECT_EQ(get(at(c.path), c.timeoutMs), "") << c.path;
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(c.timeoutMs + 1500)) << c.path;
    EXPECT_EQ(failures(), std::vector<std::string>{"GET " + at(c.path) + ": " + c.told}) << c.path;
    const Seen seen = closedWithin(http, c.path, std::chrono::seconds(3));
    EXPECT_TRUE(seen.closed) << c.path << " still open after " << seen.sent << " bytes";
    // The caps and what the sockets between hold, not what 5 s of loopback carry.
    EXPECT_LT(seen.sent, 32LL << 20) << c.path;
  }
}

// Heads just inside both caps, informational answers and all, are taken.
TEST_F(WinHttpTest, AHeadInsideTheCapsIsTaken) {
  EXPECT_EQ(get(at("/head/near-caps")), "2.1");
  EXPECT_TRUE(reporter.reports.empty());
}

TEST_F(WinHttpTest, CookiesOfOneAnswerGoWithTheNextRequest) {
  EXPECT_EQ(get(at("/cookie/set")), "set");
  EXPECT_EQ(get(at("/cookie/echo")), "fernwink=kept");
}

// What reached a window while the request was waited for, and after.
struct Witness {
  bool waiting = false;
  int ticksWhileWaiting = 0;
  int keysWhileWaiting = 0;
  int keysAfter = 0;
};

Witness* witness = nullptr;

LRESULT CALLBACK witnessProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && witness->waiting) ++witness->ticksWhileWaiting;
  if (message == WM_KEYDOWN) ++(witness->waiting ? witness->keysWhileWaiting : witness->keysAfter);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST_F(WinHttpTest, TimersGoOnWhileUserInputWaitsForTheAnswer) {
  Witness seen;
  witness = &seen;
  WNDCLASSW wc{};
  wc.lpfnWndProc = witnessProcedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"FernwinkHttpWitness";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(window, nullptr);
  SetTimer(window, 1, 20, nullptr);
  PostMessageW(window, WM_KEYDOWN, 'A', 0);

  seen.waiting = true;
  EXPECT_EQ(get(at("/delayed")), "late");
  seen.waiting = false;
  KillTimer(window, 1);

  EXPECT_GT(seen.ticksWhileWaiting, 0);
  EXPECT_EQ(seen.keysWhileWaiting, 0);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(seen.keysAfter, 1);
  DestroyWindow(window);
  witness = nullptr;
}

}  // namespace
}  // namespace fw::windows
