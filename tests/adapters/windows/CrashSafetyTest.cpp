// TerminateProcess at random moments while the Windows scenario runner
// saves a large KeyMap again and again and writes config.ini and
// lastkm.kmap at its exit: every file is afterwards the old one or the new
// one, whole, never a part, as on Linux under SIGKILL.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "base/ConfigFile.h"
#include "keymap/KeyMapFile.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string largeKeyMap() {
  std::vector<KeyMapEntry> rows;
  for (int i = 0; i < 40000; ++i)
    rows.push_back({"  " + std::to_string(i % 10), {"/ A: Taste: 65 - A / Shift / P: SplashScreen zeigen "}, 0});
  std::string problem;
  return *encodeKeyMap(rows, problem);
}

// The build names the runner by its path on the Linux side; wine's drive Z:
// is the Linux root.
std::wstring runnerPath() {
  std::wstring path = L"Z:";
  for (const char c : std::string(SCENARIO_BINARY)) path += c == '/' ? L'\\' : static_cast<wchar_t>(c);
  return path;
}

struct WinCrashSafety : ::testing::Test {
  fs::path folder;
  std::string keyMap;
  std::string config;

  void SetUp() override {
    std::mt19937 random(std::random_device{}());
    folder = fs::temp_directory_path() / ("fernwink-crash-" + std::to_string(random()));
    ASSERT_TRUE(fs::create_directory(folder));
    keyMap = largeKeyMap();
    config = joinConfigText(defaultSettingsLines());
    writeAll(folder / "lastkm.kmap", keyMap);
    writeAll(folder / "config.ini", config);
    std::string script = "start\n";
    // Far more saves than the latest kill leaves time for.
    for (int i = 0; i < 1500; ++i) script += "answer-file \"map.kmap\"\nclick Button3\n";
    script += "close TForm1\n";
    writeAll(folder / "saves.scn", script);
  }
  void TearDown() override { fs::remove_all(folder); }

  PROCESS_INFORMATION launch() {
    std::wstring command = L"\"" + runnerPath() + L"\" --dir \"" + folder.wstring() + L"\" \"" +
                           (folder / "saves.scn").wstring() + L"\"";
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = nul;
    startup.hStdError = nul;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process))
      process.hProcess = nullptr;
    CloseHandle(nul);
    return process;
  }
};

TEST_F(WinCrashSafety, AKillMidWriteLeavesEveryFileWhole) {
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> delayMs(300, 1500);
  int killedWhileRunning = 0;
  int sawTheSavedMap = 0;
  constexpr int kRuns = 20;
  for (int run = 0; run < kRuns; ++run) {
    const PROCESS_INFORMATION process = launch();
    ASSERT_NE(process.hProcess, nullptr) << "cannot start " << SCENARIO_BINARY << ": " << GetLastError();
    Sleep(static_cast<DWORD>(delayMs(random)));
    if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT && TerminateProcess(process.hProcess, 9))
      ++killedWhileRunning;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    if (fs::exists(folder / "map.kmap")) {
      ++sawTheSavedMap;
      EXPECT_EQ(readAll(folder / "map.kmap"), keyMap) << "run " << run;
    }
    EXPECT_EQ(readAll(folder / "lastkm.kmap"), keyMap) << "run " << run;
    EXPECT_EQ(readAll(folder / "config.ini"), config) << "run " << run;
    fs::remove(folder / "map.kmap");
  }
  // The test means something only if most runs were cut off mid-way, after
  // the program had begun to save.
  EXPECT_GT(killedWhileRunning, kRuns * 3 / 4);
  EXPECT_GT(sawTheSavedMap, kRuns / 2);
}

}  // namespace
}  // namespace fw
