#include "QtHttp.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>

#include "platform/HttpExchange.h"
#include "text/SystemMessage.h"

namespace fw::qt {
namespace {

// What is read from the socket at a time; the socket itself buffers no
// more than this between two reads.
constexpr qint64 kReadBytes = 16 * 1024;

// Pumps the exchange's bytes over one connection until it has ended or
// the time-out passed, then closes the connection.
void run(HttpExchange& exchange, int timeoutMs) {
  QTcpSocket socket;
  socket.setProxy(QNetworkProxy::NoProxy);
  socket.setReadBufferSize(kReadBytes);
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);  // a coarse one may end the wait early
  const auto stopIfEnded = [&] {
    if (exchange.ended()) loop.quit();
  };
  QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
    exchange.timedOut(timeoutMs);
    loop.quit();
  });
  QObject::connect(&socket, &QTcpSocket::connected, &loop, [&] {
    socket.write(QByteArray::fromStdString(exchange.requestText()));
  });
  QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
    while (!exchange.ended() && socket.bytesAvailable() > 0) {
      const QByteArray bytes = socket.read(kReadBytes);
      exchange.take(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    stopIfEnded();
  });
  QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
    // The server's close is the end of an answer without a length; what
    // it left unread is taken first.
    if (error == QAbstractSocket::RemoteHostClosedError) return;
    exchange.failed(withSystemMessage("keine Antwort", socket.errorString().toStdString()));
    loop.quit();
  });
  QObject::connect(&socket, &QTcpSocket::disconnected, &loop, [&] {
    const QByteArray rest = socket.readAll();
    if (!exchange.ended()) exchange.take(std::string_view(rest.constData(), static_cast<std::size_t>(rest.size())));
    exchange.closed();
    loop.quit();
  });
  timer.start(timeoutMs);
  socket.connectToHost(QString::fromStdString(exchange.host()), static_cast<quint16>(exchange.port()));
  if (!exchange.ended()) loop.exec(QEventLoop::ExcludeUserInputEvents);
  // Whatever the server still sends is refused from here on.
  QObject::disconnect(&socket, nullptr, &loop, nullptr);
  socket.abort();
}

}  // namespace

QtHttp::QtHttp(ServiceReporter& reporter) : reporter_(reporter) {}

std::string QtHttp::get(const HttpRequest& request) {
  const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs;
  HttpExchange exchange(request, cookies_);
  if (!exchange.ended()) run(exchange, timeoutMs);
  return exchange.finish(reporter_, kService, cookies_);
}

}  // namespace fw::qt
