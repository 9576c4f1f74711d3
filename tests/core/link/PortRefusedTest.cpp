#include <gtest/gtest.h>

#include <algorithm>

#include "ProgramFixture.h"
#include "platform/OpenRefusal.h"

namespace fw {
namespace {

const std::string kFixedText =
    "Der gew\xE4hlte COM-Port konnte nicht ge\xF6" "ffnet werden!\rEventuell ist er grad von einem anderen "
    "Programm belegt.";

struct PortRefused : ::testing::Test, fw::testing::ProgramFixture {
  void SetUp() override {
    serial.setPorts({"/dev/ttyUSB0"});
    start();
  }
  bool said(const std::string& line) const {
    const auto l = lines();
    return std::find(l.begin(), l.end(), line) != l.end();
  }
  std::size_t boxes() const {
    const auto l = lines();
    return static_cast<std::size_t>(
        std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.rfind("box ", 0) == 0; }));
  }
};

// The log keeps the system's text alone; the box adds what to do only where
// the user can mend it, and a busy port keeps the fixed text.
TEST_F(PortRefused, TheBoxTellsTheFixForAMissingPermissionOrDevice) {
  const struct {
    const char* what;
    std::string reason;
    std::string logged;
    std::string box;
  } cases[] = {
      {"busy", "Device or resource busy", "Device or resource busy", kFixedText},
      {"permission", noPermissionReason("uucp", "Permission denied (only members of the group uucp ...)"),
       "Permission denied (only members of the group uucp ...)",
       kFixedText + "\rKeine Berechtigung: nur Mitglieder der Gruppe uucp d\xFCrfen ihn \xF6" "ffnen. Abhilfe: "
                    "sudo adduser $USER uucp, danach neu anmelden."},
      {"no device", noDeviceReason("No such file or directory"), "No such file or directory",
       kFixedText + "\rGer\xE4t nicht vorhanden: bitte das Telefon verbinden oder einen anderen COM-Port w\xE4hlen."},
      {"other", "Input/output error", "Input/output error", kFixedText},
  };
  serial.setFailOpen(true);
  std::size_t boxesBefore = boxes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    serial.setFailReason(c.reason);
    performClick(program->form1().Button1);
    clock.advance(100);
    EXPECT_TRUE(said("log \"COM-Port \"/dev/ttyUSB0\" nicht ge\xF6" "ffnet: " + c.logged + "\""));
    EXPECT_TRUE(said("box \"" + c.box + "\""));
    EXPECT_EQ(boxes(), boxesBefore + 1);
    boxesBefore = boxes();
    EXPECT_TRUE(program->form1().Button1.enabled());
    EXPECT_TRUE(program->form1().ComComboBox1.enabled());
  }
}

// A reconnect try tells no box; its log line too has the system's text alone.
TEST_F(PortRefused, AReconnectTryLogsTheSystemsTextAlone) {
  performClick(program->form1().Button1);
  clock.advance(100);
  serial.receive("\r\nOK\r\n");
  ASSERT_TRUE(program->form1().keyMapActive());
  serial.setFailOpen(true);
  serial.setFailReason(noDeviceReason("No such file or directory"));
  const std::size_t boxesBefore = boxes();
  ASSERT_TRUE(serial.hangUp());
  clock.advance(1000);
  EXPECT_TRUE(said("log \"COM-Port \"/dev/ttyUSB0\" nicht ge\xF6" "ffnet: No such file or directory\""));
  EXPECT_EQ(boxes(), boxesBefore);
}

// A reason in the system's UTF-8 that Windows-1252 cannot spell: the line
// is UTF-8 throughout, at the connect and at a reconnect try alike; one it
// can spell is made Windows-1252 as the line is.
TEST_F(PortRefused, TheLogLineIsInOneEncodingWhateverTheSystemsReason) {
  const struct {
    const char* what;
    std::string reason;
    std::string logged;
  } cases[] = {
      {"Cyrillic", noDeviceReason("Нет такого файла или каталога"),
       "COM-Port \"/dev/ttyUSB0\" nicht geöffnet: Нет такого файла или каталога"},
      {"German in UTF-8", "Gerät oder Ressource belegt",
       "COM-Port \"/dev/ttyUSB0\" nicht ge\xF6" "ffnet: Ger\xE4t oder Ressource belegt"},
  };
  serial.setFailOpen(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    serial.setFailReason(c.reason);
    performClick(program->form1().Button1);
    clock.advance(100);
    EXPECT_TRUE(said("log \"" + c.logged + "\""));
  }
  serial.setFailOpen(false);
  performClick(program->form1().Button1);
  clock.advance(100);
  serial.receive("\r\nOK\r\n");
  ASSERT_TRUE(program->form1().keyMapActive());
  serial.setFailOpen(true);
  serial.setFailReason(cases[0].reason);
  ASSERT_TRUE(serial.hangUp());
  clock.advance(1000);
  const auto l = lines();
  EXPECT_EQ(std::count(l.begin(), l.end(), "log \"" + cases[0].logged + "\""), 2);
}

TEST(OpenRefusal, ReadsBackWhatTheAdapterTold) {
  const struct {
    std::string reason;
    OpenRefusalKind kind;
    std::string group;
    std::string text;
  } cases[] = {
      {noPermissionReason("dialout", "Permission denied"), OpenRefusalKind::NoPermission, "dialout",
       "Permission denied"},
      {noDeviceReason("No such device"), OpenRefusalKind::NoDevice, "", "No such device"},
      {"Device or resource busy", OpenRefusalKind::Other, "", "Device or resource busy"},
      {"", OpenRefusalKind::Other, "", ""},
      // Cut short or of a kind not known: told as it came.
      {"\x1fno-device", OpenRefusalKind::Other, "", "\x1fno-device"},
      {"\x1fsomething\x1f\x1ftext", OpenRefusalKind::Other, "", "\x1fsomething\x1f\x1ftext"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const OpenRefusal refusal = readOpenRefusal(c.reason);
    EXPECT_EQ(refusal.kind, c.kind);
    EXPECT_EQ(refusal.group, c.group);
    EXPECT_EQ(refusal.text, c.text);
  }
}

}  // namespace
}  // namespace fw
