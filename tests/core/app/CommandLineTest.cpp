#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

using Ask = CommandLine::Ask;
using Args = std::vector<std::string>;

TEST(CommandLine, KnownArgumentsRunOrAnswerAndAnythingElseIsRefusedByName) {
  struct Case {
    Args args;
    Ask ask;
    std::string problem;
  };
  const Args input{"--input"};
  const Case cases[] = {
      {{}, Ask::Run, ""},
      {{"am"}, Ask::Run, ""},
      {{"--input=x11"}, Ask::Run, ""},
      {{"--input", "wlr", "am"}, Ask::Run, ""},
      {{"--help"}, Ask::Help, ""},
      {{"am", "--help"}, Ask::Help, ""},
      {{"--version"}, Ask::Version, ""},
      {{"--version", "--help"}, Ask::Version, ""},
      {{"-h"}, Ask::Refuse, "unknown option -h"},
      {{"--bogus"}, Ask::Refuse, "unknown option --bogus"},
      {{"--help", "--bogus"}, Ask::Refuse, "unknown option --bogus"},
      {{"-"}, Ask::Refuse, "unknown option -"},
      {{"--input"}, Ask::Refuse, "the option --input needs a value"},
      {{"--input", ""}, Ask::Refuse, "the option --input needs a value"},
      {{"--input="}, Ask::Refuse, "the option --input needs a value"},
      {{"--inputx=1"}, Ask::Refuse, "unknown option --inputx=1"},
      {{"AM"}, Ask::Refuse, "unexpected argument AM"},
      {{"am", "map.kmap"}, Ask::Refuse, "unexpected argument map.kmap"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.args) shown += "[" + a + "]";
    const CommandLine line = readCommandLine(c.args, input);
    EXPECT_EQ(line.ask, c.ask) << shown;
    EXPECT_EQ(line.problem, c.problem) << shown;
  }
}

// The Windows program takes no option with a value.
TEST(CommandLine, WithoutValueOptionsInputIsUnknown) {
  EXPECT_EQ(readCommandLine({"--input=x11"}, {}).problem, "unknown option --input=x11");
  EXPECT_EQ(readCommandLine({"am"}, {}).ask, Ask::Run);
}

}  // namespace
}  // namespace fw
