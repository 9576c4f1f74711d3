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

}  // namespace
}  // namespace fw::ui::testing
