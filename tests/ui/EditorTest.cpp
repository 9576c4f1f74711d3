#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "UiFixture.h"
#include "keymap/TForm2.h"

namespace fw::ui::testing {
namespace {

using Editor = UiFixture;

// The Ext explanation is read from its first line, without a scroll bar;
// the log pane has its scroll bar and follows its newest line.
TEST_F(Editor, TheExtExplanationShowsItsFirstLineAndTheLogPaneItsScrollBar) {
  DesktopWindows& w = show();
  connectPhone();
  menuItem(program->form1().NeuesEreignis1).trigger();
  settle();
  static_cast<TForm2&>(*program->form("TForm2")).Image2.onHover();
  settle();
  auto& explanation = widget<QPlainTextEdit>(w.editor(), "Memo1");
  ASSERT_TRUE(explanation.isVisible());
  EXPECT_EQ(explanation.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(explanation.cursorForPosition({2, 2}).blockNumber(), 0);
  EXPECT_EQ(explanation.textCursor().position(), 0);
  auto& log = widget<QPlainTextEdit>(w.main(), "Memo1");
  EXPECT_EQ(log.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  openWideView();
  ASSERT_GT(log.document()->characterCount(), 1);
  EXPECT_EQ(log.textCursor().position(), log.document()->characterCount() - 1);
}

TEST_F(Editor, ANewEventTakesThePhoneKeyAndTheChosenActionIntoTheList) {
  DesktopWindows& w = show();
  connectPhone();
  menuItem(program->form1().NeuesEreignis1).trigger();
  ASSERT_TRUE(w.editor().isVisible());
  EXPECT_EQ(w.editor().windowTitle(), "Neues Ereignis");
  EXPECT_FALSE(w.main().isEnabled());

  click(widget<QPushButton>(w.editor(), "Button3"));
  serial.receive("+CKEV: 5,1\r\n");
  settle();
  auto& key = widget<QLineEdit>(w.editor(), "Edit1");
  EXPECT_EQ(key.text(), "  5");
  EXPECT_TRUE(key.isReadOnly());

  auto& actionList = widget<QComboBox>(w.editor(), "ComboBox1");
  const int tab = actionList.findText("Tab");
  ASSERT_GT(tab, 0);
  choose(actionList, tab);
  EXPECT_EQ(static_cast<TForm2&>(*program->form("TForm2")).ComboBox1.text(), "Tab");
  click(widget<QPushButton>(w.editor(), "Button1"));

  EXPECT_FALSE(w.editor().isVisible());
  EXPECT_TRUE(w.main().isEnabled());
  auto& list = widget<QTreeWidget>(w.main(), "ListView1");
  ASSERT_EQ(list.topLevelItemCount(), 1);
  EXPECT_EQ(list.topLevelItem(0)->text(0), "  5");
  EXPECT_TRUE(list.topLevelItem(0)->text(1).contains("Tab"));
}

TEST_F(Editor, APcKeyPressedInTheEditorIsCapturedWithItsModifiers) {
  DesktopWindows& w = show();
  connectPhone();
  menuItem(program->form1().NeuesEreignis1).trigger();
  auto& editor = static_cast<TForm2&>(*program->form("TForm2"));
  editor.Edit1.setText("  5");
  auto& actionList = widget<QComboBox>(w.editor(), "ComboBox1");
  choose(actionList, 3);  // capture a PC key
  EXPECT_FALSE(actionList.isEnabled());
  QTest::keyClick(w.editor().windowHandle(), Qt::Key_F5, Qt::ShiftModifier);
  EXPECT_TRUE(actionList.isEnabled());
  EXPECT_EQ(actionList.currentText(), "Taste: 116 ");
  EXPECT_TRUE(widget<QCheckBox>(w.editor(), "CheckBox5").isChecked());
  EXPECT_FALSE(widget<QCheckBox>(w.editor(), "CheckBox3").isChecked());
}

TEST_F(Editor, TheEditorsCloseBoxIsCancel) {
  DesktopWindows& w = show();
  connectPhone();
  menuItem(program->form1().NeuesEreignis1).trigger();
  ASSERT_TRUE(w.editor().isVisible());
  w.editor().close();
  EXPECT_FALSE(w.editor().isVisible());
  EXPECT_FALSE(program->form("TForm2")->visible());
  EXPECT_TRUE(w.main().isEnabled());
  EXPECT_EQ(program->form1().ListView1.count(), 0u);
}

TEST_F(Editor, TheEditorIsAToolWindowOfItsDesignsSizeWithItsControlsInPlace) {
  DesktopWindows& w = show();
  EXPECT_EQ(w.editor().client().size(), QSize(257, 231));
  EXPECT_TRUE(w.editor().windowFlags().testFlag(Qt::Tool));
  EXPECT_EQ(w.editor().widgetOf("Button1")->geometry(), QRect(128, 200, 121, 23));
  EXPECT_EQ(w.editor().widgetOf("CheckBox5")->geometry(), QRect(144, 86, 14, 14));
  // The explanation lies inside its panel.
  EXPECT_EQ(w.editor().widgetOf("Memo1")->parentWidget(), w.editor().widgetOf("Panel1"));
}

// The hold box lies in the free space beside the action list's caption; a
// click on its caption ticks it, as the modifiers' captions do, and OK
// writes the long segment into the list's description.
TEST_F(Editor, TheHoldBoxBesideTheActionCaptionWritesALongEntry) {
  DesktopWindows& w = show();
  connectPhone();
  menuItem(program->form1().NeuesEreignis1).trigger();
  settle();
  EXPECT_EQ(w.editor().widgetOf("CheckBox6")->geometry(), QRect(128, 45, 14, 14));
  EXPECT_EQ(w.editor().widgetOf("ComboBox1")->geometry().topLeft(), QPoint(8, 62));
  auto& hold = widget<QCheckBox>(w.editor(), "CheckBox6");
  EXPECT_FALSE(hold.isChecked());
  click(*w.editor().widgetOf("Label12"));
  settle();
  EXPECT_TRUE(hold.isChecked());
  static_cast<TForm2&>(*program->form("TForm2")).Edit1.setText("  5");
  auto& actionList = widget<QComboBox>(w.editor(), "ComboBox1");
  choose(actionList, actionList.findText("Play"));
  click(widget<QPushButton>(w.editor(), "Button1"));
  settle();
  auto& list = widget<QTreeWidget>(w.main(), "ListView1");
  ASSERT_EQ(list.topLevelItemCount(), 1);
  EXPECT_EQ(list.topLevelItem(0)->text(1), "/ A: Play / L: Halten ");
  EXPECT_FALSE(hold.isChecked());
}

}  // namespace
}  // namespace fw::ui::testing
