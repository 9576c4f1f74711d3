#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace fw::desktop {

namespace {

constexpr int kAnswerMs = 2000;
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");

// The folder as the file system names it, so that two spellings of one
// folder share one lock.
QString keyOf(const std::string& programFolder) {
  const QString folder = QString::fromLocal8Bit(programFolder.c_str());
  const QString canonical = QDir(folder).canonicalPath();
  const QByteArray name = (canonical.isEmpty() ? folder : canonical).toLocal8Bit();
  return QString::fromLatin1(QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(24));
}

QString basePath(const std::string& programFolder, const QString& runtimeFolder) {
  return runtimeFolder + QStringLiteral("/fernwink-") + keyOf(programFolder);
}

}  // namespace

QString runtimeFolder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

SingleInstance::SingleInstance(const std::string& programFolder, const QString& runtimeFolder)
    : lockPath_(basePath(programFolder, runtimeFolder) + QStringLiteral(".lock")),
      socketPath_(basePath(programFolder, runtimeFolder) + QStringLiteral(".socket")),
      lock_(lockPath_) {
  // Only a lock whose holder has died is stale: a running instance keeps
  // its lock however long it runs (the toolkit's default would hand it to
  // the next start after 30 s).
  lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

bool SingleInstance::claim(std::function<void()> onRaise) {
  if (!lock_.tryLock(0)) return false;
  onRaise_ = std::move(onRaise);
  listen();
  return true;
}

// The socket of an instance that was killed is still there: the lock says
// that it is nobody's now.
void SingleInstance::listen() {
  QLocalServer::removeServer(socketPath_);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
    while (QLocalSocket* client = server_->nextPendingConnection()) {
      QObject::connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      QObject::connect(client, &QLocalSocket::readyRead, client, [this, client] {
        if (!client->readAll().contains(kRaise)) return;
        client->write(kRaised);
        client->flush();
        if (onRaise_) onRaise_();
      });
    }
  });
  server_->listen(socketPath_);
}

bool SingleInstance::raiseRunning() {
  QLocalSocket socket;
  socket.connectToServer(socketPath_);
  if (!socket.waitForConnected(kAnswerMs)) return false;
  socket.write(kRaise);
  if (!socket.waitForBytesWritten(kAnswerMs)) return false;
  QByteArray answer;
  while (!answer.contains('\n') && socket.waitForReadyRead(kAnswerMs)) answer += socket.readAll();
  return answer == kRaised;
}

}  // namespace fw::desktop
