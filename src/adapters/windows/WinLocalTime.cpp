#include "WinLocalTime.h"

#include "LongTimeFormat.h"

namespace fw::windows {
namespace {

std::string utf8(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

std::string longTimeText(const SYSTEMTIME& time, const wchar_t* locale) {
  wchar_t text[128];
  const int length = GetTimeFormatEx(locale, 0, &time, nullptr, text, static_cast<int>(std::size(text)));
  // The length counts the terminating zero.
  return length > 1 ? utf8(text, length - 1) : std::string();
}

std::string WinLocalTime::longTimeText() const {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return windows::longTimeText(now, LOCALE_NAME_USER_DEFAULT);
}

}  // namespace fw::windows
