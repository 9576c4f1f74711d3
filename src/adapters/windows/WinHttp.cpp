#include "WinHttp.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ServiceReporter.h"
#include "text/Windows1252Literal.h"

namespace fw::windows {
namespace {

using Clock = std::chrono::steady_clock;

std::wstring wide(const std::string& ansi) {
  if (ansi.empty()) return {};
  const int size = MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), static_cast<int>(ansi.size()), out.data(), size);
  return out;
}

std::string ansi(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

std::string errorText(const char* call, DWORD error) {
  const char* name = "";
  switch (error) {
    case ERROR_WINHTTP_TIMEOUT: name = " (ERROR_WINHTTP_TIMEOUT)"; break;
    case ERROR_WINHTTP_INVALID_URL: name = " (ERROR_WINHTTP_INVALID_URL)"; break;
    case ERROR_WINHTTP_UNRECOGNIZED_SCHEME: name = " (ERROR_WINHTTP_UNRECOGNIZED_SCHEME)"; break;
    case ERROR_WINHTTP_NAME_NOT_RESOLVED: name = " (ERROR_WINHTTP_NAME_NOT_RESOLVED)"; break;
    case ERROR_WINHTTP_CANNOT_CONNECT: name = " (ERROR_WINHTTP_CANNOT_CONNECT)"; break;
    case ERROR_WINHTTP_CONNECTION_ERROR: name = " (ERROR_WINHTTP_CONNECTION_ERROR)"; break;
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE: name = " (ERROR_WINHTTP_INVALID_SERVER_RESPONSE)"; break;
    default: break;
  }
  return std::string(call) + " schlug fehl: Fehler " + std::to_string(error) + name;
}

std::string noAnswerWithin(int timeoutMs) { return "keine Antwort innerhalb von " + std::to_string(timeoutMs) + " ms"; }

// What the worker hands back: the body kept, or why there is none.
struct Outcome {
  std::string body;
  std::string failure;
  bool cut = false;
};

// The handles of one request, closed in the reverse order of their making.
struct Handles {
  HINTERNET connection = nullptr;
  HINTERNET request = nullptr;
  ~Handles() {
    if (request) WinHttpCloseHandle(request);
    if (connection) WinHttpCloseHandle(connection);
  }
};

struct Target {
  std::wstring host;
  std::wstring path;
  INTERNET_PORT port = 0;
  bool secure = false;
};

bool crack(const std::wstring& url, Target& target, std::string& failure) {
  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof parts;
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) {
    failure = errorText("WinHttpCrackUrl", GetLastError());
    return false;
  }
  target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
  target.path.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
  target.path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (target.path.empty()) target.path = L"/";
  target.port = parts.nPort;
  target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
  return true;
}

DWORD statusOf(HINTERNET request) {
  DWORD status = 0;
  DWORD size = sizeof status;
  WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                      &status, &size, WINHTTP_NO_HEADER_INDEX);
  return status;
}

std::string locationOf(HINTERNET request) {
  wchar_t buffer[2048];
  DWORD size = sizeof buffer;
  if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_LOCATION, WINHTTP_HEADER_NAME_BY_INDEX, buffer, &size,
                           WINHTTP_NO_HEADER_INDEX))
    return {};
  return ansi(std::wstring(buffer, size / sizeof(wchar_t)));
}

// Reads the body up to the cap and one byte more, which tells a body that
// was cut from one that fits exactly.
bool readBody(HINTERNET request, Clock::time_point deadline, Outcome& out) {
  std::vector<char> chunk(8192);
  for (;;) {
    if (Clock::now() >= deadline) return false;
    const std::size_t room = WinHttp::kMaxBodyBytes + 1 - out.body.size();
    DWORD got = 0;
    if (!WinHttpReadData(request, chunk.data(), static_cast<DWORD>(std::min(room, chunk.size())), &got)) {
      out.failure = errorText("WinHttpReadData", GetLastError());
      return true;
    }
    if (got == 0) return true;
    out.body.append(chunk.data(), got);
    if (out.body.size() > WinHttp::kMaxBodyBytes) {
      out.body.resize(WinHttp::kMaxBodyBytes);
      out.cut = true;
      return true;
    }
  }
}

bool addHeaders(HINTERNET request, const HttpRequest& wanted, std::string& failure) {
  for (const auto& [name, value] : wanted.headers) {
    const std::wstring line = wide(name + ": " + value);
    if (!WinHttpAddRequestHeaders(request, line.c_str(), static_cast<DWORD>(line.size()),
                                  WINHTTP_ADDREQ_FLAG_ADD | WINHTTP_ADDREQ_FLAG_REPLACE)) {
      failure = errorText("WinHttpAddRequestHeaders", GetLastError());
      return false;
    }
  }
  return true;
}

