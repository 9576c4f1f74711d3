// The log lines on standard error: written after the event that made them,
// in order, converted for a terminal, and none lost at the end.
#include <QCoreApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "LogEcho.h"

namespace fw::desktop {
namespace {

// A stream into memory: what the echo wrote so far.
struct Written {
  char* data = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&data, &size);
  ~Written() {
    std::fclose(file);
    std::free(data);
  }
  std::string text() {
    std::fflush(file);
    return std::string(data, size);
  }
};

TEST(LogEcho, LinesWaitForTheNextTurnOfTheLoopThenComeInOrderConverted) {
  Written out;
  LogEcho echo(out.file);
  echo.add("RX: +CKEV: 1,1\r\n");
  echo.add("auswertung: Lautst\xE4rke");
  echo.add("Связь\x1B[2J");
  EXPECT_EQ(out.text(), "");
  QCoreApplication::processEvents();
  EXPECT_EQ(out.text(),
            "fernwink: RX: +CKEV: 1,1\n"
            "fernwink: auswertung: Lautstärke\n"
            "fernwink: Связь\\x1B[2J\n");
  echo.add("danach");
  QCoreApplication::processEvents();
  EXPECT_EQ(out.text().substr(out.text().rfind("fernwink:")), "fernwink: danach\n");
}

TEST(LogEcho, AFlushInBetweenKeepsTheOrderAndWritesNothingTwice) {
  Written out;
  LogEcho echo(out.file);
  echo.add("eins");
  echo.flush();
  echo.add("zwei");
  echo.flush();
  echo.add("drei");
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(out.text(), "fernwink: eins\nfernwink: zwei\nfernwink: drei\n");
}

TEST(LogEcho, WhatStillWaitsAtTheEndIsWritten) {
  Written out;
  {
    LogEcho echo(out.file);
    for (int i = 0; i < 500; ++i) echo.add("Zeile " + std::to_string(i));
  }
  std::string expected;
  for (int i = 0; i < 500; ++i) expected += "fernwink: Zeile " + std::to_string(i) + "\n";
  EXPECT_EQ(out.text(), expected);
  // The write queued by the echo that is gone does not run.
  QCoreApplication::processEvents();
  EXPECT_EQ(out.text(), expected);
}

}  // namespace
}  // namespace fw::desktop

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
