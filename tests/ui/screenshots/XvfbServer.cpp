#include "XvfbServer.h"

#include <stdexcept>

XvfbServer::XvfbServer() {
  process_.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
  if (!process_.waitForStarted(5000)) throw std::runtime_error("Xvfb cannot be started");
  // It writes its display number to the descriptor once it accepts clients.
  QByteArray number;
  while (!number.contains('\n')) {
    if (!process_.waitForReadyRead(10000)) throw std::runtime_error("Xvfb named no display");
    number += process_.readAllStandardOutput();
  }
  display_ = ":" + QString::fromLatin1(number.trimmed());
}

XvfbServer::~XvfbServer() {
  process_.terminate();
  if (!process_.waitForFinished(3000)) process_.kill();
}
