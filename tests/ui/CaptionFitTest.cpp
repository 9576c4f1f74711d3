// Every caption of the six windows, drawn in the program's fonts, fits the
// room its control gives it: a button's face, a check box's or combo box's
// text field, and for a label or a check box the space up to the next
// control to its right and the edge of what holds it. The clock and the
// warning are measured on a screen as wide as the one their fonts are made
// for.
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>
#include <gmock/gmock.h>
#include <set>

#include "CaptionsCutByDesign.h"
#include "DesignFonts.h"
#include "UiFixture.h"
#include "actions/TForm5.h"
#include "base/TForm1.h"
#include "model/Control.h"

namespace fw::ui::testing {
namespace {

// Controls whose text the window cuts by design (the field of a device
// path shows its end, and the tooltip the whole path: MainWindowTest).
const std::set<std::string>& kCutByDesign = fw::testing::kCaptionsCutByDesign;

struct Misfit {
  std::string what;
  int need;
  int room;
};

std::ostream& operator<<(std::ostream& out, const Misfit& m) {
  return out << m.what << " needs " << m.need << " px, has " << m.room;
}

int textWidth(const QWidget& w, const QString& text) { return w.fontMetrics().horizontalAdvance(text); }

// Where the text of a left-aligned control begins within the control.
int textOffset(const QWidget& w) {
  if (const auto* box = qobject_cast<const QCheckBox*>(&w)) {
    QStyleOptionButton option;
    option.initFrom(box);
    return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
  }
  return 0;
}

// The right end of the room a left-aligned text has: the control's own
// edge if it has a width of its own, the next visible control to its right
// on the text's line, and the edge of what holds it.
int roomEnd(const QWidget& w, const Control& c, int holderWidth, int lineTop, int lineBottom) {
  int end = std::min(holderWidth, c.place().width > 0 ? w.geometry().right() + 1 : holderWidth);
  const int start = w.x() + textOffset(w);
  for (const QObject* child : w.parentWidget()->children()) {
    const auto* other = qobject_cast<const QWidget*>(child);
    if (!other || other == &w || !other->isVisibleTo(w.parentWidget())) continue;
    const QRect r = other->geometry();
    if (r.left() <= start || r.bottom() < lineTop || r.top() > lineBottom) continue;
    end = std::min(end, r.left());
  }
  return end;
}

std::vector<Misfit> misfitsOf(const QWidget& w, const Control& c, int holderWidth) {
  const std::string what = c.owner().name() + "." + c.name() + " \"" + c.caption() + "\"";
  std::vector<Misfit> found;
  const auto check = [&](int need, int room) {
    if (need > 0 && need > room) found.push_back({what, need, room});
  };
  if (const auto* button = qobject_cast<const QPushButton*>(&w)) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    check(textWidth(w, button->text()),
          button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width());
  } else if (const auto* label = qobject_cast<const QLabel*>(&w)) {
    const int need = textWidth(w, label->text());
    if (label->alignment() & Qt::AlignHCenter) return check(need, w.width()), found;
    check(need, roomEnd(w, c, holderWidth, w.y(), w.y() + w.fontMetrics().height() - 1) - w.x());
  } else if (const auto* box = qobject_cast<const QCheckBox*>(&w)) {
    const int start = w.x() + textOffset(w);
    check(textWidth(w, box->text()), roomEnd(w, c, holderWidth, w.y(), w.geometry().bottom()) - start);
  } else if (const auto* combo = qobject_cast<const QComboBox*>(&w)) {
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    check(textWidth(w, combo->currentText()), field.width());
  } else if (const auto* panel = qobject_cast<const QFrame*>(&w)) {
    if (auto* caption = panel->findChild<QLabel*>(QStringLiteral("caption"), Qt::FindDirectChildrenOnly))
      check(textWidth(*caption, caption->text()), panel->contentsRect().width());
  }
  return found;
}

// The controls that lie within the first `shownWidth` pixels of the window.
std::vector<Misfit> misfits(FormView& view, int shownWidth) {
  std::vector<Misfit> found;
  for (Component* component : view.form().components()) {
    auto* control = dynamic_cast<Control*>(component);
    QWidget* w = control ? view.widgetOf(control->name()) : nullptr;
    if (!w || kCutByDesign.count(view.form().name() + "." + control->name())) continue;
    const bool inPanel = w->parentWidget() != &view.client();
    if (!inPanel && w->x() >= shownWidth) continue;
    const int holderWidth = inPanel ? w->parentWidget()->width() : shownWidth;
    for (Misfit& m : misfitsOf(*w, *control, holderWidth)) found.push_back(std::move(m));
  }
  return found;
}

using CaptionFit = UiFixture;

TEST_F(CaptionFit, TheMainWindowNarrowAndWide) {
  show();
  FormView& main = windows->main();
  performClick(program->form1().ber1);
  settle();
  EXPECT_THAT(misfits(main, TForm1::kNarrowClientWidth), ::testing::IsEmpty());
  performClick(program->form1().Button8);
  settle();
  EXPECT_THAT(misfits(main, TForm1::kWideClientWidth), ::testing::IsEmpty());
}

TEST_F(CaptionFit, TheEditorAndTheSettingsDialog) {
  show();
  for (const char* name : {"TForm2", "TForm3"}) {
    program->form(name)->show();
    settle();
  }
  EXPECT_THAT(misfits(windows->editor(), 257), ::testing::IsEmpty());
  EXPECT_THAT(misfits(windows->settings(), 400), ::testing::IsEmpty());
}

// The clock's and warning's fonts grow with the screen: measured on a small
// and a large one, at the time that has the widest digits.
TEST_F(CaptionFit, TheClockAndTheWarningOnScreensOfEveryWidth) {
  show();
  actions.localTime.setText("10:05:12");
  for (const auto& [width, height] : {std::pair{800, 600}, {1280, 1024}, {1920, 1080}}) {
    SCOPED_TRACE(width);
    actions.screen.setSize(width, height);
    for (const char* name : {"TForm5", "TForm6"}) program->form(name)->show();
    settle();
    EXPECT_THAT(misfits(windows->clock(), width), ::testing::IsEmpty());
    EXPECT_THAT(misfits(windows->warning(), width), ::testing::IsEmpty());
    for (const char* name : {"TForm5", "TForm6"}) program->form(name)->hide();
    settle();
  }
}

TEST_F(CaptionFit, TheClockShowsTheWholeTimeAtItsDesignedSize) {
  show();
  actions.localTime.setText("10:05:12");
  actions.screen.setSize(1280, 1024);
  program->form("TForm5")->show();
  settle();
  auto& label = widget<QLabel>(windows->clock(), "Label1");
  EXPECT_EQ(label.text(), "10:05:12");
  // A cell of 1280 × 100 div 338 = 378 pixels holds a character 268 high.
  EXPECT_EQ(label.font().pixelSize(), 268);
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), 1280);
}

