#include "qt/QtApplication.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

namespace fw::qt {
namespace {

// The main window's close handler quits; the handler runs to its end and
// the program's event loop ends after it.
TEST(QtApplication, QuitEndsTheEventLoopAfterTheHandler) {
  QtApplication application;
  QObject scope;  // no timer of this test outlives it
  bool handlerEnded = false;
  bool loopRanAfterQuit = false;
  QTimer::singleShot(0, &scope, [&] {
    application.quit();
    handlerEnded = true;
  });
  QTimer::singleShot(5000, &scope, [&] {
    loopRanAfterQuit = true;
    QApplication::exit(1);
  });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_TRUE(handlerEnded);
  EXPECT_FALSE(loopRanAfterQuit);
}

}  // namespace
}  // namespace fw::qt
