// The restore token's file on the real file system: a token a portal
// could have handed out is given back; anything else in its place (a
// device, a FIFO, a folder, a file past 4 KB) is taken as no token, at
// once and unread, as a missing file is.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "UnfitFiles.h"
#include "linux/portal/RestoreTokenFile.h"

namespace fw::portal {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The token, its line end and an editor's CR.
constexpr std::size_t kFileCap = 4096 + 2;

struct RestoreTokenFileTest : ::testing::Test {
  fs::path folder;
  std::string path;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fernwink-token-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    folder = pattern;
    path = (folder / kRestoreTokenFileName).string();
  }
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(RestoreTokenFileTest, AFileOfAnUnfitKindIsNoTokenAndIsNotWaitedOn) {
  for (const auto& k : test::unfitKinds()) {
    fs::remove_all(path);
    std::string error;
    ASSERT_TRUE(test::makeUnfit(k.kind, path, kFileCap, error, "token-1\n")) << error;
    std::string token = "unset";
    RestoreTokenFile file(path);
    EXPECT_TRUE(test::doneWithin([&] { token = file.load(); }, path, 5s)) << k.name;
    EXPECT_EQ(token, "") << k.name;
  }
}

TEST_F(RestoreTokenFileTest, ATokenUpTo4096BytesIsGivenBackAndALongerOneIsNot) {
  const std::string longest(4096, 't');
  const struct {
    std::string bytes;
    std::string token;
  } cases[] = {
      {"token-1\n", "token-1"},
      {longest + "\n", longest},
      {longest + "\r\n", longest},
      {longest + "t\n", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
    EXPECT_EQ(RestoreTokenFile(path).load(), c.token) << c.bytes.size();
  }
}

}  // namespace
}  // namespace fw::portal
