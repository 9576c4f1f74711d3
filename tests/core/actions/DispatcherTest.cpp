// The dispatcher on a running program: segments in order, KeyMap switches
// inside a run, the failure path, and the release of every key it pressed.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"
#include "actions/LongPressSetting.h"
#include "base/ConfigFile.h"
#include "base/SettingsLines.h"
#include "keymap/KeyMapFile.h"

namespace fw {
namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

std::vector<KeyMapEntry> entries(const Rows& rows) {
  std::vector<KeyMapEntry> out;
  for (const auto& [key, description] : rows) out.push_back({key, {description}, 0});
  return out;
}

struct Dispatch : ::testing::Test, fw::testing::ProgramFixture {
  std::size_t mark = 0;

  void SetUp() override {
    start();
    program->form1().showKeyMapActive(true);
  }
  void keyMap(const Rows& rows) { program->form1().ListView1.replaceAll(entries(rows)); }
  void file(const std::string& name, const Rows& rows) {
    std::string problem;
    files.content[path(name)] = *encodeKeyMap(entries(rows), problem);
  }
  void run(const std::string& key, const char* pressFlag) {
    mark = transcript.lines().size();
    program->state().pressFlag = pressFlag;
    program->state().freshPress = 1;
    program->actions().werteaus(key);
  }
  void press(const std::string& key) { run(key, "1"); }
  void release(const std::string& key) { run(key, "0"); }
  // The effects of the last run, log lines left out unless asked for.
  std::vector<std::string> effects(bool withLog = false) const {
    std::vector<std::string> out;
    for (std::size_t i = mark; i < transcript.lines().size(); ++i) {
      const std::string& raw = transcript.lines()[i].raw;
      if (withLog || raw.rfind("log ", 0) != 0) out.push_back(raw);
    }
    return out;
  }
  bool failed() const {
    const auto all = effects(true);
    return std::find(all.begin(), all.end(), "log \"!aw-fehlgeschlagen!\"") != all.end();
  }
  std::vector<std::string> alldowns() const { return program->form1().alldowns.items(); }
};

using Lines = std::vector<std::string>;

TEST_F(Dispatch, AnEntryWithAllEightSegmentsIsPerformedInTheEditorsOrder) {
  files.content[path("ding.wav")] = "RIFF";
  file("next.kmap", {{"  9", "/ A: Play "}});
  const std::string all =
      "/ A: Taste: 37 / Alt / Strg / Shift / Ext / P: SplashScreen zeigen / S: /prog/ding.wav "
      "/ K: /prog/next.kmap ";
  keyMap({{"  5", all}});
  press("  5");
  EXPECT_EQ(effects(true), (Lines{"sound open \"$DIR/ding.wav\" -> ok", "sound play",
                                  "keybd 16 0 0", "keybd 18 0 0", "keybd 17 0 0", "keybd 37 75 1",
                                  "keybd 17 0 2", "keybd 18 0 2", "keybd 16 0 2", "log \"aw-fertig\""}));
  // The popup came before the switch: it shows the old KeyMap's entry.
  EXPECT_TRUE(program->form("TForm4")->visible());
  EXPECT_EQ(program->form1().ListView1.at(0).key, "  9");
  EXPECT_EQ(program->state().keyMapModified, 0);
  EXPECT_EQ(program->form1().Timer8.interval(), 140);
  EXPECT_EQ(alldowns(), Lines{"  5"});
  EXPECT_EQ(dialogs.folderOf(), "/prog/next.kmap");
}

TEST_F(Dispatch, ASwitchInsideARunGoesOnWithTheNewKeyMapsLaterRows) {
  file("next.kmap", {{"  1", "/ A: Taste: 65 - A "}, {"  5", "/ A: Taste: 66 - B "}});
  keyMap({{"  5", "/ K: /prog/next.kmap "}, {"  5", "/ A: Taste: 67 - C "}});
  press("  5");
  EXPECT_EQ(effects(true), (Lines{"keybd 66 48 0", "log \"aw-fertig\""}));
  EXPECT_EQ(program->form1().ListView1.itemIndex(), 1);
}

TEST_F(Dispatch, ASwitchToAShorterKeyMapFailsAtTheFirstRowPastItsEnd) {
  file("short.kmap", {{"  5", "/ A: Taste: 65 - A "}});
  keyMap({{"  5", "/ K: /prog/short.kmap "}, {"  1", "/ A: Play "}, {"  5", "/ A: Play "}});
  press("  5");
  EXPECT_EQ(effects(true), (Lines{"log \"!aw-fehlgeschlagen!\"", "beep error"}));
  EXPECT_EQ(program->form1().Button14.caption(), "1");
  EXPECT_EQ(program->form1().ListView1.count(), 1u);
}

// A key's entries run in the list's order, as the list stands after its
// edits; a switch inside the run hands the later rows to the new KeyMap,
// as far as the old one's length.
TEST_F(Dispatch, AKeysEntriesRunInTheListsOrderAfterEditsAndSwitches) {
  file("short.kmap", {{"  1", "/ A: Taste: 65 - A "}, {"  5", "/ A: Taste: 66 - B "}});
  file("long.kmap", {{"  1", "/ A: Tab "}, {"  5", "/ A: Taste: 66 - B "}, {"  5", "/ A: Taste: 67 - C "}});
  const Rows start = {{"  5", "/ A: Taste: 68 - D "}, {"  1", "/ A: Taste: 69 - E "},
                      {"  5", "/ A: Taste: 70 - F "}, {"  6", "/ A: Taste: 71 - G "}};
  const struct {
    const char* what;
    void (*edit)(KeyMapList&);
    Rows keyMap;  // none: `start`, edited
    Lines keys;   // the key events of the press of "  5"
    bool fails;
    int itemIndex;  // a switch loads with none selected
  } cases[] = {
      {"as loaded", [](KeyMapList&) {}, {}, {"keybd 68 32 0", "keybd 70 33 0"}, false, 2},
      {"the first deleted", [](KeyMapList& l) { l.erase(0); }, {}, {"keybd 70 33 0"}, false, 1},
      {"another rebound to it", [](KeyMapList& l) { l.replace(1, "  5", "/ A: Taste: 69 - E "); }, {},
       {"keybd 68 32 0", "keybd 69 18 0", "keybd 70 33 0"}, false, 2},
      {"one rebound away", [](KeyMapList& l) { l.replace(2, "  7", "/ A: Taste: 70 - F "); }, {},
       {"keybd 68 32 0"}, false, 0},
      {"one appended", [](KeyMapList& l) { l.append({"  5", {"/ A: Taste: 72 - H "}, 0}); }, {},
       {"keybd 68 32 0", "keybd 70 33 0", "keybd 72 35 0"}, false, 4},
      {"a switch to a longer KeyMap", [](KeyMapList&) {},
       {{"  5", "/ A: Taste: 68 - D "}, {"  5", "/ K: /prog/long.kmap "}},
       {"keybd 68 32 0"}, false, -1},
      {"a switch to a shorter KeyMap", [](KeyMapList&) {},
       {{"  5", "/ K: /prog/short.kmap "}, {"  1", "/ A: Tab "}, {"  5", "/ A: Taste: 68 - D "}},
       {"keybd 66 48 0"}, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    keyMap(c.keyMap.empty() ? start : c.keyMap);
    c.edit(program->form1().ListView1);
    press("  5");
    Lines keys;
    for (const auto& line : effects())
      if (line.rfind("keybd", 0) == 0 && line.back() == '0') keys.push_back(line);
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(failed(), c.fails);
    EXPECT_EQ(program->form1().ListView1.itemIndex(), c.itemIndex);
    release("  5");
  }
}

TEST_F(Dispatch, FailuresEndTheRunWhereTheyOccur) {
  struct Case {
    const char* what;
    std::string description;
    std::size_t line;
    const char* lineText;
    Lines before;  // what the run did before it failed
  };
  const std::vector<Case> cases = {
      {"unreadable KeyMap", "/ A: Play / K: /prog/missing.kmap ", kLineStopSplash, "stopsplash2000", {}},
      {"stopsplash for the popup", "/ P: SplashScreen zeigen ", kLineStopSplash, "stopsplash2 s", {}},
      {"stopsplash for the clock", "/ A: FullScreen-Uhrzeit ", kLineStopSplash, "stopsplash", {}},
      {"stopsound", "/ S: /prog/ding.wav ", kLineStopSound, "stopsoundlong", {}},
      {"key code", "/ A: Taste: x1 / Shift / Alt ", kLineStopSplash, "stopsplash2000",
       {"keybd 16 0 0", "keybd 18 0 0", "keybd 18 0 2", "keybd 16 0 2"}},
  };
  int failures = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsLines(program->form1().ListBox4).setLine(c.line, c.lineText);
    keyMap({{"  5", c.description}, {"  5", "/ A: Tab "}});
    press("  5");
    Lines expected = c.before;
    expected.push_back("log \"!aw-fehlgeschlagen!\"");
    expected.push_back("beep error");
    EXPECT_EQ(effects(true), expected);
    EXPECT_EQ(program->form1().Button14.caption(), std::to_string(++failures));
    EXPECT_FALSE(program->form("TForm4")->visible());
    EXPECT_FALSE(program->form("TForm5")->visible());
    EXPECT_FALSE(program->form1().Timer9.enabled());
    EXPECT_TRUE(alldowns().empty());
  }
  SettingsLines(program->form1().ListBox4).setLine(kLineStopSound, "stopsound2000");
}

TEST_F(Dispatch, TheReleaseSendsWhatThePressHeldAndNothingMore) {
  keyMap({{"  5", "/ A: Taste: 65 - A "}, {"  5", "/ A: Taste: 40 / Ext "}, {"  6", "/ A: Taste: 66 - B "}});
  press("  5");
  press("  6");
  release("  5");
  EXPECT_EQ(effects(true), (Lines{"keybd 65 30 2", "keybd 40 80 3", "keybd 65 30 2", "keybd 40 80 3",
                                  "log \"aw-fertig\""}));
  EXPECT_EQ(alldowns(), Lines{"  6"});
}

TEST_F(Dispatch, AKeyTheReleaseCannotNameStillComesUpWithItsFlags) {
  // An edit, or a switch, between press and release names another key, or
  // the same key without its extended flag (Up, not the numpad's 8): the
  // key-up of the plain key leaves the extended one held.
  const struct {
    const char* name;
    const char* atRelease;
    Lines effects;
  } cases[] = {
      {"another key", "/ A: Taste: 66 - B ", {"keybd 66 48 2", "keybd 38 72 3", "log \"aw-fertig\""}},
      {"the key without Ext", "/ A: Taste: 38 ", {"keybd 38 72 2", "keybd 38 72 3", "log \"aw-fertig\""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    keyMap({{"  5", "/ A: Taste: 38 / Ext "}});
    press("  5");
    keyMap({{"  5", c.atRelease}});
    release("  5");
    EXPECT_EQ(effects(true), c.effects);
    EXPECT_TRUE(alldowns().empty());
  }
}

// Every KeyMap switch shortens the repeat's interval by 10 ms; a fresh press
// of a repeating key starts again at 150 ms.
TEST_F(Dispatch, AFreshPressRepeatsAtTheFirstIntervalHoweverSwitchesShortenedIt) {
  const Rows rows = {{"  5", "/ A: Taste: 65 - A / Repeat "}, {"  6", "/ K: /prog/same.kmap "}};
  file("same.kmap", rows);
  keyMap(rows);
  Timer& repeat = program->form1().Timer8;
  press("  6");
  press("  6");
  ASSERT_EQ(repeat.interval(), 130);
  press("  5");
  EXPECT_EQ(repeat.interval(), 150);
  mark = transcript.lines().size();
  clock.advance(149);
  EXPECT_EQ(effects(), Lines{});
  clock.advance(1);
  EXPECT_EQ(effects(), Lines{"keybd 65 30 0"});
}

TEST_F(Dispatch, ABadKeyNumberAtTheReleaseEndsOnlyTheWalk) {
  keyMap({{"  5", "/ A: Taste: 65 - A "}});
  press("  5");
  press("  5");
  program->form1().Timer8.start();
  keyMap({{"  5", "/ A: Taste: 6x "}});
  release("  5");
  // The walk stopped at the first item; the held key comes up all the same.
  EXPECT_EQ(effects(true), (Lines{"keybd 65 30 2", "keybd 65 30 2", "log \"aw-fertig\""}));
  EXPECT_FALSE(program->form1().Timer8.enabled());
  EXPECT_TRUE(alldowns().empty());
  EXPECT_EQ(program->form1().Button14.caption(), "0");
}

TEST_F(Dispatch, AClosingProgramLetsGoOfEveryKeyAndButton) {
  keyMap({{"  5", "/ A: Taste: 65 - A / Repeat "}, {"  6", "/ A: Klick-Links "}, {"  7", "/ A: Links "}});
  press("  5");
  press("  6");
  press("  7");
  mark = transcript.lines().size();
  program->requestClose();
  ASSERT_TRUE(program->ended());
  const Lines out = effects();
  EXPECT_EQ(std::count(out.begin(), out.end(), "keybd 65 30 2"), 1);
  EXPECT_EQ(std::count(out.begin(), out.end(), "mouse 4"), 1);
  for (Timer* t : {&program->form1().Timer8, &program->form1().mausleft})
    EXPECT_FALSE(t->enabled()) << t->name();
  EXPECT_TRUE(alldowns().empty());
}

TEST_F(Dispatch, ASegmentWithoutItsClosingBlankLosesItsLastByte) {
  keyMap({{"  5", "/ A: Play"}, {"  6", "/ A: Programm starten: "}});
  actions.mediaPlayer.setExists(true);
  press("  5");
  EXPECT_EQ(effects(true), Lines{"log \"aw-fertig\""});
  press("  6");
  EXPECT_EQ(effects(true), (Lines{"open \"\"", "log \"aw-fertig\""}));
}

// A key with a long entry: a fresh press of another key decides its wait as
// a tap before that key's own entries run; the key waiting is always the
// last one pressed.
TEST_F(Dispatch, AnotherKeysPressDecidesAWaitAsATap) {
  keyMap({{"  5", "/ A: Taste: 65 - A "}, {"  5", "/ A: Taste: 66 - B / L: Halten "},
          {"  6", "/ A: Taste: 67 - C "}, {"  7", "/ A: Taste: 68 - D / L: Halten "}});
  press("  5");
  EXPECT_EQ(effects(), Lines{});
  press("  6");
  EXPECT_EQ(effects(), (Lines{"keybd 65 30 0", "keybd 67 46 0"}));
  // The tap lets go of its own key only.
  release("  5");
  EXPECT_EQ(effects(), Lines{"keybd 65 30 2"});
  press("  7");
  press("  5");
  EXPECT_EQ(effects(), Lines{});
  clock.advance(500);
  // The 7 was tapped into nothing by the 5, which is held.
  EXPECT_EQ(effects(), Lines{"keybd 66 48 0"});
  release("  5");
  EXPECT_EQ(effects(), Lines{"keybd 66 48 2"});
  release("  6");
  EXPECT_EQ(effects(), Lines{"keybd 67 46 2"});
  release("  7");
  EXPECT_EQ(effects(), Lines{});
  EXPECT_TRUE(alldowns().empty());
}

// The threshold's run goes through the failure path as every run does: the
// keys it pressed come up at the release, and nothing else runs.
TEST_F(Dispatch, AHoldThatFailsEndsThroughTheFailurePath) {
  keyMap({{"  5", "/ A: Taste: x / Shift / L: Halten "}, {"  5", "/ A: Tab "}});
  press("  5");
  mark = transcript.lines().size();
  clock.advance(500);
  EXPECT_EQ(effects(true), (Lines{"log \"gehalten:   5\"", "keybd 16 0 0", "keybd 16 0 2",
                                  "log \"!aw-fehlgeschlagen!\"", "beep error"}));
  EXPECT_EQ(program->form1().Button14.caption(), "1");
  release("  5");
  EXPECT_EQ(effects(true), Lines{"log \"aw-fertig\""});
}

// A tap that fails part of the way still lets go, at its release, of the
// key it pressed before it failed.
TEST_F(Dispatch, ATapThatFailsLetsGoOfWhatItPressed) {
  keyMap({{"  5", "/ A: Taste: 65 - A "}, {"  5", "/ A: Taste: x "}, {"  5", "/ A: Taste: 66 - B / L: Halten "}});
  press("  5");
  release("  5");
  EXPECT_EQ(effects(true), (Lines{"keybd 65 30 0", "keybd 65 30 2", "log \"!aw-fehlgeschlagen!\"", "beep error"}));
  EXPECT_TRUE(alldowns().empty());
  mark = transcript.lines().size();
  clock.advance(1000);
  EXPECT_EQ(effects(true), Lines{});
}

// The settings file is read like the program's other files: one past its
// cap, or one that cannot be read, is taken as none, with no word of it.
TEST_F(Dispatch, ASettingsFileThatCannotBeReadGivesTheDefaultThreshold) {
  keyMap({{"  5", "/ A: Taste: 66 - B / L: Halten "}});
  const std::string settings = path(kOwnSettingsFileName);
  const auto holdsAt = [&](int ms) {
    press("  5");
    clock.advance(ms - 1);
    const bool early = !effects().empty();
    clock.advance(1);
    const bool due = effects() == Lines{"keybd 66 48 0"};
    release("  5");
    return !early && due;
  };
  files.content[settings] = "longpress=900\n";
  EXPECT_TRUE(holdsAt(900));
  files.content[settings] = "longpress=900\n" + std::string(kOwnSettingsMostBytes, '#');
  EXPECT_TRUE(holdsAt(500));
  files.content[settings] = "longpress=900\n";
  files.failing[settings] = "Permission denied";
  EXPECT_TRUE(holdsAt(500));
  for (const auto& line : lines()) EXPECT_EQ(line.find("settings.ini"), std::string::npos) << line;
}

}  // namespace
}  // namespace fw
