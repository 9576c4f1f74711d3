// The media player needs an application object and its event loop on the
// test thread; the sound server and the session bus come from each test
// and from the runner.
#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
