// What the open on a worker thread costs for a device that opens at once
// (a pseudo-terminal, as a USB serial device): open() on the loop's thread
// against openAsync until its `done` has run on the loop, each with its
// close.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <string>

#include "PseudoTerminal.h"  // the simulated phone's
#include "qt/QtSerialPort.h"

namespace {

void BM_OpenOnTheLoopsThread(benchmark::State& state) {
  fw::phonesim::PseudoTerminal phone;
  fw::qt::QtSerialPort port;
  for (auto _ : state) {
    std::string reason;
    if (!port.open(phone.devicePath(), reason)) state.SkipWithError(reason.c_str());
    port.close();
  }
}
BENCHMARK(BM_OpenOnTheLoopsThread)->Unit(benchmark::kMicrosecond);

void BM_OpenAsyncUntilDone(benchmark::State& state) {
  fw::phonesim::PseudoTerminal phone;
  fw::qt::QtSerialPort port;
  for (auto _ : state) {
    QEventLoop loop;
    bool opened = false;
    std::string reason;
    port.openAsync(phone.devicePath(), [&](bool ok, const std::string& why) {
      opened = ok;
      reason = why;
      loop.quit();
    });
    loop.exec();
    if (!opened) state.SkipWithError(reason.c_str());
    port.close();
  }
}
BENCHMARK(BM_OpenAsyncUntilDone)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