// The whole request on the worker thread. Each phase of WinHTTP is bounded
// by the time-out, the read loop by the deadline; the waiting thread gives
// up at the deadline whatever the worker does.
Outcome fetch(HINTERNET session, const HttpRequest& wanted, int timeoutMs, Clock::time_point deadline) {
  Outcome out;
  Target target;
  if (!crack(wide(wanted.url), target, out.failure)) return out;
  Handles h;
  h.connection = WinHttpConnect(session, target.host.c_str(), target.port, 0);
  if (!h.connection) {
    out.failure = errorText("WinHttpConnect", GetLastError());
    return out;
  }
  h.request = WinHttpOpenRequest(h.connection, L"GET", target.path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                 WINHTTP_DEFAULT_ACCEPT_TYPES, target.secure ? WINHTTP_FLAG_SECURE : 0);
  if (!h.request) {
    out.failure = errorText("WinHttpOpenRequest", GetLastError());
    return out;
  }
  // A request that might follow a redirect is not sent at all.
  DWORD disable = WINHTTP_DISABLE_REDIRECTS;
  if (!WinHttpSetOption(h.request, WINHTTP_OPTION_DISABLE_FEATURE, &disable, sizeof disable)) {
    out.failure = errorText("WinHttpSetOption(WINHTTP_DISABLE_REDIRECTS)", GetLastError());
    return out;
  }
  WinHttpSetTimeouts(h.request, timeoutMs, timeoutMs, timeoutMs, timeoutMs);
  if (!addHeaders(h.request, wanted, out.failure)) return out;
  if (!WinHttpSendRequest(h.request, WINHTTP_NO_ADDITIONAL_HEADERS, 0, WINHTTP_NO_REQUEST_DATA, 0, 0, 0)) {
    out.failure = errorText("WinHttpSendRequest", GetLastError());
    return out;
  }
  if (!WinHttpReceiveResponse(h.request, nullptr)) {
    out.failure = errorText("WinHttpReceiveResponse", GetLastError());
    return out;
  }
  const DWORD status = statusOf(h.request);
  if (status >= 300 && status < 400) {
    out.failure = "Status " + std::to_string(status) + ", Weiterleitung nach " + locationOf(h.request) + " nicht befolgt";
    return out;
  }
  if (status < 200 || status >= 300) {
    out.failure = "Status " + std::to_string(status);
    return out;
  }
  if (!readBody(h.request, deadline, out)) out.failure = noAnswerWithin(timeoutMs);
  return out;
}

// Shared by the waiting thread and the worker, which may outlive the wait
// after a time-out. The event is set once the outcome is written.
struct Exchange {
  Exchange() : finished(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  ~Exchange() {
    if (finished) CloseHandle(finished);
  }
  Exchange(const Exchange&) = delete;
  Exchange& operator=(const Exchange&) = delete;

  HANDLE finished;
  Outcome outcome;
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

WinHttp::WinHttp(ServiceReporter& reporter) : reporter_(reporter) {
  session_ = WinHttpOpen(L"Fernwink", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0);
  if (!session_) reporter_.unavailable(kService, errorText("WinHttpOpen", GetLastError()));
}

// A worker still waiting for a server after its time-out holds a request of
// this session; its own phase time-outs end it.
WinHttp::~WinHttp() {
  if (session_) WinHttpCloseHandle(session_);
}

std::string WinHttp::get(const HttpRequest& request) {
  if (!session_) {
    reporter_.failed(kService, "GET " + request.url + ": keine WinHTTP-Sitzung");
    return {};
  }
  const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  auto exchange = std::make_shared<Exchange>();
  if (!exchange->finished) {
    reporter_.failed(kService, "GET " + request.url + ": " + errorText("CreateEventW", GetLastError()));
    return {};
  }
  std::thread([session = session_, request, timeoutMs, deadline, exchange] {
    exchange->outcome = fetch(session, request, timeoutMs, deadline);
    SetEvent(exchange->finished);
  }).detach();
  if (!waitHoldingBackInput(exchange->finished, deadline)) {
    reporter_.failed(kService, "GET " + request.url + ": " + noAnswerWithin(timeoutMs));
    return {};
  }
  Outcome& outcome = exchange->outcome;
  if (!outcome.failure.empty()) {
    reporter_.failed(kService, "GET " + request.url + ": " + outcome.failure);
    return {};
  }
  if (outcome.cut)
    reporter_.failed(kService, "GET " + request.url + ": Antwort länger als "_cp1252 + std::to_string(kMaxBodyBytes) +
                                   " Bytes, dort abgeschnitten");
  return std::move(outcome.body);
}

}  // namespace fw::windows
