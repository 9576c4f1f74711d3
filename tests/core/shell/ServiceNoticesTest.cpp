#include <gtest/gtest.h>

#include "ProgramFixture.h"
#include "shell/ServiceNotices.h"

namespace fw {
namespace {

struct Notices : ::testing::Test, fw::testing::ProgramFixture {};

TEST_F(Notices, AMissingServiceIsToldOnceInTheLogAndInABox) {
  start();
  ServiceNotices notices(program->log(), dialogs);
  const auto before = transcript.lines().size();
  notices.unavailable("Tastatur", "kein X-Server (Wayland?)");
  notices.unavailable("Tastatur", "kein X-Server (Wayland?)");
  notices.failed("Tastatur", "Taste 255 hat keine X-Taste");
  notices.using_("Lautst\xE4rke", "PulseAudio");
  const auto l = lines();
  ASSERT_EQ(l.size() - before, 4u);
  EXPECT_EQ(l[before], "log \"Tastatur nicht verf\xFCgbar: kein X-Server (Wayland?)\"");
  EXPECT_EQ(l[before + 1], "box \"Tastatur nicht verf\xFCgbar: kein X-Server (Wayland?)\r"
                           "Fernwink l\xE4uft ohne diese Funktion weiter.\"");
  EXPECT_EQ(l[before + 2], "log \"Tastatur fehlgeschlagen: Taste 255 hat keine X-Taste\"");
  EXPECT_EQ(l[before + 3], "log \"Lautst\xE4rke: PulseAudio\"");
}

// The box says what the program does without the service: where it has
// another way, that way, not that it goes on without.
TEST_F(Notices, TheBoxSaysHowTheProgramCarriesOn) {
  start();
  ServiceNotices notices(program->log(), dialogs);
  const struct {
    std::string_view service;
    const char* box;
  } cases[] = {
      {"Tray", "box \"Tray nicht verf\xFCgbar: weg\rFernwink minimiert sich stattdessen in die Taskleiste.\""},
      {"Eingabe", "box \"Eingabe nicht verf\xFCgbar: weg\""},
      {"xdg-open", "box \"xdg-open nicht verf\xFCgbar: weg\rFernwink l\xE4uft ohne diese Funktion weiter.\""},
  };
  for (const auto& c : cases) {
    const auto before = transcript.lines().size();
    notices.unavailable(c.service, "weg");
    const auto l = lines();
    ASSERT_EQ(l.size() - before, 2u) << c.service;
    EXPECT_EQ(l[before + 1], c.box);
  }
}

// A reason in UTF-8 that Windows-1252 cannot spell (a system's words in
// Russian) makes the line and the box UTF-8 throughout; the program's
// umlauts stay umlauts.
TEST_F(Notices, AReasonBeyondTheCodePageMakesTheWholeTextUtf8) {
  start();
  ServiceNotices notices(program->log(), dialogs);
  const auto before = transcript.lines().size();
  notices.unavailable("Lautst\xE4rke", "kein Soundserver (Systemmeldung: \"Отказано в соединении\")");
  notices.failed("Lautst\xE4rke", "Soundserver lehnt ab (Systemmeldung: \"Нет\")");
  notices.using_("Lautst\xE4rke", "Ключ");
  const auto l = lines();
  ASSERT_EQ(l.size() - before, 4u);
  EXPECT_EQ(l[before], "log \"Lautstärke nicht verfügbar: kein Soundserver (Systemmeldung: \"Отказано в соединении\")\"");
  EXPECT_EQ(l[before + 1], "box \"Lautstärke nicht verfügbar: kein Soundserver (Systemmeldung: \"Отказано в соединении\")\r"
                           "Fernwink läuft ohne diese Funktion weiter.\"");
  EXPECT_EQ(l[before + 2], "log \"Lautstärke fehlgeschlagen: Soundserver lehnt ab (Systemmeldung: \"Нет\")\"");
  EXPECT_EQ(l[before + 3], "log \"Lautstärke: Ключ\"");
}

}  // namespace
}  // namespace fw
