// What only the Win32 files adapter meets: names in the ANSI code page,
// `\` and drive letters, read-only files and files another program holds
// open, and the system's error texts.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <thread>

#include "windows/WinFiles.h"
#include "wintext/CodePageText.h"

namespace fw::windows {
namespace {

namespace fs = std::filesystem;

// Far above every file these tests write.
constexpr std::size_t kAnySize = 1 << 20;

struct WinFilesTest : ::testing::Test {
  std::wstring folder;  // with a trailing backslash
  std::string ansiFolder;
  WinFiles files;

  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    std::mt19937 random(std::random_device{}());
    folder = std::wstring(temp) + L"fernwink-winfiles-" + std::to_wstring(random()) + L"\\";
    ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
    ansiFolder = ansiFromWide(folder);
  }
  void TearDown() override {
    for (const auto& entry : fs::directory_iterator(fs::path(folder)))
      SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(fs::path(folder));
  }
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(fs::path(folder)), {}));
  }
};

TEST_F(WinFilesTest, TheTestsRunWithTheWesternAnsiCodePage) { EXPECT_EQ(GetACP(), 1252u); }

// "Übersicht äöü.kmap" in Windows-1252 bytes, as a KeyMap file dialog's
// answer reaches the core.
TEST_F(WinFilesTest, ANameInTheAnsiCodePageNamesTheFileByItsCharacters) {
  const std::string name = "\xdc" "bersicht \xe4\xf6\xfc.kmap";
  std::string reason;
  ASSERT_TRUE(files.write(ansiFolder + name, "bytes", reason)) << reason;
  const std::wstring wide = folder + L"\u00dcbersicht \u00e4\u00f6\u00fc.kmap";
  EXPECT_NE(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
  const auto back = files.read(ansiFolder + name, kAnySize, reason);
  ASSERT_TRUE(back) << reason;
  EXPECT_EQ(*back, "bytes");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WinFilesTest, BackslashesForwardSlashesAndADriveLetterAllNameTheSameFile) {
  std::string reason;
  ASSERT_TRUE(files.write(ansiFolder + "a.txt", "one", reason)) << reason;
  std::string forward = ansiFolder;
  for (auto& c : forward)
    if (c == '\\') c = '/';
  const auto back = files.read(forward + "a.txt", kAnySize, reason);
  ASSERT_TRUE(back) << reason;
  EXPECT_EQ(*back, "one");
  ASSERT_EQ(ansiFolder.substr(1, 2), ":\\");
  ASSERT_TRUE(files.write(forward + "a.txt", "two", reason)) << reason;
  EXPECT_EQ(*files.read(ansiFolder + "a.txt", kAnySize, reason), "two");
  EXPECT_EQ(entries(), 1u);
}

// A name with no folder lies in the current folder, also after a drive's
// colon alone.
TEST_F(WinFilesTest, ANameWithoutAFolderLiesInTheCurrentFolder) {
  wchar_t before[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, before);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  std::string reason;
  const bool plain = files.write("plain.txt", "p", reason);
  const std::string drive = ansiFolder.substr(0, 2);
  const bool onDrive = files.write(drive + "ondrive.txt", "d", reason);
  SetCurrentDirectoryW(before);
  EXPECT_TRUE(plain && onDrive) << reason;
  EXPECT_EQ(*files.read(ansiFolder + "plain.txt", kAnySize, reason), "p");
  EXPECT_EQ(*files.read(ansiFolder + "ondrive.txt", kAnySize, reason), "d");
  EXPECT_EQ(entries(), 2u);
}

TEST_F(WinFilesTest, AReadOnlyFileIsNotReplacedAndTheTemporaryFileGoes) {
  std::string reason;
  ASSERT_TRUE(files.write(ansiFolder + "config.ini", "old", reason)) << reason;
  ASSERT_TRUE(SetFileAttributesW((folder + L"config.ini").c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(files.write(ansiFolder + "config.ini", "new", reason));
  EXPECT_EQ(reason, systemErrorText(ERROR_ACCESS_DENIED));
  EXPECT_EQ(*files.read(ansiFolder + "config.ini", kAnySize, reason), "old");
  EXPECT_EQ(entries(), 1u);
}

TEST_F(WinFilesTest, AFileAnotherProgramHoldsOpenUnsharedIsNotReplaced) {
  std::string reason;
  ASSERT_TRUE(files.write(ansiFolder + "lastkm.kmap", "old", reason)) << reason;
  HANDLE held = CreateFileW((folder + L"lastkm.kmap").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(files.write(ansiFolder + "lastkm.kmap", "new", reason));
  EXPECT_FALSE(reason.empty());
  EXPECT_FALSE(files.read(ansiFolder + "lastkm.kmap", kAnySize, reason));
  EXPECT_EQ(reason, systemErrorText(ERROR_SHARING_VIOLATION));
  CloseHandle(held);
  EXPECT_EQ(*files.read(ansiFolder + "lastkm.kmap", kAnySize, reason), "old");
  EXPECT_EQ(entries(), 1u);
}

// Names that open something other than a file on a disk: each is refused
// before a byte is read, as a file that cannot be read is.
TEST_F(WinFilesTest, ADeviceOrAPipeInAFilesPlaceIsRefusedUnread) {
  const std::wstring pipeName = L"\\\\.\\pipe\\fernwink-files-" + std::to_wstring(GetCurrentProcessId());
  // A pipe whose server never writes: a read of it would wait for ever.
  HANDLE server = CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096,
                                   0, nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  // Should a read wait on the pipe, its server goes after 10 s: the test
  // fails rather than hangs.
  std::atomic<bool> done{false};
  std::thread watchdog([&] {
    for (int i = 0; i < 500 && !done; ++i) Sleep(20);
    if (!done) DisconnectNamedPipe(server);
  });
  const struct {
    std::string path;
    const char* what;
  } cases[] = {
      {"NUL", "the null device"},
      // Under wine, Z: is the Unix root: its devices without end.
      {"Z:\\dev\\zero", "/dev/zero"},
      {"Z:\\dev\\urandom", "/dev/urandom"},
      {ansiFromWide(pipeName), "a pipe"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(files.read(c.path, kAnySize, reason)) << c.what;
    EXPECT_EQ(reason, "Not a regular file") << c.what;
  }
  done = true;
  watchdog.join();
  CloseHandle(server);
}

}  // namespace
}  // namespace fw::windows
