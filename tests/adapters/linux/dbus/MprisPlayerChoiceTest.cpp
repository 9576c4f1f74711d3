// Which bus names count as players, and which one a setting names.
#include <gtest/gtest.h>

#include "linux/dbus/MprisPlayerChoice.h"

namespace fw::dbus {
namespace {

TEST(MprisPlayerChoice, PlayersAreTheMprisNamesSorted) {
  const QStringList names{QStringLiteral(":1.7"), QStringLiteral("org.mpris.MediaPlayer2.vlc"),
                          QStringLiteral("org.freedesktop.DBus"), QStringLiteral("org.mpris.MediaPlayer2."),
                          QStringLiteral("org.mpris.MediaPlayer2.mpv")};
  EXPECT_EQ(mprisPlayers(names),
            (QStringList{QStringLiteral("org.mpris.MediaPlayer2.mpv"), QStringLiteral("org.mpris.MediaPlayer2.vlc")}));
}

struct NameCase {
  const char* setting;
  const char* expected;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << "'" << c.setting << "'"; }

class NamedPlayer : public ::testing::TestWithParam<NameCase> {};

TEST_P(NamedPlayer, MatchesShortNameWholeNameAndInstances) {
  const QStringList players{QStringLiteral("org.mpris.MediaPlayer2.mpvx"),
                            QStringLiteral("org.mpris.MediaPlayer2.mpv.instance42"),
                            QStringLiteral("org.mpris.MediaPlayer2.vlc")};
  EXPECT_EQ(namedPlayer(players, QString::fromLatin1(GetParam().setting)), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, NamedPlayer,
    ::testing::Values(NameCase{"vlc", "org.mpris.MediaPlayer2.vlc"},
                      NameCase{"org.mpris.MediaPlayer2.vlc", "org.mpris.MediaPlayer2.vlc"},
                      NameCase{"mpv", "org.mpris.MediaPlayer2.mpv.instance42"},  // not mpvx
                      NameCase{"mpvx", "org.mpris.MediaPlayer2.mpvx"}, NameCase{"VLC", ""},
                      NameCase{"rhythmbox", ""}, NameCase{"", ""}));

}  // namespace
}  // namespace fw::dbus
