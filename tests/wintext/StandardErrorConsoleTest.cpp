// Standard error into a real console: wide text, read back from the
// console's own screen buffer. wine's console has a screen buffer only
// where it has a display, so this runs on the run's display.
#include "wintext/StandardError.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>

namespace fw::windows {
namespace {

// German, a path of the ANSI code page's, a system's Russian words.
const std::string kLine = "fernwink: l\xC3\xA4uft schon f\xC3\xBCr den Ordner C:\\J\xC3\xBCrgen "
                          "(Systemmeldung: \"\xD0\x9D\xD0\xB5\xD1\x82\")";
const std::wstring kShown = L"fernwink: l\u00e4uft schon f\u00fcr den Ordner C:\\J\u00fcrgen (Systemmeldung: \"\u041d\u0435\u0442\")";

// The characters a console row shows from its first column.
std::wstring consoleRow(HANDLE console, SHORT row, std::size_t length) {
  std::wstring text(length, L' ');
  DWORD read = 0;
  ReadConsoleOutputCharacterW(console, text.data(), static_cast<DWORD>(length), COORD{0, row}, &read);
  text.resize(read);
  return text;
}

TEST(StandardErrorConsole, ShowsTheCharactersThemselves) {
  // The test's own console when it has none (started from a pipe), and a
  // screen buffer of the test's own in it.
  FreeConsole();
  ASSERT_TRUE(AllocConsole()) << GetLastError();
  const bool allocated = true;
  const HANDLE console = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                   nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  ASSERT_NE(console, INVALID_HANDLE_VALUE) << GetLastError();
  std::FILE* stream = _fdopen(_open_osfhandle(reinterpret_cast<intptr_t>(console), _O_WRONLY | _O_TEXT), "w");
  ASSERT_NE(stream, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO before{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &before)) << GetLastError();
  EXPECT_EQ(printErrorLine(kLine, stream), ErrorStreamKind::Console);
  EXPECT_EQ(printErrorLine("zwei\nZeilen", stream), ErrorStreamKind::Console);
  const SHORT row = before.dwCursorPosition.Y;
  EXPECT_EQ(consoleRow(console, row, kShown.size()), kShown);
  EXPECT_EQ(consoleRow(console, static_cast<SHORT>(row + 1), 4), L"zwei");
  EXPECT_EQ(consoleRow(console, static_cast<SHORT>(row + 2), 6), L"Zeilen");
  CONSOLE_SCREEN_BUFFER_INFO after{};
  ASSERT_TRUE(GetConsoleScreenBufferInfo(console, &after));
  EXPECT_EQ(after.dwCursorPosition.Y, row + 3);
  EXPECT_EQ(after.dwCursorPosition.X, 0);
  std::fclose(stream);
  if (allocated) FreeConsole();
}

}  // namespace
}  // namespace fw::windows
