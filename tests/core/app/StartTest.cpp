#include <gtest/gtest.h>

#include <algorithm>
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
  void configWithPort(const std::string& port, PathRules rules = PathRules::posix()) {
    auto lines = defaultSettingsLines();
    lines[kLinePort] = port;
    files.content[rules.join(kFolder, "config.ini")] = joinConfigText(lines);
  }
  // The program started on another port than the fixture's, logging into
  // the transcript.
  void startOn(fake::FakeSerialPort& port, PathRules rules = PathRules::posix()) {
    Environment env{kFolder, path("fernwink"), {}};
    env.paths = env.folderPaths = rules;
    program = std::make_unique<Program>(Ports{clock, dialogs, files, port, tray, application, actions.ports(), shell.ports()},
                                        env);
    program->log().addListener([this](std::string_view m) { transcript.line("log").str(m); });
    program->start();
  }
};

TEST_F(Start, ADevicePathOfLineOneThatExistsIsListedAndSelected) {
  configWithPort("/dev/pts/7");
  // The fixture's port knows no devices; this one does.
  PortWithDevices port(transcript);
  port.setPorts({"/dev/ttyS0"});
  port.devices = {"/dev/pts/7"};
  startOn(port);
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
    startOn(port);
    EXPECT_EQ(program->form1().ComComboBox1.items().size(), 1u) << name;
    EXPECT_EQ(program->form1().ComComboBox1.text(), "/dev/ttyS0") << name;
    // The log names the port that is not there.
    const auto l = lines();
    EXPECT_NE(std::find(l.begin(), l.end(), "log \"COM-Port aus den Einstellungen nicht vorhanden: " + name + "\""),
              l.end())
        << name;
    program.reset();
  }
}

// On Windows a port is a COM name; one the system does not list but that
// exists is listed and chosen, as a device path is on Linux.
TEST_F(Start, OnWindowsAComNameOfLineOneThatExistsIsListedAndAnythingElseIsPassedOver) {
  const struct {
    const char* name;
    bool chosen;
  } cases[] = {
      {"COM12", true}, {"com5", true}, {"\\\\.\\COM10", true},
      {"/dev/pts/7", false}, {"COM0", false}, {"LPT1", false}, {"COM13", false},  // COM13 is not there
  };
  for (const auto& c : cases) {
    configWithPort(c.name, PathRules::windows());
    PortWithDevices port(transcript);
    port.setPorts({"COM1"});
    port.devices = {"COM12", "com5", "\\\\.\\COM10", "/dev/pts/7", "COM0", "LPT1"};
    startOn(port, PathRules::windows());
    const Control& selector = program->form1().ComComboBox1;
    if (c.chosen) {
      EXPECT_EQ(selector.items(), (std::vector<std::string>{"COM1", c.name})) << c.name;
      EXPECT_EQ(selector.text(), c.name);
    } else {
      EXPECT_EQ(selector.items(), std::vector<std::string>{"COM1"}) << c.name;
      const auto l = lines();
      EXPECT_NE(std::find(l.begin(), l.end(),
                          "log \"COM-Port aus den Einstellungen nicht vorhanden: " + std::string(c.name) + "\""),
                l.end())
          << c.name;
    }
    program.reset();
  }
}

// A COM name typed into the selector stays listed while the port exists,
// as a device path does on Linux.
TEST_F(Start, OnWindowsATypedComNameStaysListedWhileThePortExists) {
  PortWithDevices port(transcript);
  port.setPorts({"COM1"});
  startOn(port, PathRules::windows());
  Control& selector = program->form1().ComComboBox1;
  port.devices = {"\\\\.\\COM21"};
  program->link().choosePortPath("\\\\.\\COM21");
  selector.setItemIndex(0);
  selector.onDropDown();
  EXPECT_EQ(selector.items(), (std::vector<std::string>{"COM1", "\\\\.\\COM21"}));
  port.devices.clear();
  selector.onDropDown();
  EXPECT_EQ(selector.items(), std::vector<std::string>{"COM1"});
  program.reset();
}

TEST_F(Start, APortOfLineOneThatIsListedOrAnEmptyLineOneIsNotLogged) {
  for (const std::string name : {"/dev/ttyS0", ""}) {
    configWithPort(name);
    serial.setPorts({"/dev/ttyS0"});
    start();
    for (const std::string& line : lines()) EXPECT_EQ(line.find("nicht vorhanden"), std::string::npos) << line;
    program.reset();
  }
}

// The selector takes typed text; the text that is committed becomes a row,
// chosen and stored, once.
TEST_F(Start, TheSelectorTakesATypedDevicePath) {
  serial.setPorts({"/dev/ttyS0"});
  start();
  Control& selector = program->form1().ComComboBox1;
  ASSERT_TRUE(selector.editable());
  ASSERT_TRUE(selector.onTextEntered);
  selector.onTextEntered("/tmp/phone");
  EXPECT_EQ(selector.text(), "/tmp/phone");
  EXPECT_EQ(program->form1().ListBox4.items()[kLinePort], "/tmp/phone");
  selector.onTextEntered("");
  EXPECT_EQ(selector.text(), "/tmp/phone");
}

// As the list opens it is read anew: a device bound since the start is
// there; the chosen port stays chosen even when the system no longer lists
// it; a device chosen by path stays while it exists, and goes when gone.
TEST_F(Start, TheSelectorListsThePortsAnewAsItOpens) {
  configWithPort("/dev/ttyS1");
  PortWithDevices port(transcript);
  port.setPorts({"/dev/ttyS0", "/dev/ttyS1"});
  startOn(port);
  Control& selector = program->form1().ComComboBox1;
  port.devices = {"/dev/pts/4"};
  program->link().choosePortPath("/dev/pts/4");
  selector.setItemIndex(1);  // /dev/ttyS1 chosen again
  port.setPorts({"/dev/ttyS0", "/dev/rfcomm0"});
  selector.onDropDown();
  EXPECT_EQ(selector.items(), (std::vector<std::string>{"/dev/ttyS0", "/dev/rfcomm0", "/dev/ttyS1", "/dev/pts/4"}));
  EXPECT_EQ(selector.text(), "/dev/ttyS1");
  port.devices.clear();
  selector.onDropDown();
  EXPECT_EQ(selector.items(), (std::vector<std::string>{"/dev/ttyS0", "/dev/rfcomm0", "/dev/ttyS1"}));
  EXPECT_EQ(selector.text(), "/dev/ttyS1");
  program.reset();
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

TEST_F(Start, AFolderThatCannotBeWrittenIsToldInABoxAndTheLog) {
  files.content[path("config.ini")] = joinConfigText(defaultSettingsLines());
  start();
  program->folderUnwritable("Permission denied");
  const auto l = lines();
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[l.size() - 2], "log \"Programmordner nicht beschreibbar: $DIR: Permission denied\"");
  EXPECT_EQ(l.back(),
            "box \"In den Programmordner kann nicht geschrieben werden:\r$DIR\r(Permission denied)\r\r"
            "Einstellungen, KeyMap und LogFile werden dort nicht gespeichert.\"");
  EXPECT_FALSE(program->ended());
}

}  // namespace
}  // namespace fw
