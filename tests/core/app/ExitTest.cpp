#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "base/ConfigFile.h"

namespace fw {
namespace {

using ::testing::Test;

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
