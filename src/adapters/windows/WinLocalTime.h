#pragma once
// The local time in the user's long time format ("15:09:47" in a German
// locale, "3:09:47 PM" in an American one). Windows time formats have no
// time zone field, so nothing is taken out. UTF-8 like every caption: a
// locale may write its day-half marker in its own script.
#include <windows.h>

#include <string>

#include "platform/LocalTime.h"

namespace fw::windows {

class WinLocalTime : public LocalTime {
 public:
  std::string longTimeText() const override;
};

// `time` in the long time format of the locale named `locale` (a name such
// as L"de-DE", or LOCALE_NAME_USER_DEFAULT); empty when the system has no
// such locale.
std::string longTimeText(const SYSTEMTIME& time, const wchar_t* locale);

}  // namespace fw::windows
