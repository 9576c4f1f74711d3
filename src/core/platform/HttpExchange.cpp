#include "HttpExchange.h"

#include <algorithm>

#include "ServiceReporter.h"
#include "text/Windows1252Literal.h"

namespace fw {
namespace {

constexpr std::string_view kScheme = "http://";

// No byte that could end a request line or header early, nor a blank.
bool plain(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= ' ' || byte == 0x7F;
  });
}

bool digits(std::string_view text) {
  return !text.empty() && text.size() <= 5 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

HttpExchange::HttpExchange(const HttpRequest& request, const HttpCookies& cookies) : url_(request.url) {
  std::string_view rest = url_;
  if (rest.substr(0, kScheme.size()) != kScheme || !plain(rest)) {
    failure_ = "keine http://-Adresse";
    return;
  }
  rest.remove_prefix(kScheme.size());
  const auto slash = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, slash);
  std::string path(slash == std::string_view::npos ? "/" : rest.substr(slash));
  if (path.front() == '?') path.insert(0, "/");
  if (authority.find('@') != std::string_view::npos) authority = {};
  hostField_ = std::string(authority);
  std::string_view port;
  if (authority.substr(0, 1) == "[") {
    const auto close = authority.find(']');
    if (close != std::string_view::npos) {
      host_ = std::string(authority.substr(1, close - 1));
      if (authority.size() > close + 1) port = authority.substr(close + 1);
    }
  } else {
    const auto colon = authority.find(':');
    host_ = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) port = authority.substr(colon);
  }
  // What follows the host is nothing or a colon and the port.
  if (!port.empty()) port_ = port.front() == ':' && digits(port.substr(1)) ? std::stoi(std::string(port.substr(1))) : 0;
  if (host_.empty() || port_ <= 0 || port_ > 65535) {
    failure_ = "keine http://-Adresse";
    return;
  }
  requestText_ = "GET " + path + " HTTP/1.1\r\nHost: " + hostField_ + "\r\n";
  for (const auto& [name, value] : request.headers) requestText_ += name + ": " + value + "\r\n";
  const std::string cookie = cookies.headerFor(host_);
  if (!cookie.empty()) requestText_ += "Cookie: " + cookie + "\r\n";
  // One request a connection: the end of the answer is the end of it.
  requestText_ += "Connection: close\r\n\r\n";
}

void HttpExchange::failed(std::string why) {
  if (!ended()) failure_ = std::move(why);
}

void HttpExchange::timedOut(int timeoutMs) { failed("keine Antwort innerhalb von " + std::to_string(timeoutMs) + " ms"); }

std::string HttpExchange::finish(ServiceReporter& reporter, std::string_view service, HttpCookies& cookies) {
  const std::string told = "GET " + url_ + ": ";
  std::string why = failure_;
  if (why.empty() && reader_.state() == HttpResponseReader::State::Failed) why = reader_.failure();
  if (why.empty() && !reader_.ended()) why = "die Antwort endete nicht";
  if (!why.empty()) {
    reporter.failed(service, told + why);
    return {};
  }
  cookies.keep(host_, reader_.headers("set-cookie"));
  const int status = reader_.status();
  if (status >= 300 && status < 400) {
    reporter.failed(service, told + "Status " + std::to_string(status) + ", Weiterleitung nach " +
                                 reader_.header("location") + " nicht befolgt");
    return {};
  }
  if (status < 200 || status >= 300) {
    reporter.failed(service, told + "Status " + std::to_string(status));
    return {};
  }
  if (reader_.cut())
    reporter.failed(service, told + "Antwort länger als "_cp1252 + std::to_string(HttpResponseReader::kMaxBodyBytes) +
                                 " Bytes, dort abgeschnitten");
  return reader_.body();
}

}  // namespace fw
