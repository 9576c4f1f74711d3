#include "QtHttp.h"

#include <QEventLoop>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::qt {
namespace {

QNetworkRequest requestOf(const HttpRequest& request) {
  QNetworkRequest out(QUrl(QString::fromStdString(request.url)));
  out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  for (const auto& [name, value] : request.headers)
    out.setRawHeader(QByteArray::fromStdString(name), QByteArray::fromStdString(value));
  return out;
}

// One transfer, from the request to its end, with the body kept up to the
// cap. The reply is read as it comes in so that the toolkit never buffers
// more than the cap either.
struct Transfer {
  explicit Transfer(QNetworkReply* started) : reply(started) {}

  std::unique_ptr<QNetworkReply> reply;
  QByteArray body;
  bool cut = false;
  bool timedOut = false;

  void take() {
    if (cut) return;
    body += reply->read(QtHttp::kMaxBodyBytes + 1 - body.size());
    if (body.size() <= QtHttp::kMaxBodyBytes) return;
    body.truncate(QtHttp::kMaxBodyBytes);
    cut = true;
    reply->abort();
  }

  void wait(int timeoutMs) {
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);  // a coarse one may end the wait early
    QObject::connect(&timer, &QTimer::timeout, &loop, [this] {
      timedOut = true;
      reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [this] { take(); });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs);
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    take();
  }

  // Why the body is not the answer, or empty when it is.
  std::string failure(int timeoutMs) const {
    if (timedOut) return "keine Antwort innerhalb von " + std::to_string(timeoutMs) + " ms";
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status >= 300 && status < 400)
      return "Status " + std::to_string(status) + ", Weiterleitung nach " + reply->rawHeader("Location").toStdString() +
             " nicht befolgt";
    if (status != 0 && (status < 200 || status >= 300)) return "Status " + std::to_string(status);
    if (reply->error() != QNetworkReply::NoError && !cut)
      return withSystemMessage("keine Antwort", reply->errorString().toStdString());
    if (status == 0) return "keine HTTP-Antwort";
    return {};
  }
};

}  // namespace

QtHttp::QtHttp(ServiceReporter& reporter) : reporter_(reporter) {
  manager_.setProxy(QNetworkProxy::NoProxy);
}

std::string QtHttp::get(const HttpRequest& request) {
  const int timeoutMs = request.timeoutMs > 0 ? request.timeoutMs : kDefaultTimeoutMs;
  Transfer transfer(manager_.get(requestOf(request)));
  transfer.wait(timeoutMs);
  const std::string failure = transfer.failure(timeoutMs);
  if (!failure.empty()) {
    reporter_.failed(kService, "GET " + request.url + ": " + failure);
    return {};
  }
  if (transfer.cut)
    reporter_.failed(kService, "GET " + request.url + ": Antwort länger als "_cp1252 + std::to_string(kMaxBodyBytes) +
                                   " Bytes, dort abgeschnitten");
  return transfer.body.toStdString();
}

}  // namespace fw::qt
