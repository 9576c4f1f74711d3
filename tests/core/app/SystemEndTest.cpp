// The end the system asks for, next to the user's close: it always ends,
// whatever is open, linked or unsaved, in a bounded time.
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"
#include "base/ConfigFile.h"
#include "model/Form.h"
#include "platform/Timer.h"

namespace fw {
namespace {

using Lines = std::vector<std::string>;

const char* const kEnding = "log \"Fernwink wird vom System beendet.\"";
const char* const kDisable = "serial write \"AT+CMER=0,0,0,0,0\r\"";

struct SystemEnd : ::testing::Test, fw::testing::ProgramFixture {
  // A timer of the test's own, to ask for the end while a box is open.
  Form testForm{"TTest", "", 10, 10, 0};
  Timer asker{testForm, "asker", 0, clock};

  void linkWithHeldKey() {
    serial.setPorts({"COM4"});
    start();
    link();
    ASSERT_TRUE(program->form1().keyMapActive());
    program->form1().ListView1.append(KeyMapEntry{"  1", {"/ A: Taste: 65 "}, 0});
    serial.receive("\r\n+CKEV: 1,1\r\n");
    ASSERT_EQ(count("keybd 65 30 0"), 1u);
  }
  void askForEndAfter(int ms) {
    asker.setInterval(ms);
    asker.onTimer = [this] {
      asker.stop();
      program->requestEnd();
    };
    asker.start();
  }
  std::size_t count(const std::string& line) const {
    const Lines l = lines();
    return static_cast<std::size_t>(std::count(l.begin(), l.end(), line));
  }
  // The lines from the first that holds `line` on.
  Lines from(const std::string& line) const {
    const Lines l = lines();
    return Lines(std::find(l.begin(), l.end(), line), l.end());
  }
};

TEST_F(SystemEnd, NotLinkedItWritesBothFilesAndEndsWithoutAQuestion) {
  start();
  program->form1().ListView1.append(KeyMapEntry{"  2", {"/ A: Play "}, 0});
  program->state().keyMapModified = 1;
  dialogs.queueAnswer(false);
  program->requestEnd();
  EXPECT_TRUE(program->ended());
  // Unsaved changes go to lastkm.kmap, as at every exit.
  EXPECT_EQ(from(kEnding), (Lines{kEnding, "quit"}));
  EXPECT_EQ(files.content[path("config.ini")], joinConfigText(defaultSettingsLines()));
  EXPECT_EQ(files.content[path("lastkm.kmap")].substr(0, 2), std::string("\x01\x00", 2));
  EXPECT_NE(files.content[path("lastkm.kmap")].find("/ A: Play "), std::string::npos);
  program->requestEnd();
  program->requestClose();
  EXPECT_EQ(count("quit"), 1u);
}

TEST_F(SystemEnd, LinkedWithoutAutoTrennItDisconnectsLetsGoOfTheKeyAndEnds) {
  linkWithHeldKey();
  ASSERT_EQ(program->state().optAutoTrenn, 0);
  program->requestEnd();
  EXPECT_FALSE(program->ended());
  clock.advance(100);
  EXPECT_EQ(count(kDisable), 1u);
  serial.receive("\r\nOK\r\n");
  clock.advance(1000);
  EXPECT_TRUE(program->ended());
  const Lines end = from(kEnding);
  const auto at = [&end](const std::string& line) { return std::find(end.begin(), end.end(), line) - end.begin(); };
  ASSERT_LT(at("serial close"), static_cast<long>(end.size()));
  EXPECT_LT(at("serial close"), at("keybd 65 30 2"));
  EXPECT_LT(at("keybd 65 30 2"), at("quit"));
  EXPECT_EQ(end.back(), "quit");
  EXPECT_EQ(count("box \"Bitte trennen sie zuerst die Verbindung!\""), 0u);
  EXPECT_EQ(files.content.count(path("config.ini")), 1u);
  EXPECT_EQ(files.content.count(path("lastkm.kmap")), 1u);
}

// Each case: how long after the request the phone answers, if at all, and
// when the program has ended.
TEST_F(SystemEnd, APhoneThatDoesNotAnswerTheDisconnectHoldsTheEndForABoundedTime) {
  linkWithHeldKey();
  program->requestEnd();
  clock.advance(2499);
  EXPECT_FALSE(program->ended());
  clock.advance(1);
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(from("log \"Keine Antwort vom Handy: der COM-Port wird zum Beenden geschlossen.\"").back(), "quit");
  EXPECT_EQ(count("keybd 65 30 2"), 1u);
  EXPECT_FALSE(serial.isOpen());
  // The disconnect's own timers are stopped: nothing of the link follows.
  const std::size_t before = lines().size();
  clock.advance(10000);
  EXPECT_EQ(lines().size(), before);
}

TEST_F(SystemEnd, TheUsersAutoTrennCloseUnderWayIsTheDisconnectAwaited) {
  serial.setPorts({"COM4"});
  start();
  link();
  program->state().optAutoTrenn = 1;
  program->requestClose();
  clock.advance(50);
  program->requestEnd();
  clock.advance(50);
  serial.receive("\r\nOK\r\n");
  clock.advance(1000);
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(count(kDisable), 1u);
  EXPECT_EQ(count("quit"), 1u);
}

TEST_F(SystemEnd, ALinkLostDuringTheDisconnectEndsAtOnce) {
  linkWithHeldKey();
  program->requestEnd();
  clock.advance(100);
  serial.lose("gone");
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(lines().back(), "quit");
  EXPECT_EQ(count("log \"Neuer Verbindungsversuch in 1 s...\""), 0u);
}

// A box held open for an hour: the end closes it at once, and the handler
// that showed it goes on as if it were answered.
TEST_F(SystemEnd, AnOpenBoxClosesAtOnceAndTheEndGoesAhead) {
  start();
  askForEndAfter(200);
  dialogs.holdNextBox(3600 * 1000);
  performClick(program->form1().Label3);  // "Aktivierbar nur wenn COM-Port verbunden."
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(clock.now(), 200);
  EXPECT_TRUE(dialogs.dismissed());
  EXPECT_EQ(lines().back(), "quit");
}

// The user's own close asks about unsaved changes; the system's end during
// the question ends the program, and the question counts as No.
TEST_F(SystemEnd, DuringTheUsersQuestionTheEndGoesAheadAndTheQuestionIsNo) {
  start();
  program->state().keyMapModified = 1;
  askForEndAfter(300);
  dialogs.holdNextBox(3600 * 1000);
  dialogs.queueAnswer(true);
  program->requestClose();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(clock.now(), 300);
  EXPECT_EQ(count("quit"), 1u);
  EXPECT_EQ(files.content.count(path("lastkm.kmap")), 1u);
  // What is asked afterwards is answered No at once.
  EXPECT_FALSE(dialogs.confirm("Noch eine Frage?"));
}

TEST_F(SystemEnd, AskedDuringTheWelcomeOfAFirstStartItEndsAfterTheStartWithItsSettings) {
  askForEndAfter(100);
  dialogs.holdNextBox(3600 * 1000);
  start();
  EXPECT_EQ(clock.now(), 100);
  EXPECT_TRUE(program->ended());
  // The settings of the first start are the ones written.
  EXPECT_EQ(files.content[path("config.ini")], joinConfigText(defaultSettingsLines()));
  EXPECT_EQ(count("quit"), 1u);
}

TEST_F(SystemEnd, AReadOnlyFolderIsToldInTheLogAndTheEndGoesAhead) {
  start();
  files.failing[path("config.ini")] = "Permission denied";
  files.failing[path("lastkm.kmap")] = "Permission denied";
  program->requestEnd();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(from(kEnding),
            (Lines{kEnding,
                   "log \"Beim Beenden nicht gespeichert: Cannot create file \"$DIR/config.ini\". Permission denied\"",
                   "log \"Beim Beenden nicht gespeichert: Cannot create file \"$DIR/lastkm.kmap\". Permission denied\"",
                   "quit"}));
}

TEST_F(SystemEnd, OnlyTheFileThatCannotBeWrittenIsMissed) {
  start();
  files.failing[path("config.ini")] = "Permission denied";
  program->requestEnd();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(files.content.count(path("config.ini")), 0u);
  EXPECT_EQ(files.content.count(path("lastkm.kmap")), 1u);
}

TEST_F(SystemEnd, AnOpenStillUnderWayIsAbandoned) {
  serial.setPorts({"COM4"});
  serial.setOpenWaits(true);
  start();
  performClick(program->form1().Button1);
  clock.advance(100);
  ASSERT_TRUE(serial.openWaiting());
  program->requestEnd();
  EXPECT_TRUE(program->ended());
  EXPECT_FALSE(serial.openWaiting());
  EXPECT_FALSE(serial.isOpen());
}

TEST_F(SystemEnd, TheTriesAfterALostLinkStop) {
  serial.setPorts({"COM4"});
  start();
  link();
  serial.lose("gone");
  program->requestEnd();
  EXPECT_TRUE(program->ended());
  const std::size_t before = lines().size();
  clock.advance(60000);
  EXPECT_EQ(lines().size(), before);
}

}  // namespace
}  // namespace fw
