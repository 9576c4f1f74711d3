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

// A kill mid-write leaves its temporary file behind; the next write of the
// same file clears those that are old enough to belong to no running write.
TEST_F(CrashSafety, TheNextWriteClearsTheTemporaryFilesOfCutOffWrites) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const fs::path stale = folder / ".config.ini.fernwink-AAAAAA";
  const fs::path fresh = folder / ".config.ini.fernwink-BBBBBB";
  const fs::path otherFile = folder / ".lastkm.kmap.fernwink-CCCCCC";
  for (const auto& p : {stale, fresh, otherFile}) writeAll(p, "half");
  fs::last_write_time(stale, old);
  fs::last_write_time(otherFile, old);

  posix::PosixFiles files;
  std::string reason;
  ASSERT_TRUE(files.write((folder / "config.ini").string(), "new\r\n", reason)) << reason;
  EXPECT_EQ(readAll(folder / "config.ini"), "new\r\n");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(fs::exists(fresh));      // may be a write still running
  EXPECT_TRUE(fs::exists(otherFile));  // another file's; its own write clears it
}

// Files not written again in a run lose their leftovers at the next start.
TEST_F(CrashSafety, AtStartTheTemporaryFilesOfCutOffWritesAreCleared) {
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  const struct {
    const char* name;
    bool stale;
    bool removed;
  } cases[] = {
      {".config.ini.fernwink-AAAAAA", true, true},   {".lastkm.kmap.fernwink-x1Y2z3", true, true},
      {".config.ini.fernwink-BBBBBB", false, false},  // may be a write still running
      {"config.ini.fernwink-CCCCCC", true, false},    {".config.ini.fernwink-DDDDDDD", true, false},
      {".config.ini.other-EEEEEE", true, false},      {"logfile.txt", true, false},
  };
  for (const auto& c : cases) {
    writeAll(folder / c.name, "half");
    if (c.stale) fs::last_write_time(folder / c.name, old);
  }
  posix::removeStaleTemporaries(folder.string());
  for (const auto& c : cases) EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
}

}  // namespace
}  // namespace fw
