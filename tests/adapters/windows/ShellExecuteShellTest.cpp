// Program start through ShellExecuteW under wine: a recorder program of the
// test's own, put in a folder whose name holds blanks, a Windows-1252
// letter and a command interpreter's '&', writes down how it was started.
#include "windows/ShellExecuteShell.h"

#include <gtest/gtest.h>
#include <shellapi.h>

#include "OneLanguage.h"
#include "ChildProgram.h"
#include "RecordingReporter.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

using test::fileLines;

std::wstring utf8ToWide(const std::string& bytes) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), length);
  return wide;
}

std::vector<std::wstring> splitCommandLine(const std::wstring& line) {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(line.c_str(), &count);
  std::vector<std::wstring> split(arguments, arguments + count);
  LocalFree(arguments);
  return split;
}

bool waitForFile(const std::wstring& path) {
  for (int i = 0; i < 1000; ++i) {
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    Sleep(10);
  }
  return false;
}

class ShellExecuteShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetACP(), 1252u);
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // One folder per process: the tests run side by side.
    folder = std::wstring(temp) + L"fw start \u00e4 & echo " + std::to_wstring(GetCurrentProcessId()) + L"\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    program = folder + L"recorder \u00e4.exe";
    ASSERT_TRUE(CopyFileW((test::testFolder() + L"fernwink-test-recorder.exe").c_str(), program.c_str(), FALSE));
    DeleteFileW(record.c_str());
    ASSERT_TRUE(SetEnvironmentVariableW(L"FERNWINK_TEST_RECORD", record.c_str()));
  }
  void TearDown() override {
    DeleteFileW(record.c_str());
    DeleteFileW(program.c_str());
    RemoveDirectoryW(folder.c_str());
  }

  test::RecordingReporter reporter;
  ShellExecuteShell shell{reporter};
  std::wstring folder, program;
  std::wstring record = test::temporaryFile(L"sh");
};

TEST_F(ShellExecuteShellTest, TheWholePathInTheAnsiCodePageStartsTheProgramWithNoArguments) {
  const std::string ansiPath = ansiFromWide(program);
  ASSERT_NE(ansiPath.find('\xE4'), std::string::npos) << "the path is given in Windows-1252";
  shell.open(ansiPath);
  ASSERT_TRUE(waitForFile(record)) << "the program did not start";
  const std::vector<std::string> lines = fileLines(record);
  ASSERT_EQ(lines.size(), 2u);
  const std::vector<std::wstring> arguments = splitCommandLine(utf8ToWide(lines[0]));
  ASSERT_EQ(arguments.size(), 1u) << lines[0];
  EXPECT_EQ(arguments[0], program);
  EXPECT_EQ(reporter.count("failed"), 0u);
}

TEST_F(ShellExecuteShellTest, AMissingProgramIsALogLineWithTheReason) {
  const std::string missing = "C:\\fernwink-nirgends\\fehlt \xE4.exe";
  shell.open(missing);
  ASSERT_EQ(reporter.count("failed"), 1u);
  const test::Report report = reporter.of("failed")[0];
  EXPECT_EQ(report.service, "Programmstart");
  EXPECT_EQ(report.text.rfind("\"" + missing + "\": ", 0), 0u) << report.text;
  EXPECT_TRUE(report.text.find("nicht gefunden (2)") != std::string::npos ||
              report.text.find("nicht gefunden (3)") != std::string::npos)
      << report.text;
}

TEST_F(ShellExecuteShellTest, AnEmptyPathIsRefusedByTheShellAndSaidSo) {
  shell.open("");
  ASSERT_EQ(reporter.count("failed"), 1u);
  EXPECT_EQ(reporter.of("failed")[0].text.rfind("\"\": ", 0), 0u) << reporter.of("failed")[0].text;
}

TEST(ShellExecuteErrorText, NamesTheShellsCodesAndFallsBackToTheSystemsText) {
  EXPECT_EQ(shellExecuteErrorText(SE_ERR_FNF, 0), "Datei nicht gefunden (2)");
  EXPECT_EQ(shellExecuteErrorText(SE_ERR_NOASSOC, 0), "kein Programm f\xFCr diesen Dateityp (31)");
  EXPECT_EQ(shellExecuteErrorText(0, 0), "zu wenig Speicher (0)");
  // A code of no known meaning: the system's words for the last error,
  // quoted after the sentence.
  const std::string other = shellExecuteErrorText(17, ERROR_ACCESS_DENIED);
  EXPECT_EQ(other, "vom System abgelehnt (Systemmeldung: \"" + systemErrorText(ERROR_ACCESS_DENIED) + "\")");
  EXPECT_EQ(one_language::englishWordsIn(other), std::vector<std::string>{}) << other;
}

}  // namespace
}  // namespace fw::windows
