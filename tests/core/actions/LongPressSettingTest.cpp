// The hold threshold from the program's own settings file: the value of the
// last line of its name, the default for anything else, and a bad value
// told once for each text of the file.
#include <gtest/gtest.h>

#include "actions/LongPressSetting.h"

namespace fw {
namespace {

TEST(LongPressThreshold, TakesTheLastLineOfItsNameAndTheDefaultForAnythingElse) {
  struct Case {
    const char* text;
    int ms;
    bool problem;
  } cases[] = {
      {"", 500, false},
      {"longpress=800", 800, false},
      {"longpress = 800 \r\n", 800, false},
      {"other=3\nlongpress=700\r\nlongpress=900\r\n", 900, false},
      {"# longpress=800\n; longpress=801\n", 500, false},
      {"longpresss=800\nLongpress=800\n", 500, false},
      {"longpress=50", 50, false},
      {"longpress=10000", 10000, false},
      {"longpress=49", 500, true},
      {"longpress=10001", 500, true},
      {"longpress=-600", 500, true},
      {"longpress=", 500, true},
      {"longpress=6OO", 500, true},
      {"longpress=800ms", 500, true},
      // A bad later line wins over a good earlier one, as a later line does.
      {"longpress=800\nlongpress=x\n", 500, true},
      {"longpress=x\nlongpress=800\n", 800, false},
  };
  for (const auto& c : cases) {
    const ThresholdReading r = parseLongPressThreshold(c.text);
    EXPECT_EQ(r.ms, c.ms) << c.text;
    EXPECT_EQ(!r.problem.empty(), c.problem) << c.text;
  }
  EXPECT_EQ(parseLongPressThreshold("longpress=20").problem,
            "longpress=20 ist keine Zahl von 50 bis 10000 ms, es gilt 500 ms");
}

}  // namespace
}  // namespace fw
