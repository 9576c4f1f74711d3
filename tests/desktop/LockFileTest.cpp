// The lock of a program folder: held by one holder at a time, given back
// when the holder goes however it goes, never waiting on whatever the path
// names, and the line the holder leaves for later starts.
#include "LockFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace fw::desktop {
namespace {

namespace fs = std::filesystem;
using Claim = LockFile::Claim;

struct LockFileTest : ::testing::Test {
  fs::path dir = fs::temp_directory_path() / ("fernwink-lock-" + std::to_string(::getpid()));
  std::string path = (dir / "fernwink.lock").string();

  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  Claim claim(LockFile& lock, const std::string& at) const {
    std::string reason;
    const Claim result = lock.claim(at, reason);
    EXPECT_EQ(reason.empty(), result != Claim::Unusable) << reason;
    return result;
  }
};

TEST_F(LockFileTest, OneHolderAtATimeAndTheNextOnceItHasGone) {
  std::optional<LockFile> first;
  EXPECT_EQ(claim(first.emplace(), path), Claim::Held);
  EXPECT_TRUE(fs::is_regular_file(path));
  LockFile second;
  EXPECT_EQ(claim(second, path), Claim::Taken);
  first.reset();
  // The file stays: a holder that removed it would let a start that had
  // opened it just before lock a file that no later start finds.
  EXPECT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(claim(second, path), Claim::Held);
}

// The holder in a process of its own, killed: nothing of its lock is left.
TEST_F(LockFileTest, AKilledHoldersLockIsGoneWithIt) {
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    LockFile lock;
    std::string reason;
    const char said = lock.claim(path, reason) == Claim::Held ? 'y' : 'n';
    if (::write(ready[1], &said, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ASSERT_GT(holder, 0);
  ::close(ready[1]);
  char said = 0;
  EXPECT_EQ(::read(ready[0], &said, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(said, 'y');
  LockFile next;
  EXPECT_EQ(claim(next, path), Claim::Taken);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_EQ(claim(next, path), Claim::Held);
}

TEST_F(LockFileTest, TheHoldersLineIsReadOnlyWhole) {
  const struct {
    const char* left;
    const char* read;
  } cases[] = {
      {"/run/user/1000/fernwink-abc.socket\n", "/run/user/1000/fernwink-abc.socket"},
      {"second\n", "second"},  // replaces the longer line before it
      {"", ""},
      {"cut in the midd", ""},  // a holder still writing it
  };
  LockFile lock;
  ASSERT_EQ(claim(lock, path), Claim::Held);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.left);
    EXPECT_TRUE(lock.leave(c.left));
    EXPECT_EQ(LockFile::lineAt(path), c.read);
  }
  EXPECT_EQ(LockFile::lineAt((dir / "missing").string()), "");
}

// What no holder can lock is told, and nothing waits: a FIFO's open would
// wait for a writer, a device's read never ends.
TEST_F(LockFileTest, APathThatCannotHoldTheLockIsUnusableWithItsReason) {
  const std::string fifo = (dir / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_directory(dir / "folder");
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {fifo, "keine gew\xF6hnliche Datei: " + fifo},
      {(dir / "zero").string(), "keine gew\xF6hnliche Datei: " + (dir / "zero").string()},
      {(dir / "folder").string(), "keine gew\xF6hnliche Datei: " + (dir / "folder").string()},
      {(dir / "missing" / "fernwink.lock").string(),
       (dir / "missing" / "fernwink.lock").string() + " (Systemmeldung: \"No such file or directory\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LockFile lock;
    std::string reason;
    EXPECT_EQ(lock.claim(c.path, reason), Claim::Unusable);
    EXPECT_EQ(reason, c.reason);
    EXPECT_FALSE(lock.leave("x\n"));
    EXPECT_EQ(LockFile::lineAt(c.path), "");
  }
}

}  // namespace
}  // namespace fw::desktop
