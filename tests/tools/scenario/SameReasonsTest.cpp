#include "SameReasons.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ToolPlatform.h"

namespace fw::scenario {
namespace {

namespace fs = std::filesystem;

// A disk on which everything fails, with the system's own words.
struct FailingFiles : Files {
  std::optional<std::string> read(const std::string&, std::size_t, std::string& reason) override {
    reason = "the system's words";
    return std::nullopt;
  }
  bool write(const std::string&, std::string_view, std::string& reason) override {
    reason = "the system's words";
    return false;
  }
};

TEST(SameReasons, TheFailuresAScriptProvokesReadAlikeOnEverySystem) {
  const std::string folder = tools::makeTemporaryFolder("fernwink-reasons");
  ASSERT_FALSE(folder.empty());
  fs::create_directory(folder + "/sub");
  std::ofstream(folder + "/file.txt") << "x";
  FailingFiles system;
  SameReasons files(system);
  const struct {
    std::string path;
    const char* read;
    const char* write;
  } cases[] = {
      {folder + "/missing.kmap", "No such file or directory", "the system's words"},
      {folder + "/no-folder/x.kmap", "No such file or directory", "No such file or directory"},
      {folder + "/sub", "Is a directory", "Is a directory"},
      {folder + "/file.txt", "the system's words", "the system's words"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(files.read(c.path, 1 << 20, reason));
    EXPECT_EQ(reason, c.read) << c.path;
    EXPECT_FALSE(files.write(c.path, "bytes", reason));
    EXPECT_EQ(reason, c.write) << c.path;
  }
  fs::remove_all(folder);
}

TEST(SameReasons, WhatTheSystemDoesGoesThroughUnchanged) {
  const std::string folder = tools::makeTemporaryFolder("fernwink-reasons");
  ASSERT_FALSE(folder.empty());
  SameReasons files(tools::diskFiles());
  std::string reason;
  ASSERT_TRUE(files.write(folder + "/a.kmap", std::string("\r\n\0x", 4), reason)) << reason;
  EXPECT_EQ(files.read(folder + "/a.kmap", 1 << 20, reason), std::string("\r\n\0x", 4));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace fw::scenario
