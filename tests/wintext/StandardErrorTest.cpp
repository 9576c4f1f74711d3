// Standard error as the Windows program writes it into a pipe (a test's or
// a terminal's): UTF-8 bytes. The console is StandardErrorConsoleTest's.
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

TEST(StandardError, APipeGetsTheUtf8BytesWithTheStreamsLineEnd) {
  HANDLE readEnd = nullptr, writeEnd = nullptr;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16));
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(writeEnd), _O_WRONLY | _O_TEXT);
  ASSERT_GE(fd, 0);
  std::FILE* stream = _fdopen(fd, "w");
  ASSERT_NE(stream, nullptr);
  EXPECT_EQ(printErrorLine(kLine, stream), ErrorStreamKind::Bytes);
  EXPECT_EQ(printErrorLine("zwei\nZeilen", stream), ErrorStreamKind::Bytes);
  std::fclose(stream);
  std::string got;
  char buffer[512];
  DWORD read = 0;
  while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0) got.append(buffer, read);
  CloseHandle(readEnd);
  EXPECT_EQ(got, kLine + "\r\nzwei\r\nZeilen\r\n");
}

TEST(StandardError, AnAnsiTextBecomesUtf8) {
  ASSERT_EQ(GetACP(), 1252u);
  EXPECT_EQ(utf8FromAnsi("C:\\J\xFCrgen\\\x80"), "C:\\J\xC3\xBCrgen\\\xE2\x82\xAC");
  EXPECT_EQ(utf8FromAnsi(""), "");
}

}  // namespace
}  // namespace fw::windows
