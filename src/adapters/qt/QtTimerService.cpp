#include "QtTimerService.h"

#include <QThread>

#include "platform/Timer.h"

namespace fw::qt {

QTimer* QtTimerService::timerFor(Timer& timer) {
  auto found = timers_.find(&timer);
  if (found != timers_.end()) return found->second;
  auto* qtimer = new QTimer(&owner_);
  qtimer->setSingleShot(true);
  QObject::connect(qtimer, &QTimer::timeout, qtimer, [&timer] { timer.tick(); });
  timers_.emplace(&timer, qtimer);
  return qtimer;
}

void QtTimerService::arm(Timer& timer, int intervalMs) {
  QTimer* qtimer = timerFor(timer);
  qtimer->setTimerType(intervalMs < kPreciseBelowMs ? Qt::PreciseTimer : Qt::CoarseTimer);
  qtimer->start(intervalMs);
}

// The Timer may be going away from inside its own tick, so its QTimer is
// stopped now and deleted only once its signal has returned.
void QtTimerService::disarm(Timer& timer) {
  auto found = timers_.find(&timer);
  if (found == timers_.end()) return;
  QTimer* qtimer = found->second;
  timers_.erase(found);
  qtimer->stop();
  qtimer->disconnect();
  qtimer->deleteLater();
}

void QtTimerService::blockingWait(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace fw::qt
