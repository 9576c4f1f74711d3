// A write over an existing file keeps what the user set on it: its
// permissions and its group. A new file gets those of an ordinary create.
#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "linux/posix/PosixFiles.h"

namespace fw::posix {
namespace {

namespace fs = std::filesystem;

struct ReplacedFile : ::testing::Test {
  fs::path folder;
  PosixFiles files;

  void SetUp() override {
    std::mt19937 random(std::random_device{}());
    folder = fs::temp_directory_path() / ("fernwink-replaced-" + std::to_string(random()));
    ASSERT_TRUE(fs::create_directory(folder));
  }
  void TearDown() override { fs::remove_all(folder); }

  struct stat statOf(const fs::path& path) {
    struct stat s {};
    EXPECT_EQ(::stat(path.c_str(), &s), 0) << path;
    return s;
  }
  fs::path existing(const char* name, mode_t mode) {
    const fs::path path = folder / name;
    std::ofstream(path) << "old";
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  }
};

TEST_F(ReplacedFile, KeepsItsPermissions) {
  for (mode_t mode : {0600, 0640, 0644, 0660, 0700, 0604}) {
    const fs::path path = existing("config.ini", mode);
    std::string reason;
    ASSERT_TRUE(files.write(path, "new", reason)) << reason;
    EXPECT_EQ(statOf(path).st_mode & 07777, mode) << std::oct << mode;
  }
}

// A group other than the user's own: root may give any, another user one
// of the groups it belongs to.
TEST_F(ReplacedFile, KeepsItsGroup) {
  std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
  groups.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
  gid_t other = ::getegid();
  if (::geteuid() == 0) other = 65534;
  for (gid_t g : groups)
    if (g != ::getegid()) other = g;
  ASSERT_NE(other, ::getegid()) << "run as root or as a member of a second group: no other group to give";

  const fs::path path = existing("lastkm.kmap", 0640);
  ASSERT_EQ(::chown(path.c_str(), static_cast<uid_t>(-1), other), 0);
  std::string reason;
  ASSERT_TRUE(files.write(path, "new", reason)) << reason;
  EXPECT_EQ(statOf(path).st_gid, other);
  EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
}

TEST_F(ReplacedFile, ANewFileGetsWhatTheUmaskLeaves) {
  const mode_t before = ::umask(027);
  std::string reason;
  const bool written = files.write(folder / "new.kmap", "new", reason);
  ::umask(before);
  ASSERT_TRUE(written) << reason;
  EXPECT_EQ(statOf(folder / "new.kmap").st_mode & 07777, 0640u);
  EXPECT_EQ(statOf(folder / "new.kmap").st_gid, ::getegid());
}

}  // namespace
}  // namespace fw::posix
