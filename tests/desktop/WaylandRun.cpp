/*
 * Brings up the compositor, then wev as its client, then the program's folder and KeyMap, and
 * starts the program in an environment set for it. The start counts as done once the log tells of
 * the link.
 */
#include "WaylandRun.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"

namespace fw::e2e {

namespace {

using Clock = std::chrono::steady_clock;

const char* const kKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  4\" \"/ A: Taste: 37 / Ext \"\n"
    "\"  5\" \"/ A: Klick-Links \"\n"
    "\"  6\" \"/ A: Rechts \"\n";
}  // namespace

void WaylandRun::SetUp() {
  ASSERT_TRUE(sway.start()) << sway.error();
  ASSERT_TRUE(wev.start()) << "wev's window got no focus";
  makeFolder();
  buildKeyMap(kKeyMap, folder + "/lastkm.kmap");
}

bool WaylandRun::startLinked(const char* input) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("DISPLAY");
  if (input)
    setenv("FERNWINK_INPUT", input, 1);
  else
    unsetenv("FERNWINK_INPUT");
  program = startProgram();
  // The program was started with its own copy of the environment; clearing the variable here keeps
  // it from the test's later children.
  unsetenv("FERNWINK_INPUT");
  return program > 0 && waitForLog(kLinked);
}


}  // namespace fw::e2e
