#include <gtest/gtest.h>

#include <cstdlib>

#include "linux/posix/MakerAddresses.h"

namespace fw {
namespace {

struct MakerAddressesTest : ::testing::Test {
  void TearDown() override {
    unsetenv("FERNWINK_WEBSITE");
    unsetenv("FERNWINK_UPDATE_HOST");
  }
};

TEST_F(MakerAddressesTest, WithoutVariablesThePlaceholdersStay) {
  unsetenv("FERNWINK_WEBSITE");
  unsetenv("FERNWINK_UPDATE_HOST");
  Environment env;
  posix::readMakerAddresses(env);
  EXPECT_EQ(env.website, "http://fernwink.invalid/");
  EXPECT_EQ(env.updateHost, "fernwink.invalid");
}

TEST_F(MakerAddressesTest, TheUsersVariablesTakeOverAndEmptyOnesDoNot) {
  setenv("FERNWINK_WEBSITE", "https://fernwink.example.net/", 1);
  setenv("FERNWINK_UPDATE_HOST", "", 1);
  Environment env;
  posix::readMakerAddresses(env);
  EXPECT_EQ(env.website, "https://fernwink.example.net/");
  EXPECT_EQ(env.updateHost, "fernwink.invalid");
  setenv("FERNWINK_UPDATE_HOST", "updates.example.net", 1);
  posix::readMakerAddresses(env);
  EXPECT_EQ(env.updateHost, "updates.example.net");
}

}  // namespace
}  // namespace fw
