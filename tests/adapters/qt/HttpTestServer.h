#pragma once
// A small HTTP/1.1 server on loopback, in the test's own thread: it serves
// while the client under test waits in its nested event loop. Each path
// gets a scripted answer; every request head that arrives is kept.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QTcpServer>
#include <functional>
#include <memory>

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
  static HttpAnswer never() { return {{}, true, {}, {}, 0}; }
  // `first`, then piece(0), piece(1) ... until the client closes: a piece
  // every `everyMs`, or as fast as the client takes them when 0. An empty
  // piece sends nothing but keeps the connection open.
  static HttpAnswer endless(const QByteArray& first, std::function<QByteArray(qint64)> piece, int everyMs = 0);

  std::function<QByteArray(qint64)> piece;
  int everyMs = 0;
};

// What the server saw of one connection it answered.
struct HttpConnection {
  qint64 sent = 0;  // bytes the socket wrote
  bool closedByClient = false;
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
  // Each connection that sent a request, in order.
  const QList<std::shared_ptr<HttpConnection>>& connections() const { return connections_; }

 private:
  void serve(QTcpSocket* socket);
  void reply(QTcpSocket* socket, const QByteArray& head);
  void stream(QTcpSocket* socket, const HttpAnswer& answer);

  QTcpServer server_;
  QMap<QByteArray, HttpAnswer> answers_;
  QList<QByteArray> requests_;
  QList<std::shared_ptr<HttpConnection>> connections_;
};

// The value of one header of a request head, or a null array.
QByteArray headerOf(const QByteArray& head, const QByteArray& name);

}  // namespace fw::test
