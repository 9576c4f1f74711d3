#include <gtest/gtest.h>

#include <set>

#include "ProgramFixture.h"
#include "base/ConfigFile.h"

namespace fw {
namespace {

// A port list that lacks some devices that exist all the same.
struct PortWithDevices : fake::FakeSerialPort {
  using FakeSerialPort::FakeSerialPort;
  std::set<std::string> devices;
  bool deviceExists(const std::string& path) override { return devices.count(path) > 0; }
};

struct Start : ::testing::Test, fw::testing::ProgramFixture {
  void configWithPort(const std::string& port) {
    auto lines = defaultSettingsLines();
    lines[kLinePort] = port;
    files.content[path("config.ini")] = joinConfigText(lines);
  }
};

TEST_F(Start, ADevicePathOfLineOneThatExistsIsListedAndSelected) {
  configWithPort("/dev/pts/7");
  // The fixture's port knows no devices; this one does.
  PortWithDevices port(transcript);
  port.setPorts({"/dev/ttyS0"});
  port.devices = {"/dev/pts/7"};
  program = std::make_unique<Program>(Ports{clock, dialogs, files, port, tray, application, actions.ports(), shell.ports()},
                                      Environment{kFolder, path("fernwink"), {}});
  program->start();
  const Control& selector = program->form1().ComComboBox1;
  EXPECT_EQ(selector.items(), (std::vector<std::string>{"/dev/ttyS0", "/dev/pts/7"}));
  EXPECT_EQ(selector.text(), "/dev/pts/7");
  program.reset();  // before the port it uses
}

TEST_F(Start, ADevicePathThatIsGoneOrANameThatIsNoPathIsPassedOver) {
  for (const std::string name : {"/dev/pts/8", "COM9"}) {
    configWithPort(name);
    PortWithDevices port(transcript);
    port.setPorts({"/dev/ttyS0"});
    port.devices = {"COM9"};
    program = std::make_unique<Program>(Ports{clock, dialogs, files, port, tray, application, actions.ports(), shell.ports()},
                                        Environment{kFolder, path("fernwink"), {}});
    program->start();
    EXPECT_EQ(program->form1().ComComboBox1.items().size(), 1u) << name;
    EXPECT_EQ(program->form1().ComComboBox1.text(), "/dev/ttyS0") << name;
    program.reset();
  }
}

TEST_F(Start, ANamedDevicePathIsListedOnceSelectedAndStored) {
  serial.setPorts({"/dev/ttyS0"});
  start();
  program->link().choosePortPath("/dev/pts/3");
  program->link().choosePortPath("/dev/pts/3");
  const Control& selector = program->form1().ComComboBox1;
  EXPECT_EQ(selector.items(), (std::vector<std::string>{"/dev/ttyS0", "/dev/pts/3"}));
  EXPECT_EQ(selector.text(), "/dev/pts/3");
  EXPECT_EQ(program->form1().ListBox4.items()[kLinePort], "/dev/pts/3");
}

}  // namespace
}  // namespace fw
