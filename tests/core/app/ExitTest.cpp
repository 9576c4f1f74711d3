#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"
#include "base/ConfigFile.h"

namespace fw {
namespace {

using ::testing::Test;
using fake::StandInProgram;

struct Exit : Test, fw::testing::ProgramFixture {};

TEST_F(Exit, AConfigIniThatCannotBeWrittenAbandonsTheCloseAndWritesNoKeyMap) {
  start();
  files.failing[path("config.ini")] = "Permission denied";
  program->requestClose();
  EXPECT_FALSE(program->ended());
  EXPECT_EQ(lines().back(), "error \"Cannot create file \"$DIR/config.ini\". Permission denied\"");
  EXPECT_EQ(files.content.count(path("lastkm.kmap")), 0u);

  // The program goes on; once the folder is writable again the close works.
  files.failing.clear();
  program->requestClose();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(lines().back(), "quit");
  EXPECT_EQ(files.content[path("lastkm.kmap")], std::string("\0\0", 2));
}

// The desktop programs ask after the error box, so that a folder that
// cannot be written never keeps the program from ending. Each case: the
// file that fails, the answer, and what follows.
TEST_F(Exit, AFailedWriteAsksWhetherToEndWithoutSaving) {
  struct Case {
    const char* failing;
    bool answer;
  };
  const std::string question =
      "confirm \"Ohne Speichern beenden?\r\rWas nicht gespeichert werden konnte, geht verloren.\" -> ";
  for (const Case c : {Case{"config.ini", true}, Case{"config.ini", false}, Case{"lastkm.kmap", true},
                       Case{"lastkm.kmap", false}}) {
    SCOPED_TRACE(std::string(c.failing) + (c.answer ? " yes" : " no"));
    StandInProgram fresh;
    fresh.offerQuitWithoutSaving = true;
    fresh.start();
    fresh.files.failing[fresh.path(c.failing)] = "Permission denied";
    fresh.dialogs.queueAnswer(c.answer);
    fresh.program->requestClose();
    const auto l = fresh.lines();
    const auto error = std::find(l.begin(), l.end(),
                                 "error \"Cannot create file \"$DIR/" + std::string(c.failing) + "\". Permission denied\"");
    ASSERT_NE(error, l.end());
    ASSERT_NE(error + 1, l.end());
    EXPECT_EQ(*(error + 1), question + (c.answer ? "yes" : "no"));
    EXPECT_EQ(fresh.program->ended(), c.answer);
    EXPECT_EQ(l.back(), c.answer ? "quit" : question + "no");
    EXPECT_EQ(fresh.files.content.count(fresh.path("lastkm.kmap")), 0u);
  }
}

TEST_F(Exit, ALastKmThatCannotBeWrittenAbandonsTheCloseAfterConfigIni) {
  start();
  files.failing[path("lastkm.kmap")] = "No space left on device";
  program->requestClose();
  EXPECT_FALSE(program->ended());
  EXPECT_EQ(files.content[path("config.ini")], joinConfigText(defaultSettingsLines()));
  EXPECT_EQ(lines().back(), "error \"Cannot create file \"$DIR/lastkm.kmap\". No space left on device\"");
}

TEST_F(Exit, UnsavedChangesAskFirstAndNoWritesNothing) {
  start();
  program->state().keyMapModified = 1;
  program->requestClose();  // unanswered: No
  EXPECT_FALSE(program->ended());
  EXPECT_EQ(lines().back(),
            "confirm \"Achtung!\r\rSie haben Ver\xE4nderungen an der aktuellen KeyMap vorgenommen.\r"
            "Wenn sie beenden, k\xF6nnen ungespeicherte Ereignisse verloren gehen!\r\r"
            "Wollen sie wirklich beenden?\" -> no");
  EXPECT_TRUE(files.content.empty());

  dialogs.queueAnswer(true);
  program->requestClose();
  EXPECT_TRUE(program->ended());
  EXPECT_EQ(files.content.count(path("config.ini")), 1u);
  EXPECT_EQ(files.content.count(path("lastkm.kmap")), 1u);
}

TEST_F(Exit, AnOpenPortRefusesTheCloseWithAMessage) {
  serial.setPorts({"COM4"});
  start();
  std::string reason;
  ASSERT_TRUE(serial.open("COM4", reason));
  program->requestClose();
  EXPECT_FALSE(program->ended());
  EXPECT_EQ(lines().back(), "box \"Bitte trennen sie zuerst die Verbindung!\"");
  EXPECT_TRUE(files.content.empty());
}

TEST_F(Exit, AnOpenPortWithAutoTrennTurnsTheCloseIntoADisconnect) {
  serial.setPorts({"COM4"});
  start();
  std::string reason;
  ASSERT_TRUE(serial.open("COM4", reason));
  program->state().optAutoTrenn = 1;
  bool requested = false;
  program->form1().Button1.onClick = [&] { requested = true; };
  program->requestClose();
  EXPECT_FALSE(program->ended());
  EXPECT_TRUE(requested);
  EXPECT_EQ(program->state().closeAfterDisconnect, 1);
  EXPECT_TRUE(files.content.empty());
}

TEST_F(Exit, AnUnreadableLastKmIsPassedOverWithoutAWord) {
  files.content[path("config.ini")] = joinConfigText(defaultSettingsLines());
  files.failing[path("lastkm.kmap")] = "Permission denied";
  start();
  EXPECT_EQ(program->form1().caption(), "Fernwink");
  EXPECT_EQ(program->form1().ListView1.count(), 0u);
  for (const auto& l : lines()) EXPECT_NE(l.rfind("box", 0), 0u) << l;
}

}  // namespace
}  // namespace fw
