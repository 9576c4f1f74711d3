#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "linux/posix/ProgramFolder.h"

namespace fw::posix {
namespace {

namespace fs = std::filesystem;

struct ProgramFolderRule : ::testing::Test {
  fs::path root;
  void SetUp() override {
    char pattern[] = "/tmp/fernwink-folder-XXXXXX";
    root = ::mkdtemp(pattern);
    fs::create_directories(root / "writable");
    fs::create_directories(root / "readonly");
    ::chmod((root / "readonly").c_str(), 0555);
  }
  void TearDown() override {
    ::chmod((root / "readonly").c_str(), 0755);
    fs::remove_all(root);
  }
  std::string at(const char* name) const { return (root / name).string(); }
};

TEST_F(ProgramFolderRule, FernwinkHomeWinsWithoutItsTrailingSlash) {
  EXPECT_EQ(programFolder({at("elsewhere") + "//", at("writable"), at("cfg"), at("home")}), at("elsewhere"));
}

TEST_F(ProgramFolderRule, AWritableExecutableFolderHoldsTheFiles) {
  EXPECT_EQ(programFolder({"", at("writable"), at("cfg"), at("home")}), at("writable"));
  EXPECT_FALSE(fs::exists(at("cfg")));
}

TEST_F(ProgramFolderRule, AnInstalledProgramUsesTheUsersConfigFolderAndMakesIt) {
  if (::geteuid() == 0) {
    // root may write anywhere: a folder that does not exist stands in.
    EXPECT_EQ(programFolder({"", at("missing"), at("cfg"), at("home")}), at("cfg") + "/fernwink");
  } else {
    EXPECT_EQ(programFolder({"", at("readonly"), at("cfg"), at("home")}), at("cfg") + "/fernwink");
  }
  EXPECT_TRUE(fs::is_directory(at("cfg") + "/fernwink"));
  EXPECT_EQ(programFolder({"", at("missing"), "", at("home")}), at("home") + "/.config/fernwink");
  EXPECT_TRUE(fs::is_directory(at("home") + "/.config/fernwink"));
}

// An install into a prefix the user may write (~/.local) still keeps the
// files out of its bin/; a build folder's bin/ without the menu entry
// beside it keeps them beside the program.
TEST_F(ProgramFolderRule, AnInstalledProgramKeepsItsFilesOutOfAWritablePrefix) {
  fs::create_directories(root / "prefix/bin");
  fs::create_directories(root / "prefix/share/applications");
  fs::create_directories(root / "build/bin");
  EXPECT_EQ(programFolder({"", at("prefix/bin"), at("cfg"), at("home")}), at("prefix/bin"));
  std::FILE* entry = std::fopen((root / "prefix/share/applications/fernwink.desktop").c_str(), "w");
  ASSERT_NE(entry, nullptr);
  std::fclose(entry);
  EXPECT_EQ(programFolder({"", at("prefix/bin"), at("cfg"), at("home")}), at("cfg") + "/fernwink");
  EXPECT_EQ(programFolder({"", at("build/bin"), at("cfg"), at("home")}), at("build/bin"));
  EXPECT_EQ(programFolder({at("mine"), at("prefix/bin"), at("cfg"), at("home")}), at("mine"));
}

}  // namespace
}  // namespace fw::posix
