// A flood of key pairs from the simulated phone through the Win32 serial
// port into the core's receive handler, under wine: how many key lines
// arrive, how fast, and the process's CPU time a line. Started by
// run-flood.sh (see CMakeLists.txt), which links the phone's
// pseudo-terminal as a COM port of the wine prefix.
//
//   bench_win_flood PAIRS [BUSY_US_PER_LINE]
//
// BUSY_US_PER_LINE: a handler slower than the core's, spinning that long
// for each key line, as a view that draws per line would.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Program.h"
#include "fake/StandInProgram.h"
#include "windows/WinSerialPort.h"
// After the core's headers: windows.h's macros bear the names of its keys.
#include <windows.h>

#include "../../tests/adapters/windows/LoopPump.h"
#include "../../tests/adapters/windows/PhonePort.h"
#include "windows/MessageWindow.h"

namespace {

using namespace fw;

double cpuSeconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e7;
}

void spinMicroseconds(long us) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(us);
  while (std::chrono::steady_clock::now() < until) {
  }
}

// The phone's script takes one raw write a line; a few thousand bytes each.
void sendFlood(long pairs) {
  const std::string pair = "+CKEV: 1,1\\r\\n+CKEV: 1,0\\r\\n";
  std::string raw;
  for (long i = 0; i < pairs; ++i) {
    raw += pair;
    if (raw.size() > 6000) {
      windows::test::tellPhone("raw \"" + raw + "\"");
      raw.clear();
    }
  }
  windows::test::tellPhone("raw \"" + raw + "end\\r\\n\"");
}

}  // namespace

int main(int argc, char** argv) {
  const long pairs = argc > 1 ? std::atol(argv[1]) : 100000;
  const long busyUs = argc > 2 ? std::atol(argv[2]) : 0;
  const std::string name = windows::test::phonePort();
  if (name.empty() || pairs <= 0) {
    std::fprintf(stderr, "bench_win_flood PAIRS [BUSY_US_PER_LINE], run by run-flood.sh\n");
    return 2;
  }
  // The core alone on stand-ins: no log listener, as in bench_receive_parser.
  fake::StandInProgram world;
  world.serial.setPorts({"COM4"});
  Program program(world.ports(), Environment{"/f", "/f/x", {}});
  program.start();
  performClick(program.form1().Button1);
  world.clock.advance(100);
  world.serial.receive("\r\nOK\r\n");
  long keyLines = 0;
  program.parser().werteaus = [&](const std::string&) {
    ++keyLines;
    if (busyUs > 0) spinMicroseconds(busyUs);
  };

  windows::MessageWindow window;
  windows::WinSerialPort port{window};
  long losses = 0;
  bool ended = false;
  port.onReceived = [&](const std::string& chunk) {
    program.parser().ComPort1RxChar(chunk);
    if (chunk.size() >= 5 && chunk.compare(chunk.size() - 5, 5, "end\r\n") == 0) ended = true;
  };
  port.onDataLost = [&](const std::string&) { ++losses; };
  std::string reason;
  if (!port.open(name, reason)) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), reason.c_str());
    return 1;
  }
  const double cpuBefore = cpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  sendFlood(pairs);
  const bool whole = windows::test::pumpUntil([&] { return ended; }, 300000);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = cpuSeconds() - cpuBefore;
  port.close();
  const long sent = 2 * pairs;
  std::printf("flood: %ld pairs, handler +%ld us a line: %ld of %ld key lines arrived (%.1f %%), %ld losses told, "
              "%.2f s, %.0f lines/s, CPU %.1f us a line sent%s\n",
              pairs, busyUs, keyLines, sent, 100.0 * static_cast<double>(keyLines) / static_cast<double>(sent), losses,
              seconds, static_cast<double>(keyLines) / seconds, 1e6 * cpu / static_cast<double>(sent),
              whole ? "" : " (the end line never came)");
  return whole ? 0 : 1;
}
