#pragma once
// A small HTTP/1.1 server on loopback, in the test's own thread: it serves
// while the client under test waits in its nested event loop. Each path
// gets a scripted answer; every request head that arrives is kept.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <functional>

namespace fw::test {

struct HttpAnswer {
  // The bytes sent back, status line and all; never sent when `silent`.
  QByteArray bytes;
  bool silent = false;
  // Sent only once this says so (polled); right away when empty.
  std::function<bool()> when;

  static HttpAnswer status(int code, const QByteArray& reason, const QByteArray& body,
                           const QByteArray& extraHeaders = {});
  static HttpAnswer ok(const QByteArray& body) { return status(200, "OK", body); }
  static HttpAnswer never() { return {{}, true, {}}; }
};

class HttpTestServer {
 public:
  HttpTestServer();
  bool listening() const { return server_.isListening(); }
  quint16 port() const { return server_.serverPort(); }
  QByteArray url(const QByteArray& path) const;

  void answer(const QByteArray& path, HttpAnswer answer) { answers_[path] = std::move(answer); }
  // The head of each request received, up to its blank line.
  const QList<QByteArray>& requests() const { return requests_; }

 private:
  void serve(QTcpSocket* socket);
  void reply(QTcpSocket* socket, const QByteArray& head);

  QTcpServer server_;
  QMap<QByteArray, HttpAnswer> answers_;
  QList<QByteArray> requests_;
};

// The value of one header of a request head, or a null array.
QByteArray headerOf(const QByteArray& head, const QByteArray& name);

}  // namespace fw::test
