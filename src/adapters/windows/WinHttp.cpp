#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "WinHttp.h"

#include <chrono>
#include <memory>
#include <thread>

#include "platform/HttpExchange.h"
#include "platform/ServiceReporter.h"

namespace fw::windows {
namespace {

using Clock = std::chrono::steady_clock;

// What is read from the socket at a time.
constexpr int kReadBytes = 16 * 1024;

std::string errorText(const char* call, int error) {
  const char* name = "";
  switch (error) {
    case WSAECONNREFUSED: name = " (WSAECONNREFUSED)"; break;
    case WSAECONNRESET: name = " (WSAECONNRESET)"; break;
    case WSAECONNABORTED: name = " (WSAECONNABORTED)"; break;
    case WSAETIMEDOUT: name = " (WSAETIMEDOUT)"; break;
    case WSAENETUNREACH: name = " (WSAENETUNREACH)"; break;
    case WSAEHOSTUNREACH: name = " (WSAEHOSTUNREACH)"; break;
    case WSAHOST_NOT_FOUND: name = " (WSAHOST_NOT_FOUND)"; break;
    case WSANO_DATA: name = " (WSANO_DATA)"; break;
    default: break;
  }
  return std::string(call) + " schlug fehl: Fehler " + std::to_string(error) + name;
}

// Winsock for the worker's own use, whatever the adapter's lifetime.
struct Winsock {
  bool ready;
  Winsock() {
    WSADATA data;
    ready = WSAStartup(MAKEWORD(2, 2), &data) == 0;
  }
  ~Winsock() {
    if (ready) WSACleanup();
  }
};

struct Socket {
  SOCKET handle = INVALID_SOCKET;
  ~Socket() { close(); }
  void close() {
    if (handle != INVALID_SOCKET) closesocket(handle);
    handle = INVALID_SOCKET;
  }
};

struct Addresses {
  addrinfo* first = nullptr;
  ~Addresses() {
    if (first) freeaddrinfo(first);
  }
};

enum class Ready { Yes, TimedOut, Failed };

// Waits until the socket can be written (or its connect has ended) or read,
// but no later than the deadline.
Ready waitFor(SOCKET s, bool writing, Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now()).count();
  if (left <= 0) return Ready::TimedOut;
  fd_set wanted;
  fd_set failed;
  FD_ZERO(&wanted);
  FD_ZERO(&failed);
  FD_SET(s, &wanted);
  FD_SET(s, &failed);
  timeval wait{static_cast<long>(left / 1000000), static_cast<long>(left % 1000000)};
  const int count = select(0, writing ? nullptr : &wanted, writing ? &wanted : nullptr, &failed, &wait);
  if (count == 0) return Ready::TimedOut;
  if (count == SOCKET_ERROR) return Ready::Failed;
  return FD_ISSET(s, &wanted) ? Ready::Yes : Ready::Failed;
}

int socketError(SOCKET s) {
  int error = 0;
  int size = sizeof error;
  getsockopt(s, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size);
  return error != 0 ? error : WSAGetLastError();
}

// Connects to the first address that takes the connection; false with the
// exchange told why when none does.
bool connectTo(HttpExchange& exchange, Socket& s, Clock::time_point deadline, int timeoutMs) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_protocol = IPPROTO_TCP;
  Addresses found;
  const std::string port = std::to_string(exchange.port());
  if (const int error = getaddrinfo(exchange.host().c_str(), port.c_str(), &hints, &found.first)) {
    exchange.failed(errorText("getaddrinfo", error));
    return false;
  }
  int lastError = 0;
  for (addrinfo* at = found.first; at; at = at->ai_next) {
    s.close();
    s.handle = socket(at->ai_family, at->ai_socktype, at->ai_protocol);
    if (s.handle == INVALID_SOCKET) {
      lastError = WSAGetLastError();
      continue;
    }
    u_long nonBlocking = 1;
    ioctlsocket(s.handle, FIONBIO, &nonBlocking);
    if (connect(s.handle, at->ai_addr, static_cast<int>(at->ai_addrlen)) == 0) return true;
    lastError = WSAGetLastError();
    if (lastError != WSAEWOULDBLOCK) continue;
    const Ready ready = waitFor(s.handle, true, deadline);
    if (ready == Ready::TimedOut) {
      exchange.timedOut(timeoutMs);
      return false;
    }
    lastError = socketError(s.handle);
    if (ready == Ready::Yes && lastError == 0) return true;
  }
  exchange.failed(errorText("connect", lastError));
  return false;
}

