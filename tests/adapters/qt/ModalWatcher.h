#pragma once
// Acts on the next modal window of a given kind once it is open, from a
// timer of the event loop that the window's own exec() runs.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace fw::test {

template <class Window>
class ModalWatcher {
 public:
  // `act` runs once the window is open and `ready()` says so; it must
  // close the window. Without a window for `giveUpMs`, `gaveUp()` is true.
  explicit ModalWatcher(std::function<void(Window&)> act, std::function<bool()> ready = {},
                        int giveUpMs = 10000)
      : act_(std::move(act)), ready_(std::move(ready)), giveUpMs_(giveUpMs) {
    clock_.start();
    QObject::connect(&poll_, &QTimer::timeout, &poll_, [this] { look(); });
    poll_.start(5);
  }

  bool acted() const { return acted_; }
  bool gaveUp() const { return gaveUp_; }

 private:
  void look() {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    const bool late = clock_.elapsed() > giveUpMs_;
    if (window && window->isVisible() && (!ready_ || ready_() || late)) {
      poll_.stop();
      acted_ = true;
      act_(*window);
    } else if (late && !window) {
      poll_.stop();
      gaveUp_ = true;
    }
  }

  std::function<void(Window&)> act_;
  std::function<bool()> ready_;
  int giveUpMs_;
  QElapsedTimer clock_;
  QTimer poll_;
  bool acted_ = false;
  bool gaveUp_ = false;
};

}  // namespace fw::test
