// fernwink.exe's options, which end the program before any window or port.
#include <gtest/gtest.h>

#include <string>

#include "ProgramProcess.h"

namespace fw::windesktop::test {
namespace {

std::string withoutCarriageReturns(std::string text) {
  std::erase(text, '\r');
  return text;
}

struct OptionCase {
  const char* option;
  const char* shown;
};

TEST(ProgramOptions, HelpAndVersionAreShownOnStandardOutputAndEndWithZero) {
  for (const OptionCase c : {OptionCase{"--version", "fernwink 2.1\n"},
                             OptionCase{"--help", "COM4, \\\\.\\COM10 and above"},
                             OptionCase{"--help", "%APPDATA%\\Fernwink"},
                             OptionCase{"--help", "a second start shows the first one's\nwindow and ends"},
                             OptionCase{"--help", "--folder FOLDER  keep config.ini"}}) {
    SCOPED_TRACE(c.option);
    ProgramFolder folder;
    ProgramProcess program(folder, {c.option});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.waitForExit(15000), 0);
    const std::string out = withoutCarriageReturns(readFile(folder.file("fernwink.out")));
    EXPECT_NE(out.find(c.shown), std::string::npos) << out;
    EXPECT_EQ(readFile(folder.file("config.ini")), "") << "an option must not start the program";
  }
}

TEST(ProgramOptions, AnUnknownOptionOrArgumentIsToldOnStandardErrorAndEndsWithTwo) {
  for (const OptionCase c : {OptionCase{"-h", "fernwink: unknown option -h\nUsage: fernwink [am] [--folder FOLDER]\n"},
                             OptionCase{"--folder", "fernwink: the option --folder needs a value\n"},
                             OptionCase{"--folder=", "fernwink: the option --folder needs a value\n"},
                             OptionCase{"--bogus", "fernwink: unknown option --bogus\n"},
                             // The ANSI code page's umlaut, as UTF-8 as every line on standard error.
                             OptionCase{"--b\xF6gus", "fernwink: unknown option --b\xC3\xB6gus\n"},
                             OptionCase{"--input=x11", "fernwink: unknown option --input=x11\n"},
                             OptionCase{"map.kmap", "fernwink: unexpected argument map.kmap\n"}}) {
    SCOPED_TRACE(c.option);
    ProgramFolder folder;
    ProgramProcess program(folder, {c.option});
    ASSERT_TRUE(program.started());
    EXPECT_EQ(program.waitForExit(15000), 2);
    const std::string err = withoutCarriageReturns(program.log());
    EXPECT_NE(err.find(c.shown), std::string::npos) << err;
    EXPECT_EQ(readFile(folder.file("fernwink.out")), "");
    EXPECT_EQ(readFile(folder.file("config.ini")), "") << "a refused option must not start the program";
  }
}

}  // namespace
}  // namespace fw::windesktop::test
