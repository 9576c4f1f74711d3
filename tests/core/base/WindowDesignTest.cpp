#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "model/DesignColor.h"

namespace fw {
namespace {

struct WindowDesign : ::testing::Test, fw::testing::ProgramFixture {};

std::vector<std::string> names(const std::vector<Control*>& controls) {
  std::vector<std::string> out;
  for (const Control* c : controls) out.push_back(c->name());
  return out;
}

TEST_F(WindowDesign, TheMainMenuHasItsHeadingsAndItemsInOrder) {
  TForm1& f = start().form1();
  std::vector<std::string> headings;
  for (const Menu& m : f.MainMenu1) headings.push_back(m.heading->name());
  EXPECT_EQ(headings, (std::vector<std::string>{"Programm1", "KeyMap1", "Ereignis1", "N1",
                                                "Einstellungen1", "N2", "Hilfe1", "N3"}));
  EXPECT_EQ(names(f.MainMenu1[6].items), (std::vector<std::string>{"AufUpdateberprfen1", "ber1", "Hilfe2"}));
  for (const Menu& m : f.MainMenu1)
    EXPECT_EQ(m.heading->enabled(), m.heading->caption() != " ") << m.heading->name();
}

TEST_F(WindowDesign, ThePopupMenusListTheirItemsInOrder) {
  TForm1& f = start().form1();
  EXPECT_EQ(names(f.PopupMenu1),
            (std::vector<std::string>{"Maximieren1", "N5", "VerbindenTrennen1", "N6", "Beenden2"}));
  EXPECT_EQ(names(f.PopupMenu2),
            (std::vector<std::string>{"Editieren2", "Kopieren2", "Lschen2", "N4", "NeuesEreignis2"}));
}

TEST_F(WindowDesign, PanelsHoldTheirPicturesAndTexts) {
  Program& p = start();
  TForm1& f = p.form1();
  for (const Control* c : {&f.Image4, &f.Label4, &f.Label6, &f.Label8, &f.Label7, &f.Label9})
    EXPECT_EQ(c->parent(), &f.Panel4) << c->name();
  EXPECT_EQ(f.Image2.parent(), &f.Panel3);
  EXPECT_EQ(f.ListView1.place().left, 24);
  EXPECT_EQ(f.Button1.parent(), nullptr);
  auto& editor = static_cast<TForm2&>(*p.form("TForm2"));
  EXPECT_EQ(editor.Memo1.parent(), &editor.Panel1);
}

TEST_F(WindowDesign, TheEditorsKeyFieldIsReadOnlyForTheUserAlone) {
  auto& editor = static_cast<TForm2&>(*start().form("TForm2"));
  EXPECT_TRUE(editor.Edit1.readOnly());
  editor.Edit1.setText("  5");
  EXPECT_EQ(editor.Edit1.text(), "  5");
}

TEST_F(WindowDesign, TheMainWindowsCloseBoxIsACloseRequest) {
  Program& p = start();
  p.form1().requestClose();
  EXPECT_TRUE(p.ended());
  EXPECT_EQ(lines().back(), "quit");
}

// A colour name the views cannot show would leave a control in the
// toolkit's own colour: every name the six designs use has its colour.
TEST_F(WindowDesign, EveryColourTheDesignsNameCanBeShown) {
  Program& p = start();
  int named = 0;
  for (const char* formName : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6"}) {
    Form* form = p.form(formName);
    ASSERT_NE(form, nullptr) << formName;
    for (Component* component : form->components()) {
      const auto* c = dynamic_cast<const Control*>(component);
      if (!c) continue;
      for (const std::string& colour : {c->color(), c->fontColor()}) {
        if (colour.empty()) continue;
        ++named;
        EXPECT_TRUE(designRgb(colour).has_value()) << formName << "." << c->name() << ": " << colour;
      }
    }
  }
  EXPECT_GT(named, 0);
  EXPECT_FALSE(designRgb("clNoSuchColour").has_value());
}

}  // namespace
}  // namespace fw
