// SIGKILL at random moments while the program saves a large KeyMap again
// and again and writes config.ini and lastkm.kmap at its exit: every file
// is afterwards the old one or the new one, whole, never a part.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "base/ConfigFile.h"
#include "linux/posix/PosixFiles.h"
#include "keymap/KeyMapFile.h"

extern char** environ;

namespace fw {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string largeKeyMap() {
  std::vector<KeyMapEntry> rows;
  for (int i = 0; i < 40000; ++i)
    rows.push_back({"  " + std::to_string(i % 10), {"/ A: Taste: 65 - A / Shift / P: SplashScreen zeigen "}, 0});
  std::string problem;
  return *encodeKeyMap(rows, problem);
}

struct CrashSafety : ::testing::Test {
  fs::path folder;
  std::string keyMap;
  std::string config;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fernwink-crash-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    folder = pattern;
    keyMap = largeKeyMap();
    config = joinConfigText(defaultSettingsLines());
    writeAll(folder / "lastkm.kmap", keyMap);
    writeAll(folder / "config.ini", config);
    std::string script = "start\n";
    for (int i = 0; i < 300; ++i) script += "answer-file \"map.kmap\"\nclick Button3\n";
    script += "close TForm1\n";
    writeAll(folder / "saves.scn", script);
  }
  void TearDown() override { fs::remove_all(folder); }

  pid_t launch() {
    const std::string dir = folder.string();
    const std::string script = (folder / "saves.scn").string();
    std::vector<char*> argv = {const_cast<char*>(SCENARIO_BINARY), const_cast<char*>("--dir"),
                               const_cast<char*>(dir.c_str()), const_cast<char*>(script.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, SCENARIO_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
  }
};

TEST_F(CrashSafety, AKillMidWriteLeavesEveryFileWhole) {
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delayMs(1, 400);
  int killedWhileRunning = 0;
  for (int run = 0; run < 40; ++run) {
    const pid_t pid = launch();
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    if (::kill(pid, SIGKILL) == 0) ++killedWhileRunning;
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);

    if (fs::exists(folder / "map.kmap")) {
      EXPECT_EQ(readAll(folder / "map.kmap"), keyMap) << "run " << run;
    }
    EXPECT_EQ(readAll(folder / "lastkm.kmap"), keyMap) << "run " << run;
    EXPECT_EQ(readAll(folder / "config.ini"), config) << "run " << run;
    fs::remove(folder / "map.kmap");
  }
  // The test means something only if most runs were cut off mid-way.
  EXPECT_GT(killedWhileRunning, 30);
}

}  // namespace
}  // namespace fw
