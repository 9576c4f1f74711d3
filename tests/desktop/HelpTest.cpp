// fernwink --help: the program's own lines around the --input entry made
// from the table of input backends, printed without a display.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "ChildProcess.h"
#include "startup/GuidePath.h"
#include "linux/input/BackendHelp.h"
#include "linux/input/BackendTable.h"

namespace {

TEST(HelpTest, TheInputEntryOfTheTableStandsBetweenTheProgramsOwnLines) {
  const std::string help =
      fw::test::outputOf({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", FERNWINK_PROGRAM, "--help"});
  const std::string entry = fw::input::inputHelp(fw::input::backendTable());
  EXPECT_EQ(help.rfind("Usage: fernwink [--input=BACKEND] [am]\n", 0), 0u) << help;
  EXPECT_NE(help.find("wait before connecting\n" + entry + "  --help     show this text\n"), std::string::npos) << help;
  EXPECT_NE(help.find("Log lines also go to standard error.\n"), std::string::npos) << help;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), fw::input::kHelpWidth) << line;
}

// The addresses this build was configured with, or that it has none.
TEST(HelpTest, TheBuildsAddressesAreNamed) {
  const std::string help =
      fw::test::outputOf({"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", FERNWINK_PROGRAM, "--help"});
  const auto shown = [](std::string value) { return value.empty() ? std::string("none configured") : value; };
  EXPECT_NE(help.find("\nWeb site:     " + shown(FERNWINK_EXPECTED_WEBSITE) + "\n"), std::string::npos) << help;
  EXPECT_NE(help.find("\nUpdate host:  " + shown(FERNWINK_EXPECTED_UPDATE_HOST) + "\n"), std::string::npos) << help;
}

// The program in the build tree finds the guide the build made, where
// "Помощь" opens it; the install keeps the same layout.
TEST(HelpTest, TheBuildsProgramFindsTheBuildsGuide) {
  std::ifstream guide(fw::startup::linuxGuidePath(FERNWINK_PROGRAM));
  ASSERT_TRUE(guide) << fw::startup::linuxGuidePath(FERNWINK_PROGRAM);
  const std::string page((std::istreambuf_iterator<char>(guide)), std::istreambuf_iterator<char>());
  EXPECT_NE(page.find("Fernwink: user's guide</h1>"), std::string::npos);
  EXPECT_NE(page.find("<img alt=\"The main window\" src=\"screenshots/narrow.png\""), std::string::npos);
}

// Before anything else, even the display: a mistyped option never starts
// the program without a word.
TEST(HelpTest, AnUnknownOptionOrArgumentIsToldOnStandardErrorAndEndsWithTwo) {
  struct Case {
    const char* argument;
    const char* told;
  };
  for (const Case c : {Case{"-h", "fernwink: unknown option -h\nUsage: fernwink [--input=BACKEND] [am]\n"},
                       Case{"--bogus", "fernwink: unknown option --bogus\n"},
                       Case{"--input", "fernwink: the option --input needs a value\n"},
                       Case{"map.kmap", "fernwink: unexpected argument map.kmap\n"}}) {
    SCOPED_TRACE(c.argument);
    std::string name = (std::filesystem::temp_directory_path() / "fernwink-help-XXXXXX").string();
    const int err = mkstemp(name.data());
    ASSERT_GE(err, 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    const pid_t child = fw::test::spawn({FERNWINK_PROGRAM, c.argument}, fw::test::Streams{-1, out[1], err});
    close(out[1]);
    char buffer[64];
    const ssize_t printed = read(out[0], buffer, sizeof buffer);
    close(out[0]);
    EXPECT_EQ(fw::test::waitFor(child), 2);
    EXPECT_EQ(printed, 0) << "nothing on standard output";
    std::ifstream in(name);
    const std::string told((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    close(err);
    unlink(name.c_str());
    EXPECT_EQ(told.rfind(c.told, 0), 0u) << told;
  }
}

}  // namespace
