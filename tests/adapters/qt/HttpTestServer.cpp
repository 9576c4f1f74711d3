#include "HttpTestServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace fw::test {

HttpAnswer HttpAnswer::status(int code, const QByteArray& reason, const QByteArray& body,
                              const QByteArray& extraHeaders) {
  QByteArray bytes = "HTTP/1.1 " + QByteArray::number(code) + " " + reason + "\r\n";
  bytes += "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
  bytes += extraHeaders + "Connection: close\r\n\r\n" + body;
  return {bytes, false, {}, {}, 0};
}

HttpAnswer HttpAnswer::endless(const QByteArray& first, std::function<QByteArray(qint64)> piece, int everyMs) {
  HttpAnswer answer{first, false, {}, {}, 0};
  answer.piece = std::move(piece);
  answer.everyMs = everyMs;
  return answer;
}

HttpTestServer::HttpTestServer() {
  QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
    while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
  });
  server_.listen(QHostAddress::LocalHost, 0);
}

QByteArray HttpTestServer::url(const QByteArray& path) const {
  return "http://127.0.0.1:" + QByteArray::number(port()) + path;
}

void HttpTestServer::serve(QTcpSocket* socket) {
  auto connection = std::make_shared<HttpConnection>();
  connections_ << connection;
  QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [connection](qint64 bytes) { connection->sent += bytes; });
  QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, connection] {
    if (!socket->property("closing").toBool()) connection->closedByClient = true;
    socket->deleteLater();
  });
  QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
    if (socket->property("answered").toBool()) return;
    QByteArray seen = socket->property("seen").toByteArray() + socket->readAll();
    socket->setProperty("seen", seen);
    const qsizetype end = seen.indexOf("\r\n\r\n");
    if (end < 0) return;
    socket->setProperty("answered", true);
    requests_ << seen.left(end);
    reply(socket, seen.left(end));
  });
}

void HttpTestServer::reply(QTcpSocket* socket, const QByteArray& head) {
  const QByteArray path = head.split(' ').value(1);
  const auto found = answers_.constFind(path);
  const HttpAnswer answer =
      found != answers_.constEnd() ? *found : HttpAnswer::status(404, "Not Found", "no such page");
  if (answer.silent) return;
  if (answer.piece) return stream(socket, answer);
  auto* wait = new QTimer(socket);
  QObject::connect(wait, &QTimer::timeout, socket, [socket, wait, answer] {
    if (answer.when && !answer.when()) return;
    wait->stop();
    socket->write(answer.bytes);
    socket->setProperty("closing", true);
    socket->disconnectFromHost();
  });
  wait->start(answer.when ? 5 : 0);
}

void HttpTestServer::stream(QTcpSocket* socket, const HttpAnswer& answer) {
  socket->write(answer.bytes);
  auto* pace = new QTimer(socket);
  auto next = std::make_shared<qint64>(0);
  QObject::connect(pace, &QTimer::timeout, socket, [socket, answer, next] {
    // Fast, the queue is kept short so that the client, not this server,
    // holds what was sent.
    while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024) {
      const QByteArray piece = answer.piece((*next)++);
      if (piece.isEmpty()) return;
      socket->write(piece);
      if (answer.everyMs > 0) return;
    }
  });
  pace->start(answer.everyMs);
}

QByteArray headerOf(const QByteArray& head, const QByteArray& name) {
  for (const QByteArray& line : head.split('\n')) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().toLower() == name.toLower())
      return line.mid(colon + 1).trimmed();
  }
  return {};
}

}  // namespace fw::test
