// The autostart entry against a real desktop-entry launcher, GLib's
// `gio launch`, with a recorder standing in for the program.
#include "linux/desktop/XdgAutostart.h"

#include "linux/desktop/DesktopServices.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "OneLanguage.h"
#include "Recorder.h"
#include "RunCommand.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"
#include "linux/posix/PosixFiles.h"

namespace fw::desktop {
namespace {

using test::TempFolder;

class XdgAutostartTest : public ::testing::Test {
 protected:
  std::string configFolder(const std::string& name) const { return temp.path() + "/" + name + "/autostart"; }

  TempFolder temp;
  posix::PosixFiles files;
};

// Folder names that a careless Exec line would split, expand or run.
const char* const kAwkwardFolders[] = {
    "plain",
    "with blanks  two",
    "\"double\" and 'single' quotes",
    "dollar $HOME ${PATH} $(id)",
    "back\\slash \\\\ and \\\" mixed",
    "`touch injected`",
    "semi;colon & amp | pipe <angle> (paren)",
    "#hash ~tilde *star ?q =eq",
    "tab\there",
    "-leading dash",
    "\xC3\xBCmlaut \xE2\x82\xAC",
};

TEST_F(XdgAutostartTest, LauncherStartsTheProgramWithAmFromAnyFolder) {
  int index = 0;
  for (const char* name : kAwkwardFolders) {
    SCOPED_TRACE(name);
    const std::string program = temp.makeFolder(name) + "/fernwink";
    test::installRecorder(program);
    XdgAutostart autostart(files, configFolder("config" + std::to_string(index++)));
    std::string reason;
    ASSERT_TRUE(autostart.write({program, "am"}, reason)) << reason;

    const test::Recording recording(temp.path() + "/record" + std::to_string(index));
    ASSERT_EQ(test::runCommand({"gio", "launch", autostart.entryPath()}, temp.path() + "/gio.out"), 0)
        << test::readFile(temp.path() + "/gio.out");
    ASSERT_TRUE(recording.arrived());
    recording.release();
    EXPECT_EQ(recording.arguments(), (std::vector<std::string>{program, "am"}));
  }
}

// A program started with FERNWINK_HOME (the demo's folder, a second set of
// settings) is started with the same folder at login, whatever that
// folder's name and whatever the session's own environment holds.
TEST_F(XdgAutostartTest, LauncherStartsTheProgramWithItsFernwinkHome) {
  const std::string program = temp.makeFolder("bin dir") + "/fernwink";
  test::installRecorder(program);
  int index = 0;
  std::vector<std::string> homes(std::begin(kAwkwardFolders), std::end(kAwkwardFolders));
  homes.push_back("100% full %f");
  for (const std::string& name : homes) {
    SCOPED_TRACE(name);
    const std::string home = temp.path() + "/" + name;
    const std::string config = temp.path() + "/cfg" + std::to_string(index++);
    std::unique_ptr<Autostart> autostart;
    {
      test::ScopedEnvironment env;
      env.set("FERNWINK_HOME", home);
      env.set("XDG_CONFIG_HOME", config);
      autostart = makeXdgAutostart(files);
    }
    std::string reason;
    ASSERT_TRUE(autostart->write({program, "am"}, reason)) << reason;

    test::ScopedEnvironment session;
    session.set("FERNWINK_HOME", temp.path() + "/the session's own");
    const test::Recording recording(temp.path() + "/record" + std::to_string(index));
    const std::string entry = config + "/autostart/Fernwink.desktop";
    ASSERT_EQ(test::runCommand({"gio", "launch", entry}, temp.path() + "/gio.out"), 0)
        << test::readFile(temp.path() + "/gio.out");
    ASSERT_TRUE(recording.arrived()) << test::readFile(entry);
    recording.release();
    EXPECT_EQ(recording.arguments(), (std::vector<std::string>{program, "am"}));
    EXPECT_EQ(recording.variable("FERNWINK_HOME"), home) << test::readFile(entry);
  }
}

TEST_F(XdgAutostartTest, EntryCarriesTheProgramFolderThroughEnv) {
  XdgAutostart autostart(files, configFolder("config"), "/home/u/demo folder");
  std::string reason;
  ASSERT_TRUE(autostart.write({"/opt/fernwink/fernwink", "am"}, reason)) << reason;
  const std::string text = test::readFile(autostart.entryPath());
  EXPECT_NE(text.find("\nExec=/usr/bin/env \"FERNWINK_HOME=/home/u/demo folder\" /opt/fernwink/fernwink am\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(test::runCommand({"desktop-file-validate", autostart.entryPath()}, temp.path() + "/validate.out"), 0)
      << test::readFile(temp.path() + "/validate.out");
}

TEST_F(XdgAutostartTest, ProgramFoldersThatCannotBeCarriedAreRefused) {
  const struct {
    std::string executable;
    std::string home;
    std::string reason;
  } cases[] = {
      {"/opt/fernwink", "/home/m\xFC",
       "Ein Desktop-Eintrag fasst nur UTF-8-Text, der Programmordner (FERNWINK_HOME) ist keiner: /home/m\xFC"},
      {"/opt/a=b/fernwink", "/home/u/demo",
       "Der Start bei der Anmeldung mit FERNWINK_HOME nennt kein Programm, dessen Pfad ein '=' enth\xE4lt: "
       "/opt/a=b/fernwink"},
  };
  for (const auto& c : cases) {
    XdgAutostart autostart(files, configFolder("config"), c.home);
    std::string reason;
    EXPECT_FALSE(autostart.write({c.executable, "am"}, reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(one_language::englishWordsIn(reason), std::vector<std::string>{}) << reason;
    EXPECT_FALSE(test::exists(autostart.entryPath()));
  }
  // Without a folder to carry, '=' is a letter like any other.
  XdgAutostart plain(files, configFolder("plain"));
  std::string reason;
  EXPECT_TRUE(plain.write({"/opt/a=b/fernwink", "am"}, reason)) << reason;
}

TEST(AutostartFolder, CarriesFernwinkHomeAsAnAbsoluteFolder) {
  char here[4096];
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  const struct {
    const char* home;  // nullptr: unset
    std::optional<std::string> carried;
  } cases[] = {
      {nullptr, std::nullopt},
      {"", std::nullopt},
      {"/srv/demo", "/srv/demo"},
      {"/srv/demo/", "/srv/demo"},
      {"/srv//x/../demo", "/srv/demo"},
      {"build/demo", std::string(here) + "/build/demo"},
      {"./demo", std::string(here) + "/demo"},
  };
  for (const auto& c : cases) {
    test::ScopedEnvironment env;
    if (c.home != nullptr) {
      env.set("FERNWINK_HOME", c.home);
    } else {
      env.unset("FERNWINK_HOME");
    }
    EXPECT_EQ(fernwinkHomeFromEnvironment(), c.carried) << (c.home ? c.home : "(unset)");
  }
}

TEST_F(XdgAutostartTest, EntryHoldsWhatADesktopExpects) {
  XdgAutostart autostart(files, configFolder("config"));
  std::string reason;
  ASSERT_TRUE(autostart.write({"/opt/fern wink/fernwink", "am"}, reason)) << reason;
  EXPECT_EQ(autostart.entryPath(), temp.path() + "/config/autostart/Fernwink.desktop");
  EXPECT_EQ(test::readFile(autostart.entryPath()),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Fernwink\n"
            "Comment=Mobile phone as a remote control for this PC\n"
            "Exec=\"/opt/fern wink/fernwink\" am\n"
            "Icon=fernwink\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n");
}

TEST_F(XdgAutostartTest, WritingAgainReplacesTheEntryAndLeavesNoOtherFile) {
  XdgAutostart autostart(files, configFolder("config"));
  std::string reason;
  ASSERT_TRUE(autostart.write({"/old/fernwink", "am"}, reason)) << reason;
  ASSERT_TRUE(autostart.write({"/new/fernwink", "am"}, reason)) << reason;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(configFolder("config"))) {
    names.push_back(entry.path().filename());
  }
  EXPECT_EQ(names, std::vector<std::string>{"Fernwink.desktop"});
  EXPECT_NE(test::readFile(autostart.entryPath()).find("Exec=/new/fernwink am\n"), std::string::npos);
}

TEST_F(XdgAutostartTest, RemoveDeletesTheEntryAndAMissingOneIsNoError) {
  XdgAutostart autostart(files, configFolder("config"));
  std::string reason;
  ASSERT_TRUE(autostart.write({"/opt/fernwink", "am"}, reason)) << reason;
  ASSERT_TRUE(test::exists(autostart.entryPath()));
  EXPECT_TRUE(autostart.remove(reason)) << reason;
  EXPECT_FALSE(test::exists(autostart.entryPath()));
  EXPECT_TRUE(autostart.remove(reason)) << reason;
  XdgAutostart never(files, configFolder("never-made"));
  EXPECT_TRUE(never.remove(reason)) << reason;
}

TEST_F(XdgAutostartTest, AFolderThatCannotBeMadeIsReportedWithItsReason) {
  // Root passes every permission check, but nothing can be made inside a
  // regular file.
  test::writeFile(temp.path() + "/file", "");
  XdgAutostart autostart(files, temp.path() + "/file/config/autostart");
  std::string reason;
  EXPECT_FALSE(autostart.write({"/opt/fernwink", "am"}, reason));
  EXPECT_EQ(reason, "Ordner l\xE4sst sich nicht anlegen: " + temp.path() + "/file (Systemmeldung: \"Not a directory\")");
  EXPECT_EQ(one_language::englishWordsIn(reason), std::vector<std::string>{}) << reason;
  std::string removeReason;
  EXPECT_TRUE(autostart.remove(removeReason)) << removeReason;
}

TEST_F(XdgAutostartTest, AnEntryThatCannotBeReplacedIsReportedWithItsReason) {
  XdgAutostart autostart(files, configFolder("config"));
  std::filesystem::create_directories(autostart.entryPath() + "/occupied");
  std::string reason;
  EXPECT_FALSE(autostart.write({"/opt/fernwink", "am"}, reason));
  EXPECT_EQ(reason, "Autostart-Eintrag l\xE4sst sich nicht schreiben: " + autostart.entryPath() +
                        " (Systemmeldung: \"Is a directory\")");
  EXPECT_EQ(one_language::englishWordsIn(reason), std::vector<std::string>{}) << reason;
  EXPECT_FALSE(autostart.remove(reason));
  EXPECT_EQ(reason, "Autostart-Eintrag l\xE4sst sich nicht l\xF6schen: " + autostart.entryPath() +
                        " (Systemmeldung: \"Is a directory\")");
  EXPECT_EQ(one_language::englishWordsIn(reason), std::vector<std::string>{}) << reason;
}

// Neither XDG_CONFIG_HOME nor a home folder: nothing to write into, and
// nothing to delete.
TEST_F(XdgAutostartTest, WithoutAFolderTheEntryIsRefusedAndThereIsNothingToDelete) {
  XdgAutostart autostart(files, "");
  std::string reason;
  EXPECT_FALSE(autostart.write({"/opt/fernwink", "am"}, reason));
  EXPECT_EQ(reason, "Kein Ordner f\xFCr den Autostart-Eintrag: weder XDG_CONFIG_HOME noch ein Home-Ordner ist gesetzt");
  EXPECT_EQ(one_language::englishWordsIn(reason), std::vector<std::string>{}) << reason;
  std::string removeReason;
  EXPECT_TRUE(autostart.remove(removeReason)) << removeReason;
}

TEST_F(XdgAutostartTest, ProgramPathsThatNoLauncherCanStartAreRefused) {
  XdgAutostart autostart(files, configFolder("config"));
  const struct {
    std::string executable;
    std::string reason;
  } cases[] = {
      {"/opt/100%/fernwink", "Desktop-Starter starten kein Programm, dessen Pfad ein '%' enth\xE4lt: /opt/100%/fernwink"},
      {"/opt/m\xFC/fernwink",
       "Ein Desktop-Eintrag fasst nur UTF-8-Text, der Pfad des Programms ist keiner: /opt/m\xFC/fernwink"},
      {"", "Kein Programmpfad f\xFCr den Start bei der Anmeldung"},
  };
  for (const auto& c : cases) {
    std::string reason;
    EXPECT_FALSE(autostart.write({c.executable, "am"}, reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(one_language::englishWordsIn(reason), std::vector<std::string>{}) << reason;
    EXPECT_FALSE(test::exists(autostart.entryPath()));
  }
}

TEST(AutostartFolder, FollowsXdgConfigHomeElseTheHomeFolder) {
  const struct {
    const char* configHome;  // nullptr: unset
    std::string expected;
  } cases[] = {
      {"/x/cfg", "/x/cfg/autostart"},
      {"", "/home/u/.config/autostart"},
      {"relative/cfg", "/home/u/.config/autostart"},
      {nullptr, "/home/u/.config/autostart"},
  };
  for (const auto& c : cases) {
    test::ScopedEnvironment env;
    env.set("HOME", "/home/u");
    if (c.configHome != nullptr) {
      env.set("XDG_CONFIG_HOME", c.configHome);
    } else {
      env.unset("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(autostartFolderFromEnvironment(), c.expected) << (c.configHome ? c.configHome : "(unset)");
  }
}

}  // namespace
}  // namespace fw::desktop
