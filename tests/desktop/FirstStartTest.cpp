#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "ChildProcess.h"
#include "DesktopRun.h"
#include "OneLanguage.h"
#include "UnfitFiles.h"

namespace fw::e2e {
namespace {

using FirstStart = DesktopRun;

// A session that ends while the welcome box of a first start is open closes
// the program as at any other time: the box goes, config.ini is written.
TEST_F(FirstStart, ASigtermWhileTheWelcomeBoxIsOpenClosesInOrder) {
  std::filesystem::remove(folder + "/config.ini");
  std::filesystem::remove(keyMapPath());
  startOnX();
  ASSERT_GT(program, 0);
  ASSERT_TRUE(waitForShownWindow());
  // The box is up and waits for its OK; nothing else of the program shows.
  usleep(300 * 1000);
  EXPECT_EQ(closeProgram(), 0);
  const std::string config = readFile(folder + "/config.ini");
  EXPECT_EQ(config.rfind("autostartfalse\r\n", 0), 0u) << config;
  EXPECT_TRUE(std::filesystem::exists(keyMapPath()));
}

// No sound server: QtMultimedia says so on standard error in its English,
// which is quoted after a German sentence, as every library's words are.
TEST_F(FirstStart, QtsOwnWordsOnStandardErrorAreQuotedAfterAGermanSentence) {
  const char* const before = std::getenv("PULSE_SERVER");
  const std::string kept = before ? before : "";
  setenv("PULSE_SERVER", (folder + "/no-sound-server").c_str(), 1);
  startOnX();
  if (before)
    setenv("PULSE_SERVER", kept.c_str(), 1);
  else
    unsetenv("PULSE_SERVER");
  ASSERT_GT(program, 0);
  ASSERT_TRUE(waitForShownWindow());
  EXPECT_TRUE(waitForLog("pa_context_connect() failed")) << readFile(folder + "/fernwink.log");
  EXPECT_EQ(closeProgram(), 0);
  std::istringstream log(readFile(folder + "/fernwink.log"));
  int quoted = 0;
  for (std::string line; std::getline(log, line);) {
    if (line.find("pa_context_connect") == std::string::npos) continue;
    EXPECT_EQ(line.rfind("fernwink: Meldung der Qt-Bibliothek (Systemmeldung: \"", 0), 0u) << line;
    EXPECT_EQ(line.substr(line.size() - 2), "\")") << line;
    EXPECT_EQ(one_language::englishWordsIn(line), std::vector<std::string>{}) << line;
    ++quoted;
  }
  EXPECT_GE(quoted, 1);
}

bool regularFile(const std::string& path) {
  struct stat s {};
  return lstat(path.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// config.ini or lastkm.kmap in the place of a FIFO with no writer or a
// link to /dev/zero: the window comes as for a missing file, and the end
// of the session ends the program, which writes a file in its place.
TEST_F(FirstStart, AFifoOrALinkToADeviceInAFilesPlaceStopsNeitherTheStartNorTheEnd) {
  const std::string config = readFile(folder + "/config.ini");
  const std::string keyMap = readFile(keyMapPath());
  using test::Unfit;
  for (const std::string name : {"config.ini", "lastkm.kmap"}) {
    for (const Unfit kind : {Unfit::Fifo, Unfit::LinkToZero}) {
      writeText(folder + "/config.ini", config);
      writeText(keyMapPath(), keyMap);
      std::string error;
      ASSERT_TRUE(test::makeUnfit(kind, folder + "/" + name, 0, error)) << error;
      startOnX();
      ASSERT_GT(program, 0);
      EXPECT_TRUE(waitForShownWindow()) << name;
      const int status = closeProgram();
      EXPECT_EQ(status, 0) << name;
      if (status == -2) {
        // Waits on the file still: the next start must not meet it.
        kill(program, SIGKILL);
        test::waitFor(program, 10000);
        program = -1;
        continue;
      }
      EXPECT_TRUE(regularFile(folder + "/" + name)) << name;
    }
  }
}

}  // namespace
}  // namespace fw::e2e
