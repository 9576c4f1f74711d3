#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Runner.h"
#include "Script.h"
#include "ToolPlatform.h"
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
    folder = tools::makeTemporaryFolder("fernwink-runner-test");
    ASSERT_FALSE(folder.empty());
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
  std::string read(const std::string& name) const {
    std::ifstream in(folder + "/" + name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(folder + "/" + name); }
};

constexpr const char* kConfigLines =
    "config \"autostartfalse\" \"COM4\" \"autoconnectfalse\" \"autolastkmtrue\" \"stopsound2000\" "
    "\"stopsplash2000\" \"nodisconfalse\" \"autotrennfalse\" \"noshfalse\" \"c\"\n";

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

// On Windows a file of the folder follows a backslash; it reads as on every
// other system. A backslash further in stays.
TEST(Transcript, WritesAFileOfTheFolderAfterTheSystemsSeparatorAsDirSlash) {
  fake::Transcript transcript;
  transcript.setFolder("C:\\T\\f", '\\');
  transcript.line("error").str("Cannot create file \"C:\\T\\f\\lastkm.kmap\". C:\\T\\f");
  transcript.line("write").str("C:\\T\\f/maps\\a.kmap");
  EXPECT_EQ(transcript.lines()[0].raw, "error \"Cannot create file \"$DIR/lastkm.kmap\". $DIR\"");
  EXPECT_EQ(transcript.lines()[1].raw, "write \"$DIR/maps\\a.kmap\"");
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

TEST_F(ScenarioRunner, ParsesTheFixtureAndFaultCommands) {
  struct Case {
    const char* script;
    int line;  // 0: accepted
  } cases[] = {
      {"config \"a\" \"b\\xE4\"\n", 0},
      {"config\n", 0},
      {"kmap lastkm.kmap\n  entry \"  1\" \"/ A: Play \"\n  entry \"  2\" \"\"\nend\n", 0},
      {"kmap empty.kmap\nend\n", 0},
      {"kmap a.kmap\n# a comment\n\nentry \"  1\" \"x\"\nend\nstart\nkmap b.kmap\nend\n", 0},
      {"file maps/a.kmap \"\"\n", 0},
      {"readonly on\nreadonly off\n", 0},
      {"lose-link\n", 0},
      {"lose-link 500\n", 0},
      {"config a\n", 1},
      {"config \"a\" b\n", 1},
      {"start\nkmap a.kmap\nentry \"  1\" \"x\"\n", 2},
      {"kmap\nend\n", 1},
      {"kmap a.kmap b.kmap\nend\n", 1},
      {"start\nentry \"  1\" \"x\"\n", 2},
      {"end\n", 1},
      {"kmap a.kmap\nentry \"  1\"\nend\n", 2},
      {"kmap a.kmap\nentry key \"x\"\nend\n", 2},
      {"kmap a.kmap\nentry \"  1\" \"x\" \"y\"\nend\n", 2},
      {"kmap a.kmap\nstart\nend\n", 2},
      {"kmap a.kmap\nkmap b.kmap\nend\nend\n", 2},
      {"kmap a.kmap\nend now\n", 2},
      {"readonly\n", 1},
      {"readonly yes\n", 1},
      {"readonly \"on\"\n", 1},
      {"lose-link now\n", 1},
      {"lose-link -1\n", 1},
      {"lose-link 1 2\n", 1},
      {"lose-link \"1\"\n", 1},
  };
  for (const auto& c : cases) {
    try {
      Runner::validate(parseScript(c.script));
      EXPECT_EQ(c.line, 0) << "accepted: " << c.script;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, c.line) << c.script << ": " << e.what();
    }
  }
}

TEST_F(ScenarioRunner, ConfigWritesEachLineWithCrLf) {
  run("config \"autostartfalse\" \"\" \"b\\xE4\"\n");
  EXPECT_EQ(read("config.ini"), "autostartfalse\r\n\r\nb\xE4\r\n");
  run("config\n");
  EXPECT_EQ(read("config.ini"), "");
  EXPECT_THROW(run("start\nconfig \"a\"\n"), ScriptError);  // set-up only
}

// What the rules change is shown by keymap-title-windows.scn; here, what a
// script may say.
TEST_F(ScenarioRunner, SystemNamesPosixOrWindowsBeforeTheStart) {
  EXPECT_EQ(run("system windows\nsystem posix\n").outcome, Outcome::Passed);
  EXPECT_THROW(run("system mac\n"), ScriptError);
  EXPECT_THROW(run("system\n"), ScriptError);
  EXPECT_THROW(run("start\nsystem windows\n"), ScriptError);
}

TEST_F(ScenarioRunner, KmapWritesTheEntriesInTheFileFormat) {
  const auto r = run("kmap maps/m.kmap\n  entry \"  1\" \"/ A: Play \"\n  entry \"  #\" \"\"\nend\n");
  EXPECT_EQ(r.outcome, Outcome::Passed);
  EXPECT_EQ(read("maps/m.kmap"), std::string("\x02\x00"
                                             "\x01\x00\x00\x00\x00\x00\x03\x00  1\x0A\x00/ A: Play "
                                             "\x01\x00\x00\x00\x00\x00\x03\x00  #\x00\x00",
                                             38));
  run("kmap e.kmap\nend\n");
  EXPECT_EQ(read("e.kmap"), std::string("\x00\x00", 2));
}

