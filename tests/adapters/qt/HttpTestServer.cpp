#include "HttpTestServer.h"

#include <QTcpSocket>
#include <QTimer>

namespace fw::test {

HttpAnswer HttpAnswer::status(int code, const QByteArray& reason, const QByteArray& body,
                              const QByteArray& extraHeaders) {
  QByteArray bytes = "HTTP/1.1 " + QByteArray::number(code) + " " + reason + "\r\n";
  bytes += "Content-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
  bytes += extraHeaders + "Connection: close\r\n\r\n" + body;
  return {bytes, false, {}};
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
  QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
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
  auto* wait = new QTimer(socket);
  QObject::connect(wait, &QTimer::timeout, socket, [socket, wait, answer] {
    if (answer.when && !answer.when()) return;
    wait->stop();
    socket->write(answer.bytes);
    socket->disconnectFromHost();
  });
  wait->start(answer.when ? 5 : 0);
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
