#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"
#include "keymap/TForm2.h"

namespace fw {
namespace {

struct EventEditorTest : ::testing::Test, fw::testing::ProgramFixture {
  TForm2& editor() { return *static_cast<TForm2*>(program->form("TForm2")); }
  TForm1& main() { return program->form1(); }

  // Chooses "Aufnehmen..." wherever a capture has moved it.
  void chooseCapture() {
    const auto& rows = editor().ComboBox1.items();
    const auto row = std::find(rows.begin(), rows.end(), "Aufnehmen...") - rows.begin();
    editor().ComboBox1.setItemIndex(static_cast<int>(row));
    editor().ComboBox1.onChange();
  }

  void openNew() {
    start();
    performClick(main().NeuesEreignis2);
  }
};

TEST_F(EventEditorTest, TheParserHandsTheCapturedPhoneKeyToTheKeyField) {
  openNew();
  performClick(editor().Button3);
  EXPECT_EQ(program->state().phoneKeyCapture, 1);
  EXPECT_EQ(editor().Button3.caption(), "Erwarte Taste...");
  EXPECT_EQ(editor().Edit1.color(), "clMenuHighlight");
  EXPECT_EQ(editor().Edit1.fontColor(), "clWhite");

  // What the receive parser does with a key while the wait is on.
  editor().Edit1.setText("  5");
  performClick(editor().Button3);
  EXPECT_EQ(program->state().phoneKeyCapture, 0);
  EXPECT_EQ(editor().Button3.caption(), "Taste aufnehmen");
  EXPECT_EQ(editor().Edit1.color(), "clWhite");
  EXPECT_EQ(editor().Edit1.fontColor(), "clBlack");
  EXPECT_EQ(editor().Edit1.text(), "  5");

  // A new wait keeps the last key in the field.
  performClick(editor().Button3);
  EXPECT_EQ(editor().Edit1.text(), "  5");
}

TEST_F(EventEditorTest, ACapturedKeyTakesTheModifiersHeldWithIt) {
  struct Case {
    KeyModifiers held;
    bool shift, ctrl, alt;
  } cases[] = {
      {{false, false, false, false}, false, false, false},
      {{true, false, false, false}, true, false, false},
      {{false, true, false, false}, false, true, false},
      {{false, false, true, false}, false, false, true},
      {{true, false, true, false}, true, false, true},
      {{true, true, false, false}, true, true, false},
      {{false, true, true, false}, false, true, true},
      {{true, true, true, false}, true, true, true},
      // With a mouse button held the boxes stay as they were (Alt ticked).
      {{true, true, false, true}, false, false, true},
  };
  openNew();
  for (const auto& c : cases) {
    editor().CheckBox2.setChecked(true);
    editor().CheckBox3.setChecked(false);
    editor().CheckBox5.setChecked(false);
    editor().CheckBox1.setChecked(true);
    chooseCapture();
    ASSERT_EQ(program->state().pcKeyCapture, 1);
    editor().onKeyDown('C', c.held);
    EXPECT_EQ(editor().CheckBox5.checked(), c.shift);
    EXPECT_EQ(editor().CheckBox3.checked(), c.ctrl);
    EXPECT_EQ(editor().CheckBox2.checked(), c.alt);
    EXPECT_TRUE(editor().CheckBox1.checked()) << "Ext is never changed by a capture";
    EXPECT_EQ(editor().ComboBox1.text(), "Taste: 67 - C");
    EXPECT_EQ(program->state().pcKeyCapture, 0);
  }
}

TEST_F(EventEditorTest, CapturedKeysAreNamedByCodeAndLettersAndDigitsByThemselves) {
  struct Case {
    int vk;
    const char* text;
  } cases[] = {
      {65, "Taste: 65 - A"}, {90, "Taste: 90 - Z"}, {48, "Taste: 48 - 0"}, {57, "Taste: 57 - 9"},
      {64, "Taste: 64 "},    {91, "Taste: 91 "},    {47, "Taste: 47 "},    {58, "Taste: 58 "},
      {112, "Taste: 112 "},  {116, "Taste: 116 "},  {13, "Taste: 13 "},    {254, "Taste: 254 "},
  };
  openNew();
  const std::size_t rows = editor().ComboBox1.items().size();
  for (const auto& c : cases) {
    chooseCapture();
    editor().onKeyDown(16, {true, false, false, false});  // Shift alone: still waiting
    ASSERT_EQ(program->state().pcKeyCapture, 1);
    editor().onKeyDown(c.vk, {});
    EXPECT_EQ(editor().ComboBox1.items()[3], c.text);
    EXPECT_EQ(editor().ComboBox1.items().size(), rows + 1) << "one captured key at most";
  }
}

TEST_F(EventEditorTest, OkInEditModeWithTheSelectionGoneAppendsTheEntry) {
  start();
  main().ListView1.append(KeyMapEntry{"  1", {"/ A: Play "}, 0});
  main().ListView1.select(0);
  performClick(main().Button6);
  ASSERT_TRUE(editor().visible());
  main().ListView1.select(-1);  // as a performed key or a KeyMap switch may leave it
  editor().ComboBox1.setItemIndex(19);  // Pause
  performClick(editor().Button1);
  ASSERT_EQ(main().ListView1.count(), 2u);
  EXPECT_EQ(main().ListView1.at(0).description(), "/ A: Play ");
  EXPECT_EQ(main().ListView1.at(1).key, "  1");
  EXPECT_EQ(main().ListView1.at(1).description(), "/ A: Pause ");
  EXPECT_FALSE(editor().visible());
  EXPECT_TRUE(main().enabled());
}

TEST_F(EventEditorTest, OkInEditModeReplacesWhicheverEntryIsSelected) {
  start();
  main().ListView1.append(KeyMapEntry{"  1", {"/ A: Play "}, 0});
  main().ListView1.append(KeyMapEntry{"  2", {"/ A: Stopp ", "extra"}, 7});
  main().ListView1.select(0);
  performClick(main().Button6);
  main().ListView1.select(1);
  performClick(editor().Button1);
  ASSERT_EQ(main().ListView1.count(), 2u);
  EXPECT_EQ(main().ListView1.at(1).key, "  1");
  EXPECT_EQ(main().ListView1.at(1).texts, (std::vector<std::string>{"/ A: Play ", "extra"}));
  EXPECT_EQ(main().ListView1.at(1).imageIndex, 7);
}

}  // namespace
}  // namespace fw
