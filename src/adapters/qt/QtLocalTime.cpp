#include "QtLocalTime.h"

#include <QTime>

namespace fw::qt {
namespace {

// Drops the zone fields ('t' ... 'tttt') of a time format and the blank
// before each; quoted text ('...') stays as it is.
QString withoutZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (QChar c : format) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') {
      while (out.endsWith(u' ')) out.chop(1);
      continue;
    }
    out += c;
  }
  return out.trimmed();
}

}  // namespace

QtLocalTime::QtLocalTime(QLocale locale)
    : locale_(std::move(locale)), format_(withoutZone(locale_.timeFormat(QLocale::LongFormat))) {}

// UTF-8 like every caption: a locale may write its day-half marker in its
// own script, which displayText then shows as it is.
std::string QtLocalTime::longTimeText() const {
  return locale_.toString(QTime::currentTime(), format_).toStdString();
}

}  // namespace fw::qt
