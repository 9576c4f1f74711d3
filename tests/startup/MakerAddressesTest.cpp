#include <gtest/gtest.h>

#include <cstdlib>

#include "startup/MakerAddresses.h"

namespace fw {
namespace {

// Sets a variable of the process's environment; null removes it. Windows
// keeps no empty variable: there "" removes it too, which the program
// must take as not set all the same.
void setVariable(const char* name, const char* value) {
#ifdef _WIN32
  _putenv_s(name, value ? value : "");
#else
  if (value)
    setenv(name, value, 1);
  else
    unsetenv(name);
#endif
}

struct MakerAddressesTest : ::testing::Test {
  void TearDown() override {
    setVariable("FERNWINK_WEBSITE", nullptr);
    setVariable("FERNWINK_UPDATE_HOST", nullptr);
  }
};

TEST_F(MakerAddressesTest, WithoutVariablesThePlaceholdersStay) {
  setVariable("FERNWINK_WEBSITE", nullptr);
  setVariable("FERNWINK_UPDATE_HOST", nullptr);
  Environment env;
  startup::readMakerAddresses(env);
  EXPECT_EQ(env.website, "http://fernwink.invalid/");
  EXPECT_EQ(env.updateHost, "fernwink.invalid");
}

TEST_F(MakerAddressesTest, TheUsersVariablesTakeOverAndEmptyOnesDoNot) {
  setVariable("FERNWINK_WEBSITE", "https://fernwink.example.net/");
  setVariable("FERNWINK_UPDATE_HOST", "");
  Environment env;
  startup::readMakerAddresses(env);
  EXPECT_EQ(env.website, "https://fernwink.example.net/");
  EXPECT_EQ(env.updateHost, "fernwink.invalid");
  setVariable("FERNWINK_UPDATE_HOST", "updates.example.net");
  startup::readMakerAddresses(env);
  EXPECT_EQ(env.updateHost, "updates.example.net");
}

// The build's addresses (the cache variables this build was configured
// with) are where the desktop programs start; the user's variables win.
TEST_F(MakerAddressesTest, TheBuildsAddressesComeFirstAndTheVariablesOverrideThem) {
  setVariable("FERNWINK_WEBSITE", nullptr);
  setVariable("FERNWINK_UPDATE_HOST", nullptr);
  EXPECT_EQ(startup::builtMakerAddresses().website, FERNWINK_EXPECTED_WEBSITE);
  EXPECT_EQ(startup::builtMakerAddresses().updateHost, FERNWINK_EXPECTED_UPDATE_HOST);
  Environment env;
  startup::takeMakerAddresses(env);
  EXPECT_EQ(env.website, FERNWINK_EXPECTED_WEBSITE);
  EXPECT_EQ(env.updateHost, FERNWINK_EXPECTED_UPDATE_HOST);
  setVariable("FERNWINK_WEBSITE", "https://fernwink.example.net/");
  setVariable("FERNWINK_UPDATE_HOST", "updates.example.net");
  startup::takeMakerAddresses(env);
  EXPECT_EQ(env.website, "https://fernwink.example.net/");
  EXPECT_EQ(env.updateHost, "updates.example.net");
}

}  // namespace
}  // namespace fw
