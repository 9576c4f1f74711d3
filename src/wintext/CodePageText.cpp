#include "wintext/CodePageText.h"

#include "text/DisplayText.h"
#include "text/Windows1252.h"

namespace fw::windows {

namespace {

std::wstring decode(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = static_cast<int>(bytes.size());
  const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
  return wide;
}

std::string encode(UINT codePage, std::wstring_view wide, BOOL* lossy) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, lossy);
  if (length <= 0) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(codePage, 0, wide.data(), size, bytes.data(), length, nullptr, lossy);
  return bytes;
}

}  // namespace

std::wstring wideFromAnsi(std::string_view bytes) { return decode(CP_ACP, bytes); }

std::string ansiFromWide(std::wstring_view wide) { return encode(CP_ACP, wide, nullptr); }

std::string systemErrorText(DWORD error) {
  wchar_t* buffer = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
  if (buffer) LocalFree(buffer);
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
  if (text.empty()) return "Windows-Fehler " + std::to_string(error);
  return ansiFromWide(text) + " (" + std::to_string(error) + ")";
}

std::wstring wideForDisplay(std::string_view bytes) { return decode(CP_UTF8, displayText(bytes)); }

std::wstring wideForDisplay(const TextPieces& pieces) {
  std::wstring wide;
  for (const TextPiece& piece : pieces) wide += piece.fileName ? wideFromAnsi(piece.bytes) : wideForDisplay(piece.bytes);
  return wide;
}

// The code page's bytes from the core's own table, not the system's: the
// system maps a character the code page lacks to a look-alike without
// saying so.
std::string bytesFromTyped(std::wstring_view text) {
  std::string bytes;
  bytes.reserve(text.size());
  bool fits = true;
  for (const wchar_t c : text) {
    const int byte = windows1252ByteOf(static_cast<char32_t>(c));
    if (byte < 0) {
      fits = false;
      break;
    }
    bytes += static_cast<char>(byte);
  }
  // Windows-1252 bytes that happen to be valid UTF-8 would be read back as
  // UTF-8: such text goes as UTF-8 from the start.
  if (fits && (!isValidUtf8(bytes) || wideForDisplay(bytes) == text)) return bytes;
  return encode(CP_UTF8, text, nullptr);
}

}  // namespace fw::windows