TEST_F(ScenarioRunner, KmapLastkmIsTheKeyMapLoadedAtStart) {
  const auto r = run(std::string(kConfigLines) +
                     "kmap lastkm.kmap\nentry \"  5\" \"/ Repeat \"\nend\nstart\nprint ListView1\n"
                     "expect \"ListView1[0] = \\\"  5\\\" \\\"/ Repeat \\\"\"\n");
  EXPECT_EQ(r.outcome, Outcome::Passed) << r.output;
}

TEST_F(ScenarioRunner, FileMakesTheFoldersOnItsPath) {
  run("file maps/deep/a.kmap \"ab\"\n");
  EXPECT_EQ(read("maps/deep/a.kmap"), "ab");
}

// A failed write prints no write line; reading goes on, and the script's own
// fixtures are still written.
TEST_F(ScenarioRunner, ReadonlyFailsTheProgramsWritesIntoItsFolder) {
  const auto r = run("readonly on\nkmap a.kmap\nend\nstart\nclick Button13\nprint file a.kmap\n"
                     "expect \"error \\\"Cannot create file \\\"$DIR/logfile.txt\\\". Permission denied\\\"\"\n"
                     "expect \"file a.kmap = \\\"\\x00\\x00\\\"\"\n"
                     "readonly off\nclick Button13\nexpect \"write \\\"logfile.txt\\\"\"\n");
  EXPECT_EQ(r.outcome, Outcome::Passed) << r.output;
  const std::string written = "write \"logfile.txt\"";
  EXPECT_EQ(r.output.find(written), r.output.rfind(written));  // the refused save wrote nothing
  EXPECT_TRUE(exists("logfile.txt"));
}

TEST_F(ScenarioRunner, LoseLinkHangsUpAnOpenPortOnly) {
  EXPECT_THROW(run("start\nlose-link\n"), ScriptError);
  EXPECT_THROW(run("lose-link\n"), ScriptError);
  const auto r = run("ports \"COM4\"\nstart\nclick Button1\nadvance 100\nlose-link\n"
                     "expect \"serial close\"\n"
                     "expect \"log \\\"Verbindung verloren: COM4: Input/output error\\\"\"\n"
                     "expect-not \"serial close\"\n");
  EXPECT_EQ(r.outcome, Outcome::Passed) << r.output;
  EXPECT_THROW(run("ports \"COM4\"\nstart\nclick Button1\nadvance 100\nlose-link\nlose-link\n"), ScriptError);
}

// A hang-up set for later comes at its time, in order with the timers; a
// port closed meanwhile stays closed and nothing more is told.
TEST_F(ScenarioRunner, LoseLinkWithATimeHangsUpThatMuchLater) {
  const std::string linked = "ports \"COM4\"\nstart\nclick Button1\nadvance 100\n";
  const auto later = run(linked + "lose-link 300\nadvance 299\nexpect-not \"serial close\"\nadvance 1\n"
                                  "expect \"serial close\"\n"
                                  "expect \"log \\\"Verbindung verloren: COM4: Input/output error\\\"\"\n"
                                  "print time\nexpect \"time = 400\"\n");
  EXPECT_EQ(later.outcome, Outcome::Passed) << later.output;
  const auto closed = run(linked + "lose-link 300\nlose-link\nadvance 1000\n");
  EXPECT_EQ(closed.outcome, Outcome::Passed) << closed.output;
  const std::string lost = "Verbindung verloren";
  EXPECT_EQ(closed.output.find(lost), closed.output.rfind(lost));
  EXPECT_THROW(run("start\nlose-link 300\n"), ScriptError);
}

// The welcome box at start, with Timer3 armed for 1000 ms before it opens;
// the connect it starts times out in a box of its own.
TEST_F(ScenarioRunner, BoxWaitFiresTheTimersDueUpToTheBoxsEnd) {
  const std::string setup =
      "config \"autostartfalse\" \"COM4\" \"autoconnecttrue\" \"autolastkmfalse\" \"stopsoundabc\" "
      "\"stopsplash2000\" \"nodisconfalse\" \"autotrennfalse\" \"noshfalse\" \"c\"\nports \"COM4\"\n";
  const auto atEnd = run(setup + "box-wait 1000\nstart\nprint time\n");
  const auto box = atEnd.output.find("box \"Willkommen!");
  const auto timer3 = atEnd.output.find("tray yellowico");
  const auto shown = atEnd.output.find("show TForm1");
  EXPECT_LT(box, timer3);
  EXPECT_LT(timer3, shown);
  EXPECT_NE(atEnd.output.find("time = 1000"), std::string::npos);
  EXPECT_EQ(atEnd.output.find("serial open"), std::string::npos);  // Timer5 falls due after the box

  const auto nested = run(setup + "box-wait 12000\nstart\nprint time\n");
  const auto timeout = nested.output.find("box \"Timeout beim Connecten. Bitte checken sie die Verbindung.\"");
  EXPECT_LT(nested.output.find("serial open \"COM4\" -> ok"), timeout);
  EXPECT_LT(timeout, nested.output.find("show TForm1"));
  EXPECT_NE(nested.output.find("time = 12000"), std::string::npos);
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
