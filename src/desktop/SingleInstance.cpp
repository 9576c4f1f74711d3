#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <cstdio>

namespace fw::desktop {

namespace {

constexpr int kAnswerMs = 2000;
const QByteArray kRaise = QByteArrayLiteral("raise\n");
const QByteArray kRaised = QByteArrayLiteral("raised\n");

// The folder as the file system names it, so that two spellings of one
// folder share one socket.
QString keyOf(const std::string& programFolder) {
  const QString folder = QString::fromLocal8Bit(programFolder.c_str());
  const QString canonical = QDir(folder).canonicalPath();
  const QByteArray name = (canonical.isEmpty() ? folder : canonical).toLocal8Bit();
  return QString::fromLatin1(QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(24));
}

// Empty without a runtime folder: nothing then goes to the file system's
// root.
QString basePath(const std::string& programFolder, const QString& runtimeFolder) {
  return runtimeFolder.isEmpty() ? QString() : runtimeFolder + QStringLiteral("/fernwink-") + keyOf(programFolder);
}

bool askToRaise(const QString& socketPath) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  if (!socket.waitForConnected(kAnswerMs)) return false;
  socket.write(kRaise);
  if (!socket.waitForBytesWritten(kAnswerMs)) return false;
  QByteArray answer;
  while (!answer.contains('\n') && socket.waitForReadyRead(kAnswerMs)) answer += socket.readAll();
  return answer == kRaised;
}

}  // namespace

QString runtimeFolder() { return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation); }

SingleInstance::SingleInstance(const std::string& programFolder, const QString& runtimeFolder)
    : folderLockPath_(programFolder + "/" + kLockFileName),
      runtimeLockPath_((basePath(programFolder, runtimeFolder) + QStringLiteral(".lock")).toLocal8Bit().toStdString()),
      socketPath_(basePath(programFolder, runtimeFolder) + QStringLiteral(".socket")) {
  if (runtimeFolder.isEmpty()) {
    runtimeLockPath_.clear();
    socketPath_.clear();
  }
}

SingleInstance::~SingleInstance() {
  if (server_) server_->close();
}

bool SingleInstance::claim(std::function<void()> onRaise) {
  switch (lock_.claim(folderLockPath_, folderLockProblem_)) {
    case LockFile::Claim::Taken:
      runningSocketPath_ = QString::fromLocal8Bit(LockFile::lineAt(folderLockPath_));
      return false;
    case LockFile::Claim::Unusable:
      if (!claimInRuntimeFolder()) return false;
      break;
    case LockFile::Claim::Held:
      if (!socketPath_.isEmpty() && !lock_.leave((socketPath_ + QLatin1Char('\n')).toLocal8Bit().toStdString()))
        std::fprintf(stderr, "fernwink: %s: ein späterer Start mit einem anderen Laufzeitordner findet dieses Fenster nicht\n",
                     folderLockPath_.c_str());
      break;
  }
  onRaise_ = std::move(onRaise);
  if (!socketPath_.isEmpty()) listen();
  return true;
}

// Without any lock the program runs rather than not at all, and says so.
bool SingleInstance::claimInRuntimeFolder() {
  std::string reason = "kein Laufzeitordner";
  const LockFile::Claim claim =
      runtimeLockPath_.empty() ? LockFile::Claim::Unusable : lock_.claim(runtimeLockPath_, reason);
  if (claim == LockFile::Claim::Taken) return false;
  if (claim == LockFile::Claim::Held)
    folderLockProblem_ += "; gesperrt wird im Laufzeitordner";
  else
    folderLockProblem_ += "; auch im Laufzeitordner nicht: " + reason + "; Fernwink startet ohne Sperre";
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

// The running instance may see another runtime folder than this start.
bool SingleInstance::raiseRunning() {
  if (!runningSocketPath_.isEmpty() && askToRaise(runningSocketPath_)) return true;
  return !socketPath_.isEmpty() && socketPath_ != runningSocketPath_ && askToRaise(socketPath_);
}

}  // namespace fw::desktop
