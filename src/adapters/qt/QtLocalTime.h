#pragma once
// The local time in the user's locale's long time format, without a time
// zone ("15:09:47" in a German locale, "3:09:47 PM" in an American one): the
// toolkit's long format names the zone, which a clock on the wall does not.
#include <QLocale>
#include <QString>

#include "platform/LocalTime.h"

namespace fw::qt {

class QtLocalTime : public LocalTime {
 public:
  // `locale`: the locale whose format is used; the system's by default.
  explicit QtLocalTime(QLocale locale = QLocale::system());
  std::string longTimeText() const override;

  const QString& format() const { return format_; }

 private:
  QLocale locale_;
  QString format_;
};

}  // namespace fw::qt
