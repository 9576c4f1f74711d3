#pragma once
// SIGTERM, SIGINT and SIGHUP as close requests: a session that ends, a
// service manager that stops the program or Ctrl-C in its terminal close it
// as its window's close would, so that the phone is disconnected, held keys
// are let go of and config.ini and lastkm.kmap are written.
#include <QObject>
#include <functional>

namespace fw::desktop {

class CloseSignals : public QObject {
 public:
  // Until it is destroyed, each such signal calls `onClose` from the event
  // loop (a signal handler may not touch the program itself).
  explicit CloseSignals(std::function<void()> onClose);
  ~CloseSignals() override;

 private:
  void drain();

  std::function<void()> onClose_;
};

}  // namespace fw::desktop
