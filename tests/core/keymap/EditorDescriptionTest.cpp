#include <gtest/gtest.h>

#include "keymap/Description.h"
#include "keymap/EditorDescription.h"
#include "keymap/TForm2.h"

namespace fw {
namespace {

constexpr const char* kAllEight =
    "/ A: Play / Alt / Strg / Shift / Ext / P: SplashScreen zeigen "
    "/ S: /home/user/sounds/ding.wav / K: /home/user/maps/b.kmap ";

TEST(BuildDescription, AnEditorOnItsFirstRowsWritesNothing) {
  TForm2 editor;
  EXPECT_EQ(buildDescription(editor), "");
}

TEST(BuildDescription, WritesTheEightSegmentsInTheirFixedOrder) {
  TForm2 editor;
  editor.ComboBox1.setItemIndex(18);  // Play
  for (Control* box : {&editor.CheckBox1, &editor.CheckBox2, &editor.CheckBox3, &editor.CheckBox5})
    box->setChecked(true);
  editor.ComboBox4.setItemIndex(1);
  editor.ComboBox2.addItem("/home/user/sounds/ding.wav");
  editor.ComboBox2.setItemIndex(4);
  editor.ComboBox5.addItem("/home/user/maps/b.kmap");
  editor.ComboBox5.setItemIndex(3);
  EXPECT_EQ(buildDescription(editor), kAllEight);
  EXPECT_EQ(splitDescription(kAllEight).size(), 9u);
}

// Edit, then OK without changes, gives back what the editor wrote.
TEST(LoadDescriptionIntoEditor, ReadsBackEveryDescriptionTheEditorWrites) {
  const char* cases[] = {
      "",
      kAllEight,
      "/ A: Taste: 65 - A / Shift ",
      "/ A: Taste: 112  / Ext ",
      "/ A: N\xE4" "chster Titel ",
      "/ A: Lautst\xE4rke hoch / Strg ",
      "/ A: PC runterfahren (ohne R\xFC" "ckfragen) ",
      "/ A: Programm starten: /usr/bin/xterm ",
      "/ A: Aufnehmen... ",
      "/ S: \"Ding\" abspielen ",
      "/ P: SplashScreen zeigen / K: /tmp/a b/c.kmap ",
      "/ A: KeyMap de&aktivieren ",
      "/ A: Play / Shift / L: Halten ",
      "/ L: Halten ",
  };
  for (const char* description : cases) {
    TForm2 editor;
    loadDescriptionIntoEditor(editor, description);
    EXPECT_EQ(buildDescription(editor), description);
  }
}

TEST(LoadDescriptionIntoEditor, DropsWhatNoControlShows) {
  struct Case {
    const char* description;
    const char* rebuilt;
  } cases[] = {
      {"/ A: Play / Repeat ", "/ A: Play "},
      {"/ P: Anderes ", ""},
      {"lead/ Alt ", "/ Alt "},
      // The later segment wins where two set the same list.
      {"/ A: Play / A: Pause ", "/ A: Pause "},
      // Modifiers are read by their head letters, written in full.
      {"/ Shif / Altx ", "/ Alt / Shift "},
      // The hold box is one control: it is written last, in its own words.
      {"/ L: Halten / A: Play ", "/ A: Play / L: Halten "},
      {"/ L: x / K: /m.kmap ", "/ K: /m.kmap / L: Halten "},
  };
  for (const auto& c : cases) {
    TForm2 editor;
    loadDescriptionIntoEditor(editor, c.description);
    EXPECT_EQ(buildDescription(editor), c.rebuilt) << c.description;
  }
}

TEST(LoadDescriptionIntoEditor, FileRowsAreNewChosenRowsShownAsTooltip) {
  TForm2 editor;  // as at start: each file list still holds its explanation row
  loadDescriptionIntoEditor(editor, "/ S: /home/user/ding.wav / K: /home/user/b.kmap ");
  EXPECT_EQ(editor.ComboBox2.itemIndex(), 4);
  EXPECT_EQ(editor.ComboBox2.text(), "/home/user/ding.wav");
  EXPECT_EQ(editor.ComboBox2.hint(), "/home/user/ding.wav");
  EXPECT_EQ(editor.ComboBox5.itemIndex(), 3);
  EXPECT_EQ(editor.ComboBox5.hint(), "/home/user/b.kmap");
}

TEST(PutAtCaptureRow, InsertsBeforeTheCaptureCommandThenReplacesRowThree) {
  TForm2 editor;
  const std::size_t rows = editor.ComboBox1.items().size();
  loadDescriptionIntoEditor(editor, "/ A: Taste: 65 - A ");
  EXPECT_EQ(editor.ComboBox1.items().size(), rows + 1);
  EXPECT_EQ(editor.ComboBox1.items()[3], "Taste: 65 - A");
  EXPECT_EQ(editor.ComboBox1.items()[4], "Aufnehmen...");
  EXPECT_EQ(editor.ComboBox1.itemIndex(), 3);

  loadDescriptionIntoEditor(editor, "/ A: Programm starten: /opt/x ");
  EXPECT_EQ(editor.ComboBox1.items().size(), rows + 1);
  EXPECT_EQ(editor.ComboBox1.items()[3], "Programm starten: /opt/x");
  EXPECT_EQ(editor.ComboBox1.itemIndex(), 3);
}

}  // namespace
}  // namespace fw
