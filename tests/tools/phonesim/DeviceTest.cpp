// The device outlives the program's opens and closes; its link comes and goes
// with the phone.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "PhoneSim.h"

namespace fw::phonesim::test {
namespace {

namespace fs = std::filesystem;
const std::string kOk = "\r\nOK\r\n";

TEST(PhoneSimDevice, NamesAPseudoTerminalOnTheFirstLine) {
  PhoneSim sim({"--stay"});
  const std::string path = sim.device();
  EXPECT_TRUE(path.starts_with("/dev/pts/")) << path;
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  EXPECT_TRUE(S_ISCHR(info.st_mode));
}

TEST(PhoneSimDevice, SurvivesACloseAndReopen) {
  PhoneSim sim({"--stay"});
  const std::string path = sim.device();
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    Device device(path);
    ASSERT_TRUE(device.isOpen());
    EXPECT_EQ(device.ask("AT+CMER=3,1,0,0,0\r", kOk), kOk);
    EXPECT_EQ(device.ask("AT+CMER=0,0,0,0,0\r", kOk), kOk);
  }
  EXPECT_TRUE(sim.running());
  EXPECT_EQ(sim.terminate(), 0);
}

TEST(PhoneSimDevice, KeysSentWhileClosedWaitForTheNextOpen) {
  PhoneSim sim({"--stay", "--always"});
  const std::string path = sim.device();
  { Device first(path); }
  sim.input("tap 9\n");
  Device second(path);
  EXPECT_EQ(second.read(26), "+CKEV: 9,1\r\n+CKEV: 9,0\r\n");
}

TEST(PhoneSimDevice, LinkPointsAtTheDeviceAndGoesAtExit) {
  const fs::path dir = fs::temp_directory_path() / ("fernwink-phonesim-link-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path link = dir / "rfcomm-sim";
  {
    PhoneSim sim({"--stay", "--link", link.string()});
    const std::string path = sim.device();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::read_symlink(link), path);
    Device device(link.string());
    EXPECT_EQ(device.ask("AT\r", kOk), kOk);
    EXPECT_EQ(sim.terminate(), 0);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  fs::remove_all(dir);
}

TEST(PhoneSimDevice, LinkNeverReplacesAFile) {
  const ScriptFile taken("someone's file\n");
  PhoneSim sim({"--stay", "--link", taken.path});
  EXPECT_EQ(sim.finish(), 1);
  EXPECT_EQ(sim.err(), "fernwink-phonesim: cannot create the link " + taken.path + ": File exists\n");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(taken.path)));
}

}  // namespace
}  // namespace fw::phonesim::test
