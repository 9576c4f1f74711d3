#include <QLabel>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTreeWidget>

#include "MemoText.h"
#include "QtText.h"
#include "UiFixture.h"
#include "model/Control.h"
#include "text/DisplayText.h"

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
  openWideView();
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

// Messages of every kind the pane meets: German Windows-1252 (which turns
// the whole pane to Windows-1252), UTF-8, what a phone sent with CR LF, an
// empty one, one with a bare CR.
std::vector<std::string> mixedMessages(int n) {
  const std::vector<std::string> kinds{"RX: +CKEV: 1,1\r\n", "auswertung: 1,1", "Связать с", "",
                                       "Lautst\xE4rke hoch", "x\ry\r", "\r\n\r\n", "\x80 \xFC"};
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()] + std::to_string(i));
  return out;
}

// The pane grows by its new tail; after each step it reads exactly as the
// model's whole text shown anew would, whether the entries came one per
// turn of the event loop or many in one.
TEST_F(Text, TheLogPaneReadsAsItsWholeTextAfterEveryKindOfChange) {
  DesktopWindows& w = show();
  openWideView();
  auto& memo = widget<QPlainTextEdit>(w.main(), "Memo1");
  Control& model = program->form1().Memo1;
  const auto same = [&](const char* step) {
    settle();
    EXPECT_EQ(memo.toPlainText(), memoShown(model.text())) << step;
  };
  for (const bool autoclear : {false, true}) {
    program->form1().CheckBox1.setChecked(autoclear);
    program->log().Button9Click();
    same("cleared");
    const std::vector<std::string> messages = mixedMessages(230);
    for (std::size_t i = 0; i < messages.size(); ++i) {
      program->log().appendLog(messages[i]);
      if (i % 3 == 0) same("one entry");
    }
    same("many entries");
    for (int i = 0; i < 7; ++i) program->log().appendLog("Связь " + std::to_string(i));
    same("several in one turn");
  }
  // Only UTF-8 since the last clearing, then one Windows-1252 entry.
  program->log().Button9Click();
  program->log().appendLog("Связать с");
  same("UTF-8");
  program->log().appendLog("Gr\xFC\xDF" "e");
  same("turned to Windows-1252");
  // Typed by the user, then appended to.
  memo.moveCursor(QTextCursor::End);
  QTest::keyClicks(&memo, "ab");
  program->log().appendLog("danach");
  same("typed, then appended");
  // Set by the program as a whole.
  model.setText("\rneu\r\nzwei");
  same("set anew");
  model.appendText("\ndrei");
  same("a line feed after a carriage return");
}

// Entries made while one event is handled reach the pane in one edit, and
// a growing pane is never resized: each resize would lay all of its text
// out again.
TEST_F(Text, EntriesOfOneTurnAreOneEditAndThePaneIsNotResized) {
  DesktopWindows& w = show();
  openWideView();
  auto& memo = widget<QPlainTextEdit>(w.main(), "Memo1");
  program->form1().CheckBox1.setChecked(false);
  program->log().appendLog("vorher");
  settle();
  struct Resizes : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      count += e->type() == QEvent::Resize ? 1 : 0;
      return false;
    }
  } resizes;
  memo.installEventFilter(&resizes);
  int edits = 0;
  QObject::connect(memo.document(), &QTextDocument::contentsChange, &memo, [&edits] { ++edits; });
  const QRect before = memo.geometry();
  for (int turn = 0; turn < 20; ++turn) {
    for (int i = 0; i < 5; ++i) program->log().appendLog("Zeile " + std::to_string(turn) + "." + std::to_string(i));
    settle();
  }
  EXPECT_EQ(edits, 20);
  EXPECT_EQ(resizes.count, 0);
  EXPECT_EQ(memo.geometry(), before);
  EXPECT_TRUE(memo.toPlainText().endsWith(QStringLiteral("\nZeile 19.4")));
}

TEST(MemoTail, TheTailIsWhatTheWholeShowsBeyondItsFirstBytesOrNothing) {
  struct Case {
    std::string bytes;
    std::size_t shown;
    bool appendable;
  };
  const std::vector<Case> cases{
      {"\rone\rtwo", 4, true},
      {"\rone\rtwo", 8, true},                        // nothing new
      {"\rone\r\ntwo\r\n", 4, true},                 // CR LF within the tail
      {"\rСвязь\rещё", 11, true},                      // UTF-8 on both sides
      {"\rL\xE4uft\rSvjaz \xFC", 6, true},            // Windows-1252 stays so
      {"\rL\xE4uft\rСвязь", 6, true},                 // UTF-8 tail of a Windows-1252 pane
      {"\rСвязь\rGr\xFC\xDF" "e", 11, false},         // the whole turns to Windows-1252
      {"\rone\r\ntwo", 5, false},                     // a CR LF cut at the seam
      {"\rСвязь", 3, false},                          // a character cut at the seam
      {"\rone", 0, false},                            // nothing shown yet
      {"\rone", 5, false},                            // more shown than there is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    const std::string_view shown = std::string_view(c.bytes).substr(0, std::min(c.shown, c.bytes.size()));
    const auto tail = memoShownTail(c.bytes, c.shown, isValidUtf8(shown));
    ASSERT_EQ(tail.has_value(), c.appendable);
    if (tail) EXPECT_EQ(memoShown(shown) + *tail, memoShown(c.bytes));
  }
}

// Out of sight (beyond the narrow window's edge, the window in the tray)
// the pane's text is not laid out; in sight again it reads as its whole.
TEST_F(Text, TheLogPaneOutOfSightWaitsAndCatchesUpWhenInSight) {
  DesktopWindows& w = show();
  auto& memo = widget<QPlainTextEdit>(w.main(), "Memo1");
  Control& model = program->form1().Memo1;
  program->form1().CheckBox1.setChecked(false);
  int edits = 0;
  QObject::connect(memo.document(), &QTextDocument::contentsChange, &memo, [&edits] { ++edits; });
  for (int i = 0; i < 30; ++i) {
    program->log().appendLog("schmal " + std::to_string(i));
    settle();
  }
  EXPECT_EQ(edits, 0);
  openWideView();
  EXPECT_EQ(memo.toPlainText(), memoShown(model.text()));
  EXPECT_EQ(memo.textCursor().position(), memo.document()->characterCount() - 1);

  program->trayWindow().Minimieren1Click();
  settle();
  ASSERT_FALSE(memo.isVisible());
  edits = 0;
  for (int i = 0; i < 30; ++i) program->log().appendLog("im Tray " + std::to_string(i));
  program->log().Button9Click();
  program->log().appendLog("nach dem Leeren");
  settle();
  EXPECT_EQ(edits, 0);
  program->trayWindow().CoolTrayIcon1Click();
  settle();
  ASSERT_TRUE(memo.isVisible());
  EXPECT_EQ(memo.toPlainText(), QStringLiteral("nach dem Leeren"));
  // Back to the narrow view and wide again: what came meanwhile is there.
  performClick(program->form1().Button12);
  settle();
  program->log().appendLog("wieder schmal");
  settle();
  openWideView();
  EXPECT_EQ(memo.toPlainText(), memoShown(model.text()));
}

TEST_F(Text, TypingIntoTheLogPaneChangesTheModelsTextAndCounts) {
  DesktopWindows& w = show();
  openWideView();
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
