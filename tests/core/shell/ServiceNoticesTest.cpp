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

}  // namespace
}  // namespace fw
