// The program's folder on Windows: FERNWINK_HOME, else the executable's
// folder where files can be made, else %APPDATA%\Fernwink, made.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "windows/WinProgramFolder.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

namespace fs = std::filesystem;

struct WinProgramFolderRule : ::testing::Test {
  std::wstring root;  // no trailing backslash
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    std::mt19937 random(std::random_device{}());
    root = std::wstring(temp) + L"fernwink-folder-" + std::to_wstring(random());
    ASSERT_TRUE(CreateDirectoryW(root.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((root + L"\\writable").c_str(), nullptr));
  }
  void TearDown() override { fs::remove_all(fs::path(root)); }
  std::string at(const wchar_t* name) const { return ansiFromWide(root + L"\\" + name); }
  bool isFolder(const std::string& path) const {
    const DWORD a = GetFileAttributesW(wideFromAnsi(path).c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
  }
};

TEST_F(WinProgramFolderRule, FernwinkHomeWinsWithoutItsTrailingSeparators) {
  EXPECT_EQ(programFolder({at(L"elsewhere") + "\\\\", at(L"writable"), at(L"appdata")}), at(L"elsewhere"));
  EXPECT_EQ(programFolder({at(L"elsewhere") + "/", at(L"writable"), at(L"appdata")}), at(L"elsewhere"));
  EXPECT_EQ(programFolder({"D:\\", at(L"writable"), at(L"appdata")}), "D:\\");
  EXPECT_FALSE(isFolder(at(L"appdata")));
}

TEST_F(WinProgramFolderRule, AWritableExecutableFolderHoldsTheFilesAndTheTryLeavesNothing) {
  EXPECT_EQ(programFolder({"", at(L"writable"), at(L"appdata")}), at(L"writable"));
  EXPECT_FALSE(isFolder(at(L"appdata")));
  EXPECT_TRUE(fs::is_empty(fs::path(root + L"\\writable")));
}

// Running as root, wine writes wherever the Linux user may; /proc takes no
// new file even from root, so it stands in for Program Files. A folder
// that is not there, or a file in its place, cannot take files either.
TEST_F(WinProgramFolderRule, AFolderThatTakesNoFilesSendsThemToAppDataWhichIsMade) {
  ASSERT_TRUE(isFolder("Z:\\proc"));
  EXPECT_FALSE(canMakeFilesIn("Z:\\proc"));
  EXPECT_EQ(programFolder({"", "Z:\\proc", at(L"appdata")}), at(L"appdata") + "\\Fernwink");
  EXPECT_TRUE(isFolder(at(L"appdata") + "\\Fernwink"));

  HANDLE file = CreateFileW((root + L"\\plain").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  const struct {
    std::string executableFolder;
    std::string appData;
  } cases[] = {
      {at(L"missing"), at(L"roaming") + "\\"},
      {at(L"plain"), at(L"deeper\\roaming")},
  };
  for (const auto& c : cases) {
    std::string appData = c.appData;
    while (appData.back() == '\\') appData.pop_back();
    EXPECT_EQ(programFolder({"", c.executableFolder, c.appData}), appData + "\\Fernwink") << c.executableFolder;
    EXPECT_TRUE(isFolder(appData + "\\Fernwink")) << c.appData;
  }
}

TEST_F(WinProgramFolderRule, TheRunningProgramsFolderIsTheExecutablesWhenItTakesFiles) {
  const std::string exe = executablePath();
  const std::string name = "fernwink_windows_files_tests.exe";
  ASSERT_GT(exe.size(), name.size());
  EXPECT_EQ(exe.substr(exe.size() - name.size()), name);
  SetEnvironmentVariableW(L"FERNWINK_HOME", nullptr);
  EXPECT_EQ(programFolder(), exe.substr(0, exe.size() - name.size() - 1));
  SetEnvironmentVariableW(L"FERNWINK_HOME", (root + L"\\home").c_str());
  EXPECT_EQ(programFolder(), at(L"home"));
  SetEnvironmentVariableW(L"FERNWINK_HOME", nullptr);
}

TEST(WinFolderOption, IsTakenOutOfTheArgumentsWithItsValueInEitherFormAndTheLastWins) {
  const struct {
    std::vector<std::string> args;
    std::string folder;
    std::vector<std::string> rest;
  } cases[] = {
      {{}, "", {}},
      {{"am"}, "", {"am"}},
      {{"am", "--folder", "D:\\Fernwink Demo"}, "D:\\Fernwink Demo", {"am"}},
      {{"--folder", "D:\\x", "am"}, "D:\\x", {"am"}},
      {{"--folder=C:\\", "am"}, "C:\\", {"am"}},
      {{"--folder", "a", "--folder=b", "am"}, "b", {"am"}},
      // A folder named like the logon argument is the folder, not the argument.
      {{"--folder", "am"}, "am", {}},
      {{"--folderx=a", "am"}, "", {"--folderx=a", "am"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    EXPECT_EQ(takeFolderOption(args), c.folder) << testing::PrintToString(c.args);
    EXPECT_EQ(args, c.rest) << testing::PrintToString(c.args);
  }
}

TEST_F(WinProgramFolderRule, TheFolderOptionWinsOverFernwinkHome) {
  SetEnvironmentVariableW(L"FERNWINK_HOME", (root + L"\\home").c_str());
  EXPECT_EQ(programFolder(at(L"option") + "\\"), at(L"option"));
  EXPECT_EQ(programFolder(), at(L"home"));
  SetEnvironmentVariableW(L"FERNWINK_HOME", nullptr);
}

// The logon start comes from another current folder: a folder chosen
// relative to this one is carried as the absolute folder it names now.
TEST_F(WinProgramFolderRule, TheFolderForTheLogonStartIsTheChosenOneMadeAbsolute) {
  wchar_t before[MAX_PATH];
  ASSERT_GT(GetCurrentDirectoryW(MAX_PATH, before), 0u);
  ASSERT_TRUE(SetCurrentDirectoryW(root.c_str()));
  SetEnvironmentVariableW(L"FERNWINK_HOME", nullptr);
  EXPECT_EQ(chosenFolderForLogon(""), "");
  EXPECT_EQ(chosenFolderForLogon("demo"), at(L"demo"));
  EXPECT_EQ(chosenFolderForLogon(".\\demo\\..\\K\xFC" "che\\"), at(L"K\u00fcche"));
  EXPECT_EQ(chosenFolderForLogon("D:\\"), "D:\\");
  SetEnvironmentVariableW(L"FERNWINK_HOME", L"home\\");
  EXPECT_EQ(chosenFolderForLogon(""), at(L"home"));
  EXPECT_EQ(chosenFolderForLogon(at(L"option")), at(L"option"));
  SetEnvironmentVariableW(L"FERNWINK_HOME", nullptr);
  SetCurrentDirectoryW(before);
}

// A folder the ANSI code page cannot spell (Cyrillic under Windows-1252)
// reaches the core by its short name, which names the same folder.
TEST_F(WinProgramFolderRule, AFolderNameOutsideTheAnsiCodePageBecomesItsShortName) {
  const std::wstring wide = root + L"\\\u041f\u0440\u043e\u0433\u0440\u0430\u043c\u043c\u0430";
  ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
  const std::string ansi = ansiPath(wide);
  EXPECT_EQ(ansi.find('?'), std::string::npos) << ansi;
  EXPECT_TRUE(isFolder(ansi)) << ansi;
  EXPECT_TRUE(canMakeFilesIn(ansi));
  EXPECT_EQ(ansiPath(root + L"\\K\u00fcche"), at(L"K\u00fcche"));
}

}  // namespace
}  // namespace fw::windows
