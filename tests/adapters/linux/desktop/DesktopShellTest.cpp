// Opening programs, documents, folders and addresses for real: programs
// started by the adapter, everything else by the real xdg-open, whose
// handler for text, folders and https is a recorder set up by the test
// through XDG_CONFIG_HOME and XDG_DATA_HOME.
#include "linux/desktop/DesktopShell.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Recorder.h"
#include "ReportLog.h"
#include "ScopedEnvironment.h"
#include "TempFolder.h"

namespace fw::desktop {
namespace {

using test::TempFolder;

constexpr int kInheritedDescriptor = 200;

class DesktopShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(::getcwd(oldFolder, sizeof oldFolder), nullptr);
    // Relative paths and anything an injected command would create land here.
    ASSERT_EQ(::chdir(temp.path().c_str()), 0);
    installHandler();
    // Left open on purpose: no started program may inherit it.
    ASSERT_EQ(::dup2(::open("/dev/null", O_RDONLY), kInheritedDescriptor), kInheritedDescriptor);
  }
  void TearDown() override {
    ::close(kInheritedDescriptor);
    ASSERT_EQ(::chdir(oldFolder), 0);
  }

  // xdg-open outside a desktop session: it reads mimeapps.list and the
  // handler's desktop entry from the XDG folders, and wants a display named.
  void installHandler() {
    handler = temp.makeFolder("handler") + "/open-recorder";
    test::installRecorder(handler);
    const std::string config = temp.makeFolder("config");
    const std::string data = temp.makeFolder("data");
    const std::string applications = data + "/applications";
    test::writeFile(config + "/mimeapps.list",
                    "[Default Applications]\n"
                    "text/plain=fernwink-test-recorder.desktop\n"
                    "inode/directory=fernwink-test-recorder.desktop\n"
                    "x-scheme-handler/https=fernwink-test-recorder.desktop\n");
    temp.makeFolder("data/applications");
    test::writeFile(applications + "/fernwink-test-recorder.desktop",
                    "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + handler + " %f\n");
    env.set("XDG_CONFIG_HOME", config);
    env.set("XDG_DATA_HOME", data);
    env.set("XDG_DATA_DIRS", data);
    env.set("DISPLAY", ":fernwink-test");
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
                             "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY",
                             "BROWSER"}) {
      env.unset(name);
    }
  }

  // One open, seen by the recorder: its arguments, another session, no
  // inherited descriptor; released, it must be reaped.
  // A program started directly leads that session itself.
  std::vector<std::string> openAndRecord(const std::string& target, const std::string& record,
                                         bool startedDirectly = false) {
    const test::Recording recording(temp.path() + "/" + record);
    shell.open(target);
    if (!recording.arrived()) {
      ADD_FAILURE() << "nothing was started for " << target;
      return {};
    }
    const pid_t pid = recording.pid();
    // A session apart from this one: a hang-up of the terminal or a signal
    // to this process group does not reach it.
    EXPECT_NE(::getsid(pid), ::getsid(0)) << "still in the starter's session";
    if (startedDirectly) {
      EXPECT_EQ(::getsid(pid), pid);
    }
    const auto fds = recording.descriptors();
    EXPECT_EQ(std::count(fds.begin(), fds.end(), kInheritedDescriptor), 0) << "inherited a descriptor";
    recording.release();
    EXPECT_TRUE(test::goneAndReaped(pid));
    EXPECT_TRUE(test::noZombieChildren());
    return recording.arguments();
  }

  char oldFolder[4096] = {};
  TempFolder temp;
  test::ScopedEnvironment env;
  std::string handler;
  fw::test::ReportLog reporter;
  DesktopShell shell{reporter};
};

TEST_F(DesktopShellTest, AProgramGetsItsPathAloneWhateverItHolds) {
  const struct {
    std::string name;      // created in the test's folder
    bool absolute;         // opened by its full path, else relative
    std::string argument0; // what the program sees as its path, relative ones
  } cases[] = {
      {"plain", true, ""},
      {"with blanks  two", true, ""},
      {"\"double\" 'single'", true, ""},
      {"dollar $HOME ${PATH}", true, ""},
      {"semi;touch injected", true, ""},
      {"`touch injected`", true, ""},
      {"$(touch injected)", true, ""},
      {"back\\slash \\\"", true, ""},
      {"star * and ?", true, ""},
      {"-leading dash", false, "./-leading dash"},
      {"relative name", false, "relative name"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::installRecorder(temp.path() + "/" + c.name);
    const std::string target = c.absolute ? temp.path() + "/" + c.name : c.name;
    const auto arguments = openAndRecord(target, "record" + std::to_string(index++), true);
    EXPECT_EQ(arguments, std::vector<std::string>{c.absolute ? target : c.argument0});
  }
  EXPECT_FALSE(test::exists(temp.path() + "/injected"));
  EXPECT_EQ(reporter.lines, std::vector<std::string>{});
}

TEST_F(DesktopShellTest, DocumentsFoldersAndAddressesGoToTheirHandler) {
  const std::string document = temp.path() + "/notes $HOME;`touch injected` 'a' \"b\".txt";
  test::writeFile(document, "some text\n");
  test::writeFile(temp.path() + "/-dash notes.txt", "some text\n");
  // An executable text with no interpreter line is no program: opened too.
  const std::string executableText = temp.path() + "/marked executable.txt";
  test::writeFile(executableText, "some text\n", 0755);
  const struct {
    std::string target;
    std::string handed;
  } cases[] = {
      {document, document},
      {"-dash notes.txt", "./-dash notes.txt"},
      {executableText, executableText},
      {".", "."},
      {temp.path(), temp.path()},
      {"https://example.invalid/a b?q=$x;y&z=`id`", "https://example.invalid/a b?q=$x;y&z=`id`"},
  };
  int index = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    const auto arguments = openAndRecord(c.target, "record" + std::to_string(index++));
    EXPECT_EQ(arguments, (std::vector<std::string>{handler, c.handed}));
  }
  EXPECT_FALSE(test::exists(temp.path() + "/injected"));
  EXPECT_EQ(reporter.lines, std::vector<std::string>{});
}

TEST_F(DesktopShellTest, WhatCannotBeOpenedIsReportedAsFailed) {
  shell.open(temp.path() + "/no such program");
  shell.open("");
  shell.open(std::string("/bin/true\0 extra", 16));
  EXPECT_EQ(reporter.lines, (std::vector<std::string>{
                                  "failed Programmstart: " + temp.path() + "/no such program (Systemmeldung: \"No such file or directory\")",
                                  "failed Programmstart: kein Programm und keine Datei genannt",
                                  "failed Programmstart: der Name enth\xE4lt ein NUL-Byte",
                              }));
  EXPECT_EQ(test::zombieChildren(), std::vector<pid_t>{});
}

TEST_F(DesktopShellTest, WithoutXdgOpenTheOpenerIsUnavailableOnceAndEachOpenFails) {
  const std::string document = temp.path() + "/notes.txt";
  test::writeFile(document, "some text\n");
  env.set("PATH", temp.makeFolder("empty-path"));
  shell.open(document);
  shell.open("https://example.invalid/");
  const std::string missing = "xdg-open ist nicht installiert";
  EXPECT_EQ(reporter.lines,
            (std::vector<std::string>{
                "unavailable xdg-open: xdg-open ist nicht installiert (Debian-Paket xdg-utils); "
                "Dokumente, Ordner und Adressen lassen sich nicht \xF6" "ffnen",
                "failed Programmstart: " + document + ": " + missing,
                "failed Programmstart: https://example.invalid/: " + missing,
            }));
}

}  // namespace
}  // namespace fw::desktop
