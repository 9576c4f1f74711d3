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
