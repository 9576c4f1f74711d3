// What one phone key costs the dispatcher: a press and its release, against
// a KeyMap of 50 entries and against one of the most a file can hold.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/Program.h"
#include "fake/StandInProgram.h"

namespace {

using namespace fw;

// Counts key events instead of recording them, so that a long run does not
// grow a transcript.
struct CountingKeys : KeyInjector {
  std::size_t events = 0;
  void keybd_event(std::uint8_t, std::uint8_t, std::uint32_t) override { ++events; }
};

// Every entry but the last is bound to another key; the last one presses a
// PC key with Shift, as a typical entry does.
std::vector<KeyMapEntry> keyMapOf(std::size_t size) {
  std::vector<KeyMapEntry> rows;
  for (std::size_t i = 0; i + 1 < size; ++i)
    rows.push_back({"  " + std::to_string(i % 90 + 10), {"/ A: Taste: 65 - A / Shift "}, 0});
  rows.push_back({"  5", {"/ A: Taste: 65 - A / Shift "}, 0});
  return rows;
}

void BM_PressAndRelease(benchmark::State& state) {
  fake::StandInProgram world;
  CountingKeys keys;
  ActionPorts actionPorts = world.actions.ports();
  ActionPorts counted{keys, actionPorts.pointer, actionPorts.mixer, actionPorts.mediaPlayer,
                      actionPorts.power, actionPorts.monitor, actionPorts.shell, actionPorts.sound,
                      actionPorts.screen, actionPorts.localTime};
  Program program(Ports{world.clock, world.dialogs, world.files, world.serial, world.tray, world.application,
                        counted, world.shell.ports()},
                  Environment{"/f", "/f/x", {}});
  program.start();
  program.form1().showKeyMapActive(true);
  program.form1().ListView1.replaceAll(keyMapOf(static_cast<std::size_t>(state.range(0))));

  for (auto _ : state) {
    program.state().pressFlag = "1";
    program.state().freshPress = 1;
    program.actions().werteaus("  5");
    program.state().pressFlag = "0";
    program.actions().werteaus("  5");
  }
  // Shift down, A down, Shift up at the press; A up at the release.
  if (keys.events != 4 * static_cast<std::size_t>(state.iterations())) state.SkipWithError("key events lost");
  if (program.form1().Button14.caption() != "0") state.SkipWithError("a run failed");
}
BENCHMARK(BM_PressAndRelease)->Arg(50)->Arg(65535)->Unit(benchmark::kMicrosecond);

// A KeyMap taken into the list, as a load or a switch does: what finding a
// key's rows costs up front.
void BM_KeyMapIntoTheList(benchmark::State& state) {
  fake::StandInProgram world;
  Program program(world.ports(), Environment{"/f", "/f/x", {}});
  const std::vector<KeyMapEntry> rows = keyMapOf(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) program.form1().ListView1.replaceAll(rows);
  if (program.form1().ListView1.count() != rows.size()) state.SkipWithError("rows lost");
}
BENCHMARK(BM_KeyMapIntoTheList)->Arg(65535)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
