#include "qt/QtLocalTime.h"

#include <gtest/gtest.h>

#include <QTime>

namespace fw::qt {
namespace {

// The text is read back with the format it was written in and must lie
// within the moments around the call.
TEST(QtLocalTime, IsTheLocalesLongTimeWithoutAZone) {
  struct Case {
    const char* locale;
    QString format;
  };
  const Case cases[] = {
      {"de_DE", "HH:mm:ss"}, {"en_US", "h:mm:ss AP"}, {"ru_RU", "HH:mm:ss"}, {"fi_FI", "H.mm.ss"}};
  for (const Case& c : cases) {
    const QtLocalTime clock{QLocale(c.locale)};
    EXPECT_EQ(clock.format(), c.format) << c.locale;
    const QTime before = QTime::currentTime();
    const QString text = QString::fromStdString(clock.longTimeText());
    const QTime after = QTime::currentTime();
    const QTime shown = QLocale(c.locale).toTime(text, c.format);
    ASSERT_TRUE(shown.isValid()) << c.locale << ": " << text.toStdString();
    // Seconds are shown whole; a run across midnight is let through.
    if (after < before) continue;
    EXPECT_GE(shown, QTime(before.hour(), before.minute(), before.second())) << text.toStdString();
    EXPECT_LE(shown, after) << text.toStdString();
  }
}

}  // namespace
}  // namespace fw::qt
