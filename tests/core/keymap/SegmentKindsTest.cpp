#include <gtest/gtest.h>

#include "keymap/SegmentKinds.h"

namespace fw {
namespace {

TEST(SegmentKinds, TellsTaggedSegmentsByTheirBytes) {
  struct Case {
    std::string_view segment;
    bool action, soundFile, beep, keyMap, popup, repeat, activation = false;
  } cases[] = {
      {"/ A: Play ", true, false, false, false, false, false},
      {"/ A:", true, false, false, false, false, false},
      {"/ S: /home/user/ding.wav ", false, true, false, false, false, false},
      {"/ S: \"Ding\" abspielen ", false, false, true, false, false, false},
      // A quote opens no file name, whatever follows it.
      {"/ S: \"other\" ", false, false, false, false, false, false},
      {"/ S:", false, true, false, false, false, false},
      {"/ K: /home/user/b.kmap ", false, false, false, true, false, false},
      {"/ P: SplashScreen zeigen ", false, false, false, false, true, false},
      {"/ P: SplashScreen zeigen", false, false, false, false, false, false},
      {"/ Repeat ", false, false, false, false, false, true},
      {"/ A: KeyMap de&aktivieren ", true, false, false, false, false, false, true},
      {"/ A: KeyMap de&aktivieren", true, false, false, false, false, false, false},
      {"/ a: Play ", false, false, false, false, false, false},
      {"/", false, false, false, false, false, false},
      {"", false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isActionSegment(c.segment), c.action) << c.segment;
    EXPECT_EQ(isSoundFileSegment(c.segment), c.soundFile) << c.segment;
    EXPECT_EQ(isBeepSegment(c.segment), c.beep) << c.segment;
    EXPECT_EQ(isKeyMapSwitchSegment(c.segment), c.keyMap) << c.segment;
    EXPECT_EQ(isPopupSegment(c.segment), c.popup) << c.segment;
    EXPECT_EQ(isRepeatSegment(c.segment), c.repeat) << c.segment;
    EXPECT_EQ(isActivationSegment(c.segment), c.activation) << c.segment;
  }
}

// The hold's letter is one that no other kind reads: every established
// test passes over it, and it passes over every established segment.
TEST(SegmentKinds, TheLongSegmentIsNoOtherKindAndNoOtherKindIsLong) {
  for (std::string_view s : {kLongSegment, std::string_view("/ L:"), std::string_view("/ L: anything ")}) {
    EXPECT_TRUE(isLongSegment(s)) << s;
    EXPECT_FALSE(isActionSegment(s) || isSoundFileSegment(s) || isBeepSegment(s) || isKeyMapSwitchSegment(s) ||
                 isPopupSegment(s) || isRepeatSegment(s) || isActivationSegment(s))
        << s;
    EXPECT_EQ(wholeModifier(s), Modifier::None) << s;
    EXPECT_EQ(headModifier(s), Modifier::None) << s;
    EXPECT_FALSE(fileNameOf(s).has_value()) << s;
  }
  for (std::string_view s : {"/ A: Play ", "/ A: L: x ", "/ S: /L: ", "/ Alt ", "/ Repeat ", "/ l: Halten ", "/L: ", ""})
    EXPECT_FALSE(isLongSegment(s)) << s;
}

TEST(SegmentKinds, AnEntryIsLongWhereverItsLongSegmentStands) {
  struct Case {
    std::string_view description;
    bool isLong;
  } cases[] = {
      {"/ A: Play / L: Halten ", true},
      {"/ L: Halten / A: Play ", true},
      {"/ L: Halten ", true},
      {"/ A: Play ", false},
      // Inside a value there is no segment of its own.
      {"/ K: /maps/L: Halten.kmap ", false},
      {"/ A: Programm starten: /usr/bin/x / L: y", true},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isLongEntry(c.description), c.isLong) << c.description;
}

TEST(SegmentKinds, ThePressMatchesModifiersWholeTheEditorAndTheReleaseByTheirHead) {
  struct Case {
    std::string_view segment;
    Modifier whole, head;
  } cases[] = {
      {"/ Alt ", Modifier::Alt, Modifier::Alt},
      {"/ Strg ", Modifier::Ctrl, Modifier::Ctrl},
      {"/ Shift ", Modifier::Shift, Modifier::Shift},
      {"/ Ext ", Modifier::Ext, Modifier::Ext},
      {"/ Alt", Modifier::None, Modifier::Alt},
      {"/ Altx ", Modifier::None, Modifier::Alt},
      {"/ Shif", Modifier::None, Modifier::Shift},
      {"/ Str", Modifier::None, Modifier::None},
      {"/ Sh ", Modifier::None, Modifier::None},
      {"/ alt ", Modifier::None, Modifier::None},
      {"/ A: Alt ", Modifier::None, Modifier::None},
      {"", Modifier::None, Modifier::None},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(wholeModifier(c.segment), c.whole) << c.segment;
    EXPECT_EQ(headModifier(c.segment), c.head) << c.segment;
  }
}

}  // namespace
}  // namespace fw
