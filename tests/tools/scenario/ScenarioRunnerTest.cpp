#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "Runner.h"
#include "Script.h"
#include "World.h"

namespace fw::scenario {
namespace {

struct RunResult {
  Outcome outcome;
  std::string output;
};

struct ScenarioRunner : ::testing::Test {
  std::string folder;

  void SetUp() override {
    folder = (std::filesystem::temp_directory_path() / "fernwink-runner-test-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(folder.data()));
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  RunResult run(const std::string& script) {
    std::ostringstream out;
    const auto commands = parseScript(script);
    Runner::validate(commands);
    World world(folder, &out);
    Runner runner(world, out);
    const Outcome outcome = runner.run(commands);
    return {outcome, out.str()};
  }
};

TEST_F(ScenarioRunner, ExpectMovesOnPastTheLineItMatched) {
  EXPECT_EQ(run("start\nexpect \"show TForm1\"\nexpect \"show TForm1\"\n").outcome, Outcome::Failed);
  EXPECT_EQ(run("start\nexpect \"show TForm1\"\nprint Timer1\nexpect \"Timer1.Enabled = 0\"\n").outcome,
            Outcome::Passed);
}

TEST_F(ScenarioRunner, ExpectNotLooksOnlySinceTheLastMatch) {
  const auto r = run("start\nexpect \"show TForm1\"\nexpect-not \"show TForm1\"\n");
  EXPECT_EQ(r.outcome, Outcome::Passed);
  const auto f = run("start\nexpect-not \"show TForm1\"\n");
  EXPECT_EQ(f.outcome, Outcome::Failed);
  EXPECT_NE(f.output.find("FAILED: expect-not \"show TForm1\""), std::string::npos);
}

TEST_F(ScenarioRunner, ComparesRawBytesAndPrintsEscapes) {
  const auto r = run("start\nexpect \"box \\\"Willkommen!\\r\\rMit Fernwink wird dein Handy zur "
                     "Fernbedienung!\\r\\rEs scheint als benutzt du zum ersten Mal Fernwink.\\r\\r"
                     "Aber keine Angst, die Bedienung ist einfach:\\r1.Mit deinem BT-Programm einen "
                     "seriellen COM-Port emulieren.\\r2.Nun hier, im Fernwink deinen COM-Port "
                     "w\\xE4hlen und verbinden.\\r3.Und schon kannst du neue Tasten-Ereignisse "
                     "erstellen.\\r...und sobald du dein Ereignis in der Liste hast, wird es\\rbeim "
                     "Tastendruck auf deinem Handy am PC ausgef\\xFChrt!\\r\\rAber Achtung! Schalte "
                     "immer die Tastensperre ein!\\r\\rUnd jetzt viel Spa\\xDF! - M.f.G. "
                     "Quarnel\\rP.S.: Alles und mehr nochmal in der Hilfe nachzulesen.\\\"\"\n");
  EXPECT_EQ(r.outcome, Outcome::Passed) << r.output;
  EXPECT_NE(r.output.find("w\\xE4hlen"), std::string::npos);
}

TEST(Transcript, WritesTheProgramsFolderAsDirInsideStrings) {
  fake::Transcript transcript;
  transcript.setFolder("/tmp/f");
  transcript.line("error").str("Cannot create file \"/tmp/f/config.ini\". /tmp/f");
  transcript.line("write").str("/tmp/other/x");
  EXPECT_EQ(transcript.lines()[0].raw, "error \"Cannot create file \"$DIR/config.ini\". $DIR\"");
  EXPECT_EQ(transcript.lines()[0].printed, "error \"Cannot create file \\\"$DIR/config.ini\\\". $DIR\"");
  EXPECT_EQ(transcript.lines()[1].raw, "write \"/tmp/other/x\"");
}

TEST_F(ScenarioRunner, RefusesMalformedScriptsNamingTheLine) {
  struct Case {
    const char* script;
    int line;
  } cases[] = {
      {"start\nfrobnicate\n", 2},
      {"\n# comment\nadvance ten\n", 3},
      {"check CheckBox1 maybe\n", 1},
      {"rx \"unterminated\n", 1},
      {"rx \"\\q\"\n", 1},
      {"rx \"\\x4\"\n", 1},
      {"expect show\n", 1},
      {"answer perhaps\n", 1},
  };
  for (const auto& c : cases) {
    try {
      Runner::validate(parseScript(c.script));
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, c.line) << c.script;
    }
  }
}

TEST_F(ScenarioRunner, ACommandThatCannotBeCarriedOutIsAnError) {
  EXPECT_THROW(run("click Button1\n"), ScriptError);           // before start
  EXPECT_THROW(run("start\nclick NoSuchButton\n"), ScriptError);
  EXPECT_THROW(run("start\nchoose ComComboBox1 3\n"), ScriptError);
  EXPECT_THROW(run("start\nclose TForm1\nclick Button1\n"), ScriptError);  // ended
}

TEST_F(ScenarioRunner, RxWhileThePortIsClosedIsDropped) {
  const auto r = run("start\nrx \"+CKEV: 1,1\\r\\n\"\nexpect \"rx dropped\"\n");
  EXPECT_EQ(r.outcome, Outcome::Passed) << r.output;
}

TEST_F(ScenarioRunner, TokenizesStringsWithEveryEscape) {
  const auto tokens = tokenize("rx \"a\\r\\n\\t\\\"\\\\\\x00\\xE4\" word", 1);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_EQ(tokens[1].text, std::string("a\r\n\t\"\\\0\xE4", 8));
  EXPECT_TRUE(tokens[1].quoted);
  EXPECT_EQ(tokens[2].text, "word");
  EXPECT_FALSE(tokens[2].quoted);
}

}  // namespace
}  // namespace fw::scenario
