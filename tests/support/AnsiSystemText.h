#pragma once
// The system's text for an error as FormatMessageA gives it, without its
// line end: read another way than the adapters read it, to check them.
#include <windows.h>

#include <string>

namespace fw::windows {

inline std::string ansiSystemText(DWORD error) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text,
                                sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\r' || text[length - 1] == '\n' || text[length - 1] == ' ')) --length;
  return std::string(text, length);
}

}  // namespace fw::windows
