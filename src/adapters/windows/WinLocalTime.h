#pragma once
// The local time in the user's long time format ("15:09:47" in a German
// locale, "3:09:47 PM" in an American one). Windows time formats have no
// time zone field, so nothing is taken out. UTF-8 like every caption: a
// locale may write its day-half marker in its own script.
#include <string>

#include "platform/LocalTime.h"

namespace fw::windows {

class WinLocalTime : public LocalTime {
 public:
  std::string longTimeText() const override;
};

}  // namespace fw::windows