// A time longer than eight digits gets a smaller font, just as wide as the
// screen at most; the twenty-four-hour time keeps the size the screen sets.
TEST_F(CaptionFit, TheClockShrinksItsFontUntilTheTimeFitsTheScreen) {
  show();
  struct Case {
    const char* time;
    bool shrinks;
  };
  const Case cases[] = {{"23:46:15", false}, {"11:46:15 PM", true}, {"23:46:15 Uhr", true}};
  for (const auto& [width, height] : {std::pair{800, 600}, {1280, 1024}, {1920, 1080}}) {
    actions.screen.setSize(width, height);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(width) + " " + c.time);
      actions.localTime.setText(c.time);
      program->form("TForm5")->show();
      settle();
      auto& label = widget<QLabel>(windows->clock(), "Label1");
      const Form& form = *program->form("TForm5");
      const int designed = designFont(static_cast<const Control&>(*form.find("Label1")).font(), form.font()).pixelSize();
      EXPECT_EQ(label.text(), QString::fromLatin1(c.time));
      EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), width);
      if (c.shrinks) {
        EXPECT_LT(label.font().pixelSize(), designed);
        // No smaller than needed: one pixel more would not fit.
        QFont larger = label.font();
        larger.setPixelSize(label.font().pixelSize() + 1);
        EXPECT_GT(QFontMetrics(larger).horizontalAdvance(label.text()), width);
      } else {
        EXPECT_EQ(label.font().pixelSize(), designed);
      }
      program->form("TForm5")->hide();
      settle();
    }
  }
}

// Each face the designs name is drawn by the installed face that stands in
// for it, which must be there.
TEST_F(CaptionFit, EveryDesignFaceHasItsStandInInstalled) {
  for (const char* face : {"MS Sans Serif", "Arial", "Times New Roman", "Courier New", "Arial Black", "Comic Sans MS"}) {
    const QFont font = designFont(DesignFont{face, 0, false, {}, 8});
    EXPECT_EQ(QFontInfo(font).family(), installedFace(face)) << face;
    EXPECT_NE(installedFace(face), QString::fromLatin1(face)) << face;
  }
}

TEST(DesignFontSize, FollowsTheToolkitsRules) {
  struct Case {
    DesignFont font;
    int pixels;
  };
  const Case cases[] = {
      {{"MS Sans Serif", 0, false, {}, 8}, 11},   // points at 96 dpi, rounded
      {{"Arial", 0, false, {}, 10}, 13},          // 13.33
      {{"Arial", -24, false, {}, 0}, 24},         // the character height
      {{"Arial", 24, false, {}, 0}, 21},          // the cell: 24 / 1.117
      {{"Arial Black", 378, false, {}, 0}, 268},  // 378 / 1.410
      {{"Comic Sans MS", 16, false, {}, 0}, 11},  // 16 / 1.394
  };
  for (const Case& c : cases) EXPECT_EQ(designFont(c.font).pixelSize(), c.pixels) << c.font.name << " " << c.font.height;
}

TEST(DesignFontSize, AControlThatSaysNothingHasItsWindowsFont) {
  const QFont font = designFont(DesignFont{}, DesignFont{"Arial", 0, true, {}, 8});
  EXPECT_EQ(font.family(), "Liberation Sans");
  EXPECT_EQ(font.pixelSize(), 11);
  EXPECT_TRUE(font.bold());
  EXPECT_EQ(designFont(DesignFont{"Arial Black", 0, false, {}, 0}, interfaceFont()).weight(), QFont::ExtraBold);
}

}  // namespace
}  // namespace fw::ui::testing
