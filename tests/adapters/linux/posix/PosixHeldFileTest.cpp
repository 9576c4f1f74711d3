// The list of what an input adapter holds down, on the real file system:
// read only when it is a regular file of a sane size (a FIFO, a link or a
// folder in its place never hangs or misleads the start), written whole.
#include "linux/posix/PosixHeldFile.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace fw::posix {
namespace {

namespace fs = std::filesystem;

struct PosixHeldFileTest : ::testing::Test {
  fs::path folder;
  fs::path path;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fernwink-held-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    folder = pattern;
    path = folder / "fernwink" / "x11-:7-key.keys";
  }
  void TearDown() override { fs::remove_all(folder); }

  void put(const fs::path& where, const std::string& bytes) {
    fs::create_directories(where.parent_path());
    std::ofstream(where, std::ios::binary) << bytes;
  }
  std::string contents(const fs::path& where) {
    std::ifstream in(where, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

TEST_F(PosixHeldFileTest, WhatIsNoRegularFileOfASaneSizeIsNotReadAndSaysWhy) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
      {"a link to a good list", [&](const fs::path& p) {
         put(folder / "real", "fernwink held x11 keys\n38\n");
         fs::create_symlink(folder / "real", p);
       }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"a file past the cap", [&](const fs::path& p) { put(p, std::string(portable::kHeldFileCap + 1, '\n')); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(path.parent_path());
    fs::create_directories(path.parent_path());
    c.make(path);
    PosixHeldFile file(path.string());
    std::string reason;
    EXPECT_FALSE(file.read(reason));
    EXPECT_FALSE(reason.empty());
  }
}

TEST_F(PosixHeldFileTest, AMissingFileIsNoneWithoutAReasonAndAFileAtTheCapIsRead) {
  PosixHeldFile file(path.string());
  std::string reason = "left from before";
  EXPECT_FALSE(file.read(reason));
  EXPECT_EQ(reason, "");
  const std::string full(portable::kHeldFileCap, 'x');
  put(path, full);
  EXPECT_EQ(file.read(reason), full);
}

TEST_F(PosixHeldFileTest, AWriteMakesAPrivateFolderAndReplacesTheFileWholeLeavingNoTemporary) {
  PosixHeldFile file(path.string());
  std::string reason;
  ASSERT_TRUE(file.write("first\n", reason)) << reason;
  ASSERT_TRUE(file.write("second\n", reason)) << reason;
  EXPECT_EQ(contents(path), "second\n");
  EXPECT_EQ(fs::status(path.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(path).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path.parent_path())) names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{path.filename()});
  EXPECT_EQ(file.read(reason), "second\n");
}

TEST_F(PosixHeldFileTest, RemoveTakesTheFileAndAMissingOneIsNoFault) {
  PosixHeldFile file(path.string());
  std::string reason;
  ASSERT_TRUE(file.write("x\n", reason));
  EXPECT_TRUE(file.remove(reason));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(file.remove(reason)) << reason;
}

TEST_F(PosixHeldFileTest, AFailingWriteSaysWhy) {
  // The runtime folder is a file: nothing can be made beneath it.
  put(folder / "notafolder", "");
  PosixHeldFile file((folder / "notafolder" / "fernwink" / "held").string());
  std::string reason;
  EXPECT_FALSE(file.write("x\n", reason));
  EXPECT_FALSE(reason.empty());
}

TEST(HeldFileIn, IsOneFilePerDeviceAndProgramFolderInTheRuntimeFolder) {
  const std::string here = fs::current_path().string();
  const auto a = heldFileIn("/run/user/7", "x11-:0", here, "keys");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name().rfind("/run/user/7/fernwink/x11-:0-", 0), 0u) << a->name();
  EXPECT_EQ(a->name().substr(a->name().size() - 5), ".keys");
  // Two spellings of one folder.
  EXPECT_EQ(heldFileIn("/run/user/7", "x11-:0", here + "/.", "keys")->name(), a->name());
  EXPECT_EQ(heldFileIn("/run/user/7", "x11-:0", here + "/../" + fs::current_path().filename().string(), "keys")->name(),
            a->name());
  EXPECT_NE(heldFileIn("/run/user/7", "x11-:1", here, "keys")->name(), a->name());
  EXPECT_NE(heldFileIn("/run/user/7", "x11-:0", "/somewhere/else", "keys")->name(), a->name());
  EXPECT_NE(heldFileIn("/run/user/7", "x11-:0", here, "buttons")->name(), a->name());
  // A slash in a device name stays within the folder.
  const std::string odd = heldFileIn("/r", "x11-/tmp/launch:0", here, "keys")->name();
  EXPECT_EQ(odd.find('/', std::string("/r/fernwink/").size()), std::string::npos) << odd;
}

TEST(HeldFileIn, KeepsNothingWithoutARuntimeFolderOrAProgramFolder) {
  EXPECT_FALSE(heldFileIn("", "x11-:0", "/p", "keys"));
  EXPECT_FALSE(heldFileIn("relative/run", "x11-:0", "/p", "keys"));
  EXPECT_FALSE(heldFileIn("/run/user/7", "x11-:0", "", "keys"));
}

}  // namespace
}  // namespace fw::posix
