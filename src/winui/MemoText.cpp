#include "MemoText.h"

#include "wintext/CodePageText.h"

namespace fw::winui {

using windows::bytesFromTyped;
using windows::wideForDisplay;

std::wstring memoShown(std::string_view bytes) {
  const std::wstring text = wideForDisplay(bytes);
  std::wstring shown;
  shown.reserve(text.size() + text.size() / 16);
  for (std::size_t i = !text.empty() && text.front() == L'\r' ? 1 : 0; i < text.size(); ++i) {
    const wchar_t c = text[i];
    if (c == L'\r' || c == L'\n') {
      if (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
      shown += L"\r\n";
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string memoTyped(std::wstring_view shown, std::string_view before) {
  std::wstring text;
  if (!before.empty() && before.front() == '\r') text += L'\r';
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i] == L'\r' && i + 1 < shown.size() && shown[i + 1] == L'\n') ++i;
    text += shown[i] == L'\n' ? L'\r' : shown[i];
  }
  return bytesFromTyped(text);
}

}  // namespace fw::winui
