#include "ReceivePump.h"

#include <QtDebug>

#include "text/DisplayText.h"

namespace fw::qt {
namespace {

// How long one turn of the event loop hands received data to the core.
constexpr int kDeliverSliceMs = 10;
constexpr int kDrainIntervalMs = 20;

// The serial adapters' lines are the core's bytes; the terminal reads UTF-8.
void warn(std::string_view line) { qWarning("%s", displayText(line).c_str()); }

}  // namespace

ReceivePump::ReceivePump(SerialPort& port, Read read, Pending pending)
    : read_(std::move(read)),
      pending_(std::move(pending)),
      queue_(clock_, warn),
      cutWarnings_(clock_,
                   [this](std::string_view line) {
                     qWarning("Serieller Port %s: %s", name_.c_str(), terminalLogLine(line).c_str());
                   }),
      holdBack_(clock_, queue_, [this](std::string_view line) { cutWarning(line); }) {
  countTimer_.setSingleShot(true);
  QObject::connect(&countTimer_, &QTimer::timeout, [this] { countDue(); });
  tailTimer_.setSingleShot(true);
  tailTimer_.setTimerType(Qt::PreciseTimer);
  tailTimer_.setInterval(serial::LineHoldBack::kWaitMs);
  QObject::connect(&tailTimer_, &QTimer::timeout, [this] { tailWaitOver(); });
  drainTimer_.setInterval(kDrainIntervalMs);
  QObject::connect(&drainTimer_, &QTimer::timeout, [this] { absorb(read_()); });
  pumpTimer_.setSingleShot(true);
  pumpTimer_.setInterval(0);
  QObject::connect(&pumpTimer_, &QTimer::timeout, [this] { pump(); });
  queue_.deliverTo(port);
}

// No handler of the core may run while the port goes away.
ReceivePump::~ReceivePump() {
  queue_.stopDelivering();
  cutWarnings_.flush();
}

void ReceivePump::started(std::string name) { name_ = std::move(name); }

// A device does not always announce again data that came in while a
// handler ran a nested event loop, so what it holds is fetched at every
// turn; a backlog goes on at the next turn, so that the window keeps
// answering.
void ReceivePump::pump() {
  absorb(read_());
  if (queue_.delivering()) return;
  drainTimer_.start();
  const bool left = queue_.deliver(kDeliverSliceMs);
  drainTimer_.stop();
  if (left || pending_()) pumpTimer_.start();
}

void ReceivePump::lost(const std::string& cause, const QByteArray& last) {
  absorb(last);
  absorb(read_());
  holdBack_.release();
  tailTimer_.stop();
  countTimer_.stop();
  cutWarnings_.flush();
  qWarning("Serieller Port %s verloren: %s", name_.c_str(), displayText(cause).c_str());
  queue_.addLost(name_ + ": " + cause);
  pump();
}

void ReceivePump::reset() {
  countTimer_.stop();
  cutWarnings_.flush();
  tailTimer_.stop();
  drainTimer_.stop();
  pumpTimer_.stop();
  holdBack_.clear();
  queue_.clear();
}

// Complete lines go on at once; an unfinished line waits for its rest.
bool ReceivePump::absorb(const QByteArray& data) {
  const bool any = holdBack_.absorb(std::string_view(data.constData(), static_cast<size_t>(data.size())));
  if (any) restartTailTimer();
  return any;
}

void ReceivePump::restartTailTimer() {
  const int waitMs = holdBack_.waitMs();
  if (waitMs < 0)
    tailTimer_.stop();
  else
    tailTimer_.start(waitMs);
}

// Bytes may have come in unannounced while a handler ran a nested loop;
// they may hold the rest of the line, and then the wait goes on.
void ReceivePump::tailWaitOver() {
  if (!absorb(read_())) {
    holdBack_.expire();
    restartTailTimer();
  }
  pump();
}

void ReceivePump::cutWarning(std::string_view line) {
  cutWarnings_.tell(std::string(line));
  if (!countTimer_.isActive() && cutWarnings_.dueInMs() >= 0) countTimer_.start(cutWarnings_.dueInMs());
}

void ReceivePump::countDue() {
  cutWarnings_.due();
  if (cutWarnings_.dueInMs() >= 0) countTimer_.start(cutWarnings_.dueInMs());
}

}  // namespace fw::qt
