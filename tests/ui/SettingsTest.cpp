#include <QCheckBox>

#include "UiFixture.h"
#include "base/SettingsLines.h"

namespace fw::ui::testing {
namespace {

using Settings = UiFixture;

TEST_F(Settings, ATickedBoxIsSavedIntoItsLine) {
  DesktopWindows& w = show();
  const auto& lines = program->form1().ListBox4.items();
  ASSERT_GT(lines.size(), 2u);
  EXPECT_EQ(lines[2], "autoconnectfalse");
  menuItem(program->form1().ndern1).trigger();
  ASSERT_TRUE(w.settings().isVisible());
  EXPECT_EQ(w.settings().client().size(), QSize(400, 297));
  EXPECT_FALSE(w.main().isEnabled());
  auto& autoconnect = widget<QCheckBox>(w.settings(), "CheckBox2");
  EXPECT_FALSE(autoconnect.isChecked());
  click(autoconnect);
  click(widget<QPushButton>(w.settings(), "Button1"));
  EXPECT_EQ(program->form1().ListBox4.items()[2], "autoconnecttrue");
  EXPECT_FALSE(w.settings().isVisible());
  EXPECT_TRUE(w.main().isEnabled());
}

// A box the settings dialog's handler opens belongs to the dialog, not to
// the main window it keeps disabled; once the dialog is gone, boxes belong
// to the main window again.
TEST_F(Settings, BoxesOpenedOverTheDialogBelongToTheDialog) {
  DesktopWindows& w = show();
  EXPECT_EQ(&w.inFront(), &w.main());
  menuItem(program->form1().ndern1).trigger();
  settle();
  EXPECT_EQ(&w.inFront(), &w.settings());
  click(widget<QPushButton>(w.settings(), "Button3"));
  ASSERT_FALSE(transcript.lines().empty());
  EXPECT_EQ(transcript.lines().back().raw.rfind("box ", 0), 0u) << transcript.lines().back().raw;
  EXPECT_TRUE(w.settings().isVisible());
  EXPECT_FALSE(w.main().isEnabled());
  EXPECT_EQ(&w.inFront(), &w.settings());
  click(widget<QPushButton>(w.settings(), "Button2"));
  EXPECT_EQ(&w.inFront(), &w.main());
}

}  // namespace
}  // namespace fw::ui::testing
