// QtDBus delivers replies through the event loop of an application object.
// Both bus addresses point nowhere until a test sets up its own bus, so
// that nothing in here can reach the machine's buses.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "TestBus.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  fw::test::pointBusesNowhere();
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
