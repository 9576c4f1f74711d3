#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"
#include "base/ConfigFile.h"
#include "shell/TForm3.h"

namespace fw {
namespace {

struct SettingsDialogTest : ::testing::Test, fw::testing::ProgramFixture {
  TForm3& dialog() { return program->form3(); }
  const std::vector<std::string>& settings() { return program->form1().ListBox4.items(); }
  std::size_t countStartingWith(const std::string& prefix) const {
    const auto& all = transcript.lines();
    return static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [&](const auto& l) {
      return l.raw.rfind(prefix, 0) == 0;
    }));
  }
  void startWithDefaults() {
    files.content[path("config.ini")] = joinConfigText(defaultSettingsLines());
    start();
  }
};

// The entry cannot be written: the toolkit's error box and a log line; line
// 0 has changed, nothing after it, and the dialog stays open over the
// disabled main window.
TEST_F(SettingsDialogTest, AnAutostartEntryThatCannotBeWrittenStopsTheSave) {
  startWithDefaults();
  shell.autostart.refuseWith("Permission denied");
  performClick(program->form1().ndern1);
  dialog().CheckBox1.setChecked(true);
  dialog().CheckBox4.setChecked(true);
  dialog().Edit1.setText("123");
  performClick(dialog().Button1);

  EXPECT_EQ(lines().back(), "error \"Permission denied\"");
  EXPECT_EQ(lines()[lines().size() - 2], "log \"Autostart-Eintrag nicht gespeichert: Permission denied\"");
  EXPECT_EQ(settings()[kLineAutostart], "autostarttrue");
  EXPECT_EQ(settings()[kLineNoDiscon], "nodisconfalse");
  EXPECT_EQ(settings()[kLineStopSound], "stopsound2000");
  EXPECT_EQ(program->state().optNoDiscon, 0);
  EXPECT_TRUE(dialog().visible());
  EXPECT_FALSE(program->form1().enabled());

  // Closing it is a cancel; the save went no further.
  dialog().requestClose();
  EXPECT_FALSE(dialog().visible());
  EXPECT_TRUE(program->form1().enabled());
}

// The system's own defaults come from the program that runs the core: the
// first start's port line and the caption of the start at logon; without
// them, the design's.
TEST_F(SettingsDialogTest, TheFirstStartsPortAndTheAutostartCaptionAreTheSystemsOwn) {
  const struct {
    std::string port;
    std::string caption;
    std::string wantPort;
    std::string wantCaption;
  } cases[] = {
      {"COM4", "", "COM4", "Запускать при загрузке Windows (В трей)"},
      {"/dev/rfcomm0", "Запускать при входе в систему (В трей)", "/dev/rfcomm0",
       "Запускать при входе в систему (В трей)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.port);
    files.content.clear();
    Environment env{kFolder, path("fernwink"), {}};
    env.defaultPort = c.port;
    env.autostartCaption = c.caption;
    program = std::make_unique<Program>(ports(), env);
    program->start();
    ASSERT_GT(settings().size(), kLinePort);
    EXPECT_EQ(settings()[kLinePort], c.wantPort);
    EXPECT_EQ(dialog().Label2.caption(), c.wantCaption);
    program.reset();
  }
}

TEST_F(SettingsDialogTest, AnEntryThatCannotBeDeletedStopsTheSaveToo) {
  startWithDefaults();
  shell.autostart.refuseWith("Read-only file system");
  performClick(program->form1().ndern1);
  performClick(dialog().Button1);
  EXPECT_EQ(lines().back(), "error \"Read-only file system\"");
  EXPECT_TRUE(dialog().visible());
}

// Deleting an entry that does not exist is no error: nothing is shown.
TEST_F(SettingsDialogTest, SavingWithoutAutostartShowsNoBox) {
  startWithDefaults();
  const std::size_t before = countStartingWith("box ") + countStartingWith("error ");
  performClick(program->form1().ndern1);
  performClick(dialog().Button1);
  EXPECT_EQ(countStartingWith("box ") + countStartingWith("error "), before);
  EXPECT_EQ(countStartingWith("autostart delete"), 1u);
  EXPECT_FALSE(dialog().visible());
}

// The entry is the executable's path as the program sees it and "am".
TEST_F(SettingsDialogTest, TheEntryStartsThisExecutableWithAm) {
  startWithDefaults();
  performClick(program->form1().ndern1);
  dialog().CheckBox1.setChecked(true);
  performClick(dialog().Button1);
  EXPECT_FALSE(dialog().visible());
  EXPECT_EQ(lines().back(), "autostart set \"\"$DIR/fernwink\" am\"");
  EXPECT_EQ(countStartingWith("autostart set \"\"$DIR/fernwink\" am\""), 1u);
}

struct TimeCase {
  const char* typed;
  bool accepted;
};

TEST_F(SettingsDialogTest, TimeFieldsFollowTheProgramsIntegerRule) {
  startWithDefaults();
  const TimeCase cases[] = {{"500", true},     {" 500", true},  {"0", true},       {"-5", true},
                            {"+7", true},      {"2147483647", true}, {"2147483648", false},
                            {"500 ", false},   {"5a", false},   {"", false},       {"0x10", false}};
  for (const auto& c : cases) {
    performClick(program->form1().ndern1);
    dialog().Edit2.setText(c.typed);
    performClick(dialog().Button1);
    const std::string expected = c.accepted ? std::string("stopsplash") + c.typed : "stopsplash2000";
    EXPECT_EQ(settings()[kLineStopSplash], expected) << '"' << c.typed << '"';
    // Back to the default for the next case.
    performClick(program->form1().ndern1);
    dialog().Edit2.setText("2000");
    performClick(dialog().Button1);
  }
}

// Every control of the design lies inside the client area, and the rows
// run from top to bottom in the design's order.
TEST_F(SettingsDialogTest, TheDesignFitsItsWindowInTheOrderOfItsRows) {
  start();
  TForm3& d = dialog();
  for (const Component* c : d.components()) {
    const auto* control = dynamic_cast<const Control*>(c);
    ASSERT_NE(control, nullptr);
    const Place& p = control->place();
    EXPECT_GE(p.left, 0) << c->name();
    EXPECT_GE(p.top, 0) << c->name();
    EXPECT_LE(p.left + p.width, d.clientWidth()) << c->name();
    EXPECT_LE(p.top + std::max(p.height, 14), d.clientHeight()) << c->name();
  }
  const Control* rows[] = {&d.CheckBox1, &d.CheckBox2, &d.CheckBox3, &d.Edit1, &d.Edit2,
                           &d.CheckBox5, &d.CheckBox6, &d.Label11,  &d.CheckBox4, &d.Button3, &d.Button1};
  for (std::size_t i = 1; i < std::size(rows); ++i)
    EXPECT_LT(rows[i - 1]->place().top, rows[i]->place().top) << rows[i]->name();
  EXPECT_EQ(d.Button1.place().top, d.Button2.place().top);
  EXPECT_EQ(d.Label11.fontColor(), "clRed");
  EXPECT_EQ(d.caption(), "Установки");
}

}  // namespace
}  // namespace fw
