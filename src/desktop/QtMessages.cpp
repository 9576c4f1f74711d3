#include "QtMessages.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#include "text/DisplayText.h"
#include "text/SystemMessage.h"

namespace fw::desktop {

namespace {

std::function<void()>& beforeQtMessage() {
  static std::function<void()> before;
  return before;
}

bool onMainThread() {
  const QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void printQtMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (beforeQtMessage() && onMainThread()) beforeQtMessage()();
  std::fprintf(stderr, "%s\n", qtMessageLine(message.toStdString()).c_str());
  std::fflush(stderr);
  // Qt ends the program after a fatal message only when its own handler runs.
  if (type == QtFatalMsg) std::abort();
}

}  // namespace

// In UTF-8, as every line on standard error.
std::string qtMessageLine(const std::string& message) {
  return "fernwink: " + terminalLogLine(withSystemMessage("Meldung der Qt-Bibliothek", message));
}

void quoteQtMessages() { qInstallMessageHandler(printQtMessage); }

void setBeforeQtMessage(std::function<void()> before) { beforeQtMessage() = std::move(before); }

}  // namespace fw::desktop
