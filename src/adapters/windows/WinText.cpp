#include "WinText.h"

#include <windows.h>

#include "text/DisplayText.h"

namespace fw::windows {

namespace {

std::wstring decode(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), length);
  return text;
}

std::string encode(UINT codePage, std::wstring_view text, BOOL* lossy) {
  const int size = static_cast<int>(text.size());
  const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, lossy);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, lossy);
  return bytes;
}

}  // namespace

std::wstring toWide(std::string_view bytes) { return decode(isValidUtf8(bytes) ? CP_UTF8 : CP_ACP, bytes); }

std::string fromWide(std::wstring_view text) {
  if (text.empty()) return {};
  BOOL lossy = FALSE;
  std::string bytes = encode(CP_ACP, text, &lossy);
  // A byte string of the ANSI code page that happens to be valid UTF-8
  // would be read back as UTF-8: such text goes as UTF-8 from the start.
  if (!lossy && (!isValidUtf8(bytes) || toWide(bytes) == text)) return bytes;
  return encode(CP_UTF8, text, nullptr);
}

}  // namespace fw::windows
