#pragma once
// A time in a locale's long time format, as UTF-8.
#include <windows.h>

#include <string>

namespace fw::windows {

// `time` in the long time format of the locale named `locale` (a name such
// as L"de-DE", or LOCALE_NAME_USER_DEFAULT); empty when the system has no
// such locale.
std::string longTimeText(const SYSTEMTIME& time, const wchar_t* locale);

}  // namespace fw::windows
