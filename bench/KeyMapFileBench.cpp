// What a full KeyMap of 65535 entries, each with a typical description,
// costs to load and to save: the format alone in memory, and the whole
// LoadListViewToFile / SaveListViewToFile on real files (the save includes
// the flush to disk that makes it crash-safe).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "keymap/KeyMapFile.h"
#include "keymap/KeyMapFileIo.h"
#include "base/KeyMapList.h"
#include "linux/posix/PosixFiles.h"
#include "model/Form.h"

namespace {

constexpr std::size_t kEntries = 65535;

std::vector<fw::KeyMapEntry> fullKeyMap() {
  std::vector<fw::KeyMapEntry> rows;
  rows.reserve(kEntries);
  for (std::size_t i = 0; i < kEntries; ++i) {
    fw::KeyMapEntry e;
    e.key = "  " + std::to_string(i % 10);
    e.setDescription("/ A: Taste: 65 - A / Shift / P: SplashScreen zeigen / S: /home/user/sounds/ding.wav ");
    rows.push_back(std::move(e));
  }
  return rows;
}

std::string fileBytes() {
  std::string problem;
  return *fw::encodeKeyMap(fullKeyMap(), problem);
}

struct TempFolder {
  std::string path = (std::filesystem::temp_directory_path() / "fernwink-bench-XXXXXX").string();
  TempFolder() {
    if (!mkdtemp(path.data())) path.clear();
  }
  ~TempFolder() {
    if (!path.empty()) std::filesystem::remove_all(path);
  }
};

void BM_EncodeFullKeyMap(benchmark::State& state) {
  const auto rows = fullKeyMap();
  std::string problem;
  for (auto _ : state) benchmark::DoNotOptimize(fw::encodeKeyMap(rows, problem));
}
BENCHMARK(BM_EncodeFullKeyMap)->Unit(benchmark::kMillisecond);

void BM_DecodeFullKeyMap(benchmark::State& state) {
  const std::string bytes = fileBytes();
  fw::KeyMapFileFault fault;
  for (auto _ : state) benchmark::DoNotOptimize(fw::decodeKeyMap(bytes, fault));
  if (!fw::decodeKeyMap(bytes, fault)) state.SkipWithError("the full KeyMap was refused");
}
BENCHMARK(BM_DecodeFullKeyMap)->Unit(benchmark::kMillisecond);

void BM_SaveListViewToFile(benchmark::State& state) {
  TempFolder folder;
  fw::Form form("TForm1", "", 0, 0, 0);
  fw::KeyMapList list(form, "ListView1", {});
  list.replaceAll(fullKeyMap());
  fw::posix::PosixFiles files;
  const std::string path = folder.path + "/full.kmap";
  std::string error;
  for (auto _ : state)
    if (!fw::SaveListViewToFile(list, path, files, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SaveListViewToFile)->Unit(benchmark::kMillisecond);

void BM_LoadListViewToFile(benchmark::State& state) {
  TempFolder folder;
  fw::posix::PosixFiles files;
  const std::string path = folder.path + "/full.kmap";
  std::string reason;
  files.write(path, fileBytes(), reason);
  fw::Form form("TForm1", "", 0, 0, 0);
  fw::KeyMapList list(form, "ListView1", {});
  std::string error;
  for (auto _ : state)
    if (!fw::LoadListViewToFile(list, path, files, error)) state.SkipWithError(error.c_str());
  if (list.count() != kEntries) state.SkipWithError("the KeyMap did not load whole");
}
BENCHMARK(BM_LoadListViewToFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
