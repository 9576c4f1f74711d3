#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "keymap/KeyMapFile.h"

namespace fw {
namespace {

struct KeyMapCommandsTest : ::testing::Test, fw::testing::ProgramFixture {
  TForm1& main() { return program->form1(); }

  void fill(std::size_t count) {
    main().ListView1.replaceAll(std::vector<KeyMapEntry>(count, KeyMapEntry{"  1", {"/ A: Play "}, 0}));
  }
};

TEST_F(KeyMapCommandsTest, SaveRefusesAKeyMapTheFormatCannotHoldAndKeepsItUnsaved) {
  start();
  fill(65536);
  program->state().keyMapModified = 1;
  main().setCaption("Fernwink - a*");
  dialogs.queueFile(path("big"));
  performClick(main().Button3);
  EXPECT_EQ(files.content.count(path("big.kmap")), 0u);
  EXPECT_EQ(program->state().keyMapModified, 1);
  EXPECT_EQ(main().caption(), "Fernwink - a*");
  const auto l = lines();
  ASSERT_GE(l.size(), 2u);
  const std::string problem =
      "Die KeyMap hat 65536 Ereignisse; eine KeyMap-Datei fasst h\xF6" "chstens 65535.";
  EXPECT_EQ(l[l.size() - 2], "log \"" + problem + "\"");
  EXPECT_EQ(l.back(), "error \"" + problem + "\"");
}

TEST_F(KeyMapCommandsTest, ASaveThatCannotWriteKeepsTheOldFileAndTheMark) {
  start();
  fill(1);
  program->state().keyMapModified = 1;
  files.content[path("m.kmap")] = std::string("\0\0", 2);
  files.failing[path("m.kmap")] = "Read-only file system";
  dialogs.queueFile(path("m.kmap"));
  performClick(main().Speichern1);
  EXPECT_EQ(files.content[path("m.kmap")], std::string("\0\0", 2));
  EXPECT_EQ(program->state().keyMapModified, 1);
  EXPECT_EQ(lines().back(), "error \"Cannot create file \"$DIR/m.kmap\". Read-only file system\"");
}

TEST_F(KeyMapCommandsTest, AddLoadFillsAKeyMapToTheLimitAndRefusesBeyondIt) {
  start();
  std::string problem;
  files.content[path("one.kmap")] = *encodeKeyMap({KeyMapEntry{"  9", {"/ A: Stopp "}, 0}}, problem);

  fill(65534);
  dialogs.queueFile(path("one.kmap"));
  performClick(main().Button10);
  ASSERT_EQ(main().ListView1.count(), 65535u);
  EXPECT_EQ(main().ListView1.at(65534).key, "  9");
  EXPECT_EQ(program->state().keyMapModified, 1);

  program->state().keyMapModified = 0;
  main().setCaption("Fernwink - full");
  dialogs.queueFile(path("one.kmap"));
  performClick(main().Hinzuladen1);
  EXPECT_EQ(main().ListView1.count(), 65535u);
  EXPECT_EQ(program->state().keyMapModified, 0);
  EXPECT_EQ(main().caption(), "Fernwink - full");
  EXPECT_EQ(lines().back(),
            "box \"Mit der Datei h\xE4tte die KeyMap 65536 Ereignisse; eine KeyMap-Datei fasst "
            "h\xF6" "chstens 65535. Es wurde nichts hinzugeladen.\"");
}

// A file past the most a KeyMap file holds is not read at all: the load
// fails as for a file that cannot be read, and the KeyMap stays.
TEST_F(KeyMapCommandsTest, AFilePastTheKeyMapCapIsNotLoaded) {
  start();
  fill(1);
  files.content[path("huge.kmap")] = std::string(kKeyMapFileMostBytes + 1, '\0');
  dialogs.queueFile(path("huge.kmap"));
  performClick(main().Button2);
  EXPECT_EQ(main().ListView1.count(), 1u);
  EXPECT_EQ(lines().back(), "error \"Cannot open file \"$DIR/huge.kmap\". File too large\"");
}

// The next file dialog opens where the current KeyMap's file lies; a load
// or save that failed or was cancelled leaves it where it was.
TEST_F(KeyMapCommandsTest, FileDialogsFollowTheCurrentKeyMapsFile) {
  start();
  std::string problem;
  files.content[path("a/one.kmap")] = *encodeKeyMap({KeyMapEntry{"  9", {"/ A: Stopp "}, 0}}, problem);
  files.content[path("b/bad.kmap")] = "not a KeyMap";
  files.failing[path("c/m.kmap")] = "Read-only file system";
  struct Step {
    Control& button;
    std::optional<std::string> chosen;
    std::string folderOf;
  };
  const Step steps[] = {
      {main().Button2, path("a/one.kmap"), path("a/one.kmap")},
      {main().Button2, path("b/bad.kmap"), path("a/one.kmap")},
      {main().Button2, std::nullopt, path("a/one.kmap")},
      {main().Button3, path("d/saved"), path("d/saved.kmap")},
      {main().Button3, path("c/m.kmap"), path("d/saved.kmap")},
      {main().Button10, path("a/one.kmap"), path("d/saved.kmap")},
  };
  for (const Step& step : steps) {
    program->state().keyMapModified = 0;
    dialogs.queueFile(step.chosen);
    performClick(step.button);
    EXPECT_EQ(dialogs.folderOf(), step.folderOf) << step.button.name() << " " << step.chosen.value_or("(cancel)");
  }
}

TEST_F(KeyMapCommandsTest, TheContextMenuOffersWhatTheSelectionAllows) {
  start();
  int shown = 0;
  main().ListView1.showPopupMenu = [&shown] { ++shown; };
  fill(2);

  main().ListView1.onMouseDown(MouseButton::Left);
  EXPECT_EQ(shown, 0);

  main().ListView1.onMouseDown(MouseButton::Right);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(main().NeuesEreignis2.enabled());  // as Button5 before a connection
  EXPECT_FALSE(main().Editieren2.enabled());
  EXPECT_FALSE(main().Kopieren2.enabled());
  EXPECT_FALSE(main().Lschen2.enabled());

  main().Button5.setEnabled(true);
  main().ListView1.select(1);
  main().ListView1.onMouseDown(MouseButton::Right);
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(main().NeuesEreignis2.enabled());
  EXPECT_TRUE(main().Editieren2.enabled());
  EXPECT_TRUE(main().Kopieren2.enabled());
  EXPECT_TRUE(main().Lschen2.enabled());

  // The items act on the selection directly.
  performClick(main().Kopieren2);
  EXPECT_EQ(main().ListView1.count(), 3u);
  performClick(main().Lschen2);
  EXPECT_EQ(main().ListView1.count(), 2u);
  EXPECT_EQ(main().ListView1.itemIndex(), 0);
}

}  // namespace
}  // namespace fw
