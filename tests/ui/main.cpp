// Widget tests on the offscreen platform: the real views, driven by mouse
// and keys, against the program on its stand-in ports.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