bool sendAll(HttpExchange& exchange, SOCKET s, Clock::time_point deadline, int timeoutMs) {
  const std::string& text = exchange.requestText();
  std::size_t sent = 0;
  while (sent < text.size()) {
    const int done = send(s, text.data() + sent, static_cast<int>(text.size() - sent), 0);
    if (done > 0) {
      sent += static_cast<std::size_t>(done);
      continue;
    }
    if (WSAGetLastError() != WSAEWOULDBLOCK) {
      exchange.failed(errorText("send", WSAGetLastError()));
      return false;
    }
    if (waitFor(s, true, deadline) == Ready::TimedOut) {
      exchange.timedOut(timeoutMs);
      return false;
    }
  }
  return true;
}

// The whole request on the worker thread; the socket is closed on return,
// at the latest at the deadline.
void fetch(HttpExchange& exchange, int timeoutMs, Clock::time_point deadline) {
  Winsock winsock;
  if (!winsock.ready) return exchange.failed(errorText("WSAStartup", WSAGetLastError()));
  Socket s;
  if (!connectTo(exchange, s, deadline, timeoutMs) || !sendAll(exchange, s.handle, deadline, timeoutMs)) return;
  char buffer[kReadBytes];
  while (!exchange.ended()) {
    const int got = recv(s.handle, buffer, sizeof buffer, 0);
    if (got > 0) {
      exchange.take(std::string_view(buffer, static_cast<std::size_t>(got)));
      continue;
    }
    if (got == 0) return exchange.closed();
    const int error = WSAGetLastError();
    if (error != WSAEWOULDBLOCK) return exchange.failed(errorText("recv", error));
    const Ready ready = waitFor(s.handle, false, deadline);
    if (ready == Ready::TimedOut) return exchange.timedOut(timeoutMs);
    if (ready == Ready::Failed) return exchange.failed(errorText("recv", socketError(s.handle)));
  }
}

// Shared by the waiting thread and the worker, which may outlive the wait
// by a moment. The event is set once the exchange has ended.
struct Exchange {
  Exchange(const HttpRequest& request, const HttpCookies& cookies)
      : finished(CreateEventW(nullptr, TRUE, FALSE, nullptr)), exchange(request, cookies) {}
  ~Exchange() {
    if (finished) CloseHandle(finished);
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  HANDLE finished;
  HttpExchange exchange;
};

// The next message that is no user input: neither from the input queue
// nor a key or mouse message posted by someone else.
bool peekBesideInput(MSG& msg) {
  constexpr UINT kinds = PM_REMOVE | PM_QS_POSTMESSAGE | PM_QS_PAINT | PM_QS_SENDMESSAGE;
  return PeekMessageW(&msg, nullptr, 0, WM_KEYFIRST - 1, kinds) ||
         PeekMessageW(&msg, nullptr, WM_KEYLAST + 1, WM_MOUSEFIRST - 1, kinds) ||
         PeekMessageW(&msg, nullptr, WM_MOUSELAST + 1, 0xFFFFFFFF, kinds);
}

// Waits until `finished` is set or the deadline, running everything but
// user input; true when it was set. A quit asked for meanwhile is passed on
// to the loop outside.
bool waitHoldingBackInput(HANDLE finished, Clock::time_point deadline) {
  bool quit = false;
  WPARAM quitCode = 0;
  bool set = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    const DWORD woke = MsgWaitForMultipleObjects(1, &finished, FALSE, static_cast<DWORD>(left),
                                                 QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_SENDMESSAGE);
    if (woke == WAIT_OBJECT_0) {
      set = true;
      break;
    }
    MSG msg;
    while (peekBesideInput(msg)) {
      if (msg.message == WM_QUIT) {
        quit = true;
        quitCode = msg.wParam;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (quit) PostQuitMessage(static_cast<int>(quitCode));
  return set || WaitForSingleObject(finished, 0) == WAIT_OBJECT_0;
}

}  // namespace

WinHttp::WinHttp(ServiceReporter& reporter) : reporter_(reporter) {}

std::string WinHttp::get(const HttpRequest& request) {
  const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  auto shared = std::make_shared<Exchange>(request, cookies_);
  if (!shared->finished) {
    reporter_.failed(kService, "GET " + request.url + ": " + errorText("CreateEventW", static_cast<int>(GetLastError())));
    return {};
  }
  if (!shared->exchange.ended()) {
    std::thread([timeoutMs, deadline, shared] {
      fetch(shared->exchange, timeoutMs, deadline);
      SetEvent(shared->finished);
    }).detach();
    // The worker ends at the deadline too; only its outcome is not waited for.
    if (!waitHoldingBackInput(shared->finished, deadline)) {
      reporter_.failed(kService, "GET " + request.url + ": keine Antwort innerhalb von " + std::to_string(timeoutMs) + " ms");
      return {};
    }
  }
  return shared->exchange.finish(reporter_, kService, cookies_);
}

}  // namespace fw::windows
