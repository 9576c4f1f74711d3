// What a received chunk of ten key lines costs: the cut into key lines alone,
// and the whole receive handler with its log lines and hand-over.
#include <benchmark/benchmark.h>

#include <string>

#include "app/Program.h"
#include "fake/StandInProgram.h"
#include "link/KeyLines.h"

namespace {

std::string tenKeyLines() {
  std::string chunk;
  for (int i = 0; i < 5; ++i) {
    chunk += "\r\n+CKEV: " + std::to_string(i) + ",1\r\n";
    chunk += "\r\n+CKEV: " + std::to_string(i) + ",0\r\n";
  }
  return chunk;
}

void BM_ParseTenKeyLines(benchmark::State& state) {
  const std::string chunk = tenKeyLines();
  for (auto _ : state) benchmark::DoNotOptimize(fw::parseKeyLines(chunk));
}
BENCHMARK(BM_ParseTenKeyLines);

void BM_ReceiveTenKeyLines(benchmark::State& state) {
  using namespace fw;
  // The program alone: no log listener, so the transcript's own cost of
  // recording log lines stays out of the figure.
  fake::StandInProgram world;
  world.serial.setPorts({"COM4"});
  Program program(world.ports(), Environment{"/f", "/f/x", {}});
  program.start();
  performClick(program.form1().Button1);
  world.clock.advance(100);
  world.serial.receive("\r\nOK\r\n");
  std::size_t handedOver = 0;
  program.parser().werteaus = [&](const std::string&) { ++handedOver; };

  const std::string chunk = tenKeyLines();
  for (auto _ : state) program.parser().ComPort1RxChar(chunk);
  if (handedOver != 10 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("keys lost");
  state.counters["keys"] = benchmark::Counter(static_cast<double>(handedOver), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReceiveTenKeyLines);

}  // namespace

BENCHMARK_MAIN();
