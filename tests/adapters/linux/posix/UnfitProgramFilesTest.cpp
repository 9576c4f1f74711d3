// The program's own reads against the real file system: config.ini,
// lastkm.kmap, a KeyMap loaded from the menu or switched to by a phone
// key, and cmer.txt, each in turn a link to /dev/zero, a FIFO, a file past
// its cap and a folder. Each script runs once with the file missing and
// once with each of these: the program must neither wait nor take the file
// whole, and must do what it does for a missing file, word for word but
// the system's reason.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "UnfitFiles.h"
#include "base/ConfigFile.h"
#include "keymap/KeyMapFile.h"
#include "link/CmerMemory.h"

namespace fw {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::string config(bool loadLastKeyMap, bool noDiscon) {
  return joinConfigText({"autostartfalse", "COM4", "autoconnectfalse",
                         loadLastKeyMap ? "autolastkmtrue" : "autolastkmfalse", "stopsound2000", "stopsplash2000",
                         noDiscon ? "nodiscontrue" : "nodisconfalse", "autotrennfalse", "noshfalse", "c"});
}

std::string keyMap(const std::vector<KeyMapEntry>& rows) {
  std::string problem;
  return *encodeKeyMap(rows, problem);
}

struct Case {
  const char* what;
  const char* file;  // in the program's folder
  std::size_t cap;
  // Bytes the file past its cap starts with: what the program would use
  // if it read the file.
  std::string start;
  // The program's folder before the start, but for the file under test.
  std::function<void(const fs::path& folder)> setUp;
  // The script; the program's folder is `folder`.
  std::function<std::string(const fs::path& folder)> script;
  // A line the run with the file missing shows, so that the comparison
  // compares what matters.
  std::string missingShows;
};

const std::string kConnect = "click Button1\nadvance 100\n";

std::vector<Case> cases() {
  return {
      {"config.ini", "config.ini", kConfigFileMostBytes, config(false, true), [](const fs::path&) {},
       [](const fs::path&) { return "ports \"COM4\"\nstart\nprint state\nprint ListBox4\n"; },
       "optNoDiscon = 0"},
      {"lastkm.kmap", "lastkm.kmap", kKeyMapFileMostBytes, keyMap({{"  1", {"/ A: Play "}, 0}}),
       [](const fs::path& folder) { writeAll(folder / "config.ini", config(true, false)); },
       [](const fs::path&) { return "ports \"COM4\"\nstart\nprint TForm1\nprint ListView1\n"; },
       "TForm1.Caption = \"Fernwink\""},
      {"a KeyMap loaded from the menu", "map.kmap", kKeyMapFileMostBytes, keyMap({{"  1", {"/ A: Play "}, 0}}),
       [](const fs::path&) {},
       [](const fs::path&) {
         return "start\nanswer-file \"map.kmap\"\nclick Button2\nanswer-file \"map.kmap\"\nclick Button10\n"
                "print TForm1\nprint ListView1\n";
       },
       "error \"Cannot open file \\\"$DIR/map.kmap\\\". No such file or directory\""},
      {"a KeyMap switched to by a phone key", "map.kmap", kKeyMapFileMostBytes, keyMap({{"  2", {"/ A: Play "}, 0}}),
       [](const fs::path& folder) {
         writeAll(folder / "config.ini", config(true, false));
         writeAll(folder / "lastkm.kmap", keyMap({{"  1", {"/ K: " + (folder / "map.kmap").string() + " "}, 0}}));
       },
       [](const fs::path&) {
         return "ports \"COM4\"\nstart\n" + kConnect + "rx \"\\r\\nOK\\r\\n\"\nrx \"\\r\\n+CKEV: 1,1\\r\\n\"\n"
                "rx \"\\r\\n+CKEV: 1,0\\r\\n\"\nprint ListView1\n";
       },
       "log \"!aw-fehlgeschlagen!\""},
      {"cmer.txt", kCmerFileName, kCmerFileMostBytes, "COM4\tAT+CMER=2,2,0,0,0\r\n", [](const fs::path&) {},
       [](const fs::path&) { return "ports \"COM4\"\nstart\n" + kConnect; },
       "serial write \"AT+CMER=3,1,0,0,0\\r\""},
  };
}

struct UnfitProgramFiles : ::testing::Test {
  fs::path root;
  fs::path folder;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fernwink-unfit-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    root = pattern;
    folder = root / "program";
  }
  void TearDown() override { fs::remove_all(root); }

  struct Run {
    bool ended = false;
    int status = -1;
    std::string transcript;
  };

  // The runner on `script` in the program's folder, killed after 20 s.
  Run run(const std::string& script) {
    writeAll(root / "case.scn", script);
    const fs::path out = root / "transcript.txt";
    Run r;
    const pid_t pid = fork();
    if (pid == 0) {
      freopen(out.c_str(), "w", stdout);
      const std::string dir = folder.string(), scn = (root / "case.scn").string();
      execl(SCENARIO_BINARY, SCENARIO_BINARY, "--dir", dir.c_str(), scn.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        r.transcript = readAll(out);
        return r;
      }
      std::this_thread::sleep_for(20ms);
    }
    r.ended = true;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.transcript = readAll(out);
    return r;
  }

  void freshFolder(const Case& c) {
    fs::remove_all(folder);
    fs::create_directory(folder);
    c.setUp(folder);
  }
};

TEST_F(UnfitProgramFiles, EachFileOfAnUnfitKindIsTakenAsAMissingOne) {
  for (const auto& c : cases()) {
    freshFolder(c);
    const std::string script = c.script(folder);
    const Run missing = run(script);
    ASSERT_TRUE(missing.ended && missing.status == 0) << c.what << "\n" << missing.transcript;
    ASSERT_NE(missing.transcript.find("\n" + c.missingShows + "\n"), std::string::npos)
        << c.what << "\n" << missing.transcript;
    for (const auto& k : test::unfitKinds()) {
      freshFolder(c);
      std::string error;
      ASSERT_TRUE(test::makeUnfit(k.kind, (folder / c.file).string(), c.cap, error, c.start)) << error;
      const Run unfit = run(script);
      EXPECT_TRUE(unfit.ended) << c.what << " as " << k.name << ": still running after 20 s";
      EXPECT_EQ(unfit.status, 0) << c.what << " as " << k.name;
      EXPECT_EQ(unfit.transcript,
                replaced(missing.transcript, "No such file or directory", test::unfitReason(k.kind)))
          << c.what << " as " << k.name;
    }
  }
}

// The case's own check: with the file whole and below its cap, the
// program reads it and the run differs from the one without it, so that
// the comparison above can tell a read from a refusal.
TEST_F(UnfitProgramFiles, EachFileBelowItsCapIsRead) {
  for (const auto& c : cases()) {
    freshFolder(c);
    const std::string script = c.script(folder);
    const Run missing = run(script);
    freshFolder(c);
    writeAll(folder / c.file, c.start);
    const Run read = run(script);
    ASSERT_TRUE(read.ended) << c.what;
    EXPECT_EQ(read.status, 0) << c.what;
    EXPECT_NE(read.transcript, missing.transcript) << c.what;
    EXPECT_EQ(read.transcript.find("\n" + c.missingShows + "\n"), std::string::npos) << c.what << "\n"
                                                                                     << read.transcript;
  }
}

}  // namespace
}  // namespace fw
