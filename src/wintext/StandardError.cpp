#include "wintext/StandardError.h"

#include <io.h>
#include <windows.h>

#include "wintext/CodePageText.h"

namespace fw::windows {

namespace {

std::wstring wideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  if (length <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = static_cast<int>(wide.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, bytes.data(), length, nullptr, nullptr);
  return bytes;
}

// The console's own line ends: a bare LF would do in a console that
// processes its output, but not in every other one.
std::wstring consoleLines(std::string_view utf8) {
  std::wstring out;
  for (const wchar_t c : wideFromUtf8(utf8)) {
    if (c == L'\n') out += L'\r';
    out += c;
  }
  return out + L"\r\n";
}

}  // namespace

ErrorStreamKind printErrorLine(std::string_view utf8, std::FILE* stream) {
  const int fd = _fileno(stream);
  if (fd < 0) return ErrorStreamKind::None;
  std::fflush(stream);
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr) return ErrorStreamKind::None;
  DWORD mode = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::wstring text = consoleLines(utf8);
    DWORD written = 0;
    WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    return ErrorStreamKind::Console;
  }
  // The stream's text mode makes each LF a CR LF, as the lines always were.
  std::fwrite(utf8.data(), 1, utf8.size(), stream);
  std::fputc('\n', stream);
  std::fflush(stream);
  return ErrorStreamKind::Bytes;
}

std::string utf8FromAnsi(std::string_view ansi) { return utf8FromWide(wideFromAnsi(ansi)); }

}  // namespace fw::windows
