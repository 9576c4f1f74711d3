#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "app/Program.h"
#include "base/LogPane.h"
#include "base/TForm1.h"
#include "model/Form.h"

namespace fw::testing {
namespace {

// Counts the model's change notices for one component.
struct ChangeCounter : FormObserver {
  const Component* watched = nullptr;
  int changes = 0;
  void componentChanged(const Component& c) override { changes += &c == watched ? 1 : 0; }
};

struct LogPaneTest : ::testing::Test, ProgramFixture {
  // The pane's text as the log has always built it: every entry a carriage
  // return and the message, emptied after every 100th change while the
  // autoclear is on.
  static std::string expectedPane(const std::vector<std::string>& messages, int startCount, bool autoclear) {
    std::string text;
    int count = startCount;
    for (const std::string& m : messages) {
      text += '\r';
      text += m;
      if (autoclear && ++count >= 100) {
        text.clear();
        count = 0;
      }
    }
    return text;
  }
};

std::vector<std::string> manyMessages(int n) {
  const std::vector<std::string> kinds{"RX: +CKEV: 1,1\r\n", "auswertung: 1,1", "Lautst\xE4rke hoch", "Связать с",
                                       "", "\r\n", "x\ry"};
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()] + std::to_string(i));
  return out;
}

TEST_F(LogPaneTest, ThePaneTextLogFileAndNoticesAreAsEachEntryAppendedWithAutoclearOnAndOff) {
  for (const bool autoclear : {true, false}) {
    SCOPED_TRACE(autoclear ? "autoclear" : "no autoclear");
    Program& p = start();
    TForm1& form = p.form1();
    form.CheckBox1.setChecked(autoclear);
    p.log().Button9Click();
    const int startCount = p.state().logLineCount;
    ChangeCounter counter;
    counter.watched = &form.Memo1;
    form.addObserver(&counter);
    const std::vector<std::string> messages = manyMessages(250);
    for (const std::string& m : messages) p.log().appendLog(m);
    form.removeObserver(&counter);
    const std::string expected = expectedPane(messages, startCount, autoclear);
    EXPECT_EQ(form.Memo1.text(), expected);
    // One notice per entry, and one more for each automatic clearing.
    const int clearings = autoclear ? (startCount + 250) / 100 : 0;
    EXPECT_EQ(counter.changes, 250 + clearings);
    p.log().Button13Click();
    EXPECT_EQ(files.content[path("logfile.txt")], expected);
    program.reset();
  }
}

TEST_F(LogPaneTest, AppendsKeepTheRewriteCountAndEveryOtherChangeOfTheTextRaisesIt) {
  Program& p = start();
  Control& memo = p.form1().Memo1;
  p.form1().CheckBox1.setChecked(false);
  p.log().Button9Click();
  const auto cleared = memo.textRewrites();
  p.log().appendLog("eins");
  p.log().appendLog("zwei");
  EXPECT_EQ(memo.textRewrites(), cleared);
  EXPECT_EQ(memo.text(), "\reins\rzwei");
  memo.appendText("");
  EXPECT_EQ(memo.textRewrites(), cleared);
  memo.setText("getippt");
  EXPECT_EQ(memo.textRewrites(), cleared + 1);
  memo.setText("getippt");  // unchanged: no rewrite
  EXPECT_EQ(memo.textRewrites(), cleared + 1);
  p.log().Button9Click();
  EXPECT_EQ(memo.textRewrites(), cleared + 2);
  EXPECT_EQ(memo.text(), "");
}

}  // namespace
}  // namespace fw::testing
