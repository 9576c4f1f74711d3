#include <QLabel>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include "MemoText.h"
#include "QtText.h"
#include "UiFixture.h"

namespace fw::ui::testing {
namespace {

using Text = UiFixture;

struct Shown {
  std::string bytes;
  const char* utf8;
};

TEST_F(Text, Windows1252AndUtf8BytesShowAsTheirCharacters) {
  const std::vector<Shown> cases{
      {"Lautst\xE4rke hoch", "Lautstärke hoch"},
      {"N\xE4" "chster Titel", "Nächster Titel"},
      {"Gr\xFC\xDF" "e \x80", "Grüße €"},
      {"Связать с", "Связать с"},
  };
  DesktopWindows& w = show();
  auto& list = widget<QTreeWidget>(w.main(), "ListView1");
  for (std::size_t i = 0; i < cases.size(); ++i) {
    program->form1().ListView1.append({"  1", {"/ " + cases[i].bytes + " "}, 0});
    settle();
    EXPECT_EQ(list.topLevelItem(static_cast<int>(i))->text(1), QString::fromUtf8("/ ") + QString::fromUtf8(cases[i].utf8) + " ");
    program->form1().Label2.setCaption(cases[i].bytes);
    settle();
    EXPECT_EQ(widget<QLabel>(w.main(), "Label2").text(), QString::fromUtf8(cases[i].utf8));
  }
}

TEST_F(Text, TheLogPaneShowsEachEntryAsALine) {
  DesktopWindows& w = show();
  auto& memo = widget<QPlainTextEdit>(w.main(), "Memo1");
  program->log().appendLog("Verbindung hergestellt: Lautst\xE4rke");
  settle();
  program->log().appendLog("+CKEV: 5,1\r\n");
  settle();
  EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("Verbindung hergestellt: Lautstärke\n+CKEV: 5,1\n"));
  // Emptied by the autoclear at the 100th change, the pane starts afresh.
  for (int i = 0; i < 98; ++i) program->log().appendLog("x");
  settle();
  program->log().appendLog("danach");
  settle();
  EXPECT_EQ(memo.toPlainText(), QString::fromUtf8("danach"));
}

TEST_F(Text, TypingIntoTheLogPaneChangesTheModelsTextAndCounts) {
  DesktopWindows& w = show();
  program->log().appendLog("a");
  settle();
  const auto before = program->state().logLineCount;
  auto& memo = widget<QPlainTextEdit>(w.main(), "Memo1");
  memo.moveCursor(QTextCursor::End);
  QTest::keyClick(&memo, 'b');
  QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_Udiaeresis, QString::fromUtf8("ü"), Qt::NoModifier);
  EXPECT_EQ(program->form1().Memo1.text(), "\rab\xFC");
  EXPECT_EQ(program->state().logLineCount, before + 2);
  QTest::keyClick(&memo, Qt::Key_Return);
  QTest::keyClicks(&memo, "c");
  EXPECT_EQ(program->form1().Memo1.text(), "\rab\xFC\rc");
}

TEST(TextBack, TypedTextGoesBackAsWindows1252WhereItCanElseAsUtf8) {
  EXPECT_EQ(fromQt(QString::fromUtf8("Grüße €")), "Gr\xFC\xDF" "e \x80");
  EXPECT_EQ(fromQt(QString::fromUtf8("Привет ü")), "Привет ü");
  EXPECT_EQ(toQt(fromQt(QString::fromUtf8("Привет ü"))), QString::fromUtf8("Привет ü"));
  EXPECT_EQ(memoTyped(memoShown("\rone\rtwo"), "\rone\rtwo"), "\rone\rtwo");
}

}  // namespace
}  // namespace fw::ui::testing
