#include <gtest/gtest.h>

#include "keymap/Description.h"

namespace fw {
namespace {

using Segments = std::vector<std::string>;

TEST(SplitDescription, CutsAtEverySlashFollowedByABlank) {
  struct Case {
    const char* description;
    Segments segments;
  } cases[] = {
      {"", {""}},
      {"/ A: Play ", {"", "/ A: Play "}},
      {"/ A: Taste: 65 - A / Shift / Ext ", {"", "/ A: Taste: 65 - A ", "/ Shift ", "/ Ext "}},
      {"lead/ Repeat ", {"lead", "/ Repeat "}},
      {"/ S: /home/user/ding.wav ", {"", "/ S: /home/user/ding.wav "}},
      {"/ K: /home/user/maps/b.kmap / A: Play ", {"", "/ K: /home/user/maps/b.kmap ", "/ A: Play "}},
      {"/ A: Programm starten: /usr/bin/xterm ", {"", "/ A: Programm starten: /usr/bin/xterm "}},
      {"//", {"//"}},
      {"/ / ", {"", "/ ", "/ "}},
      {"/", {"/"}},
  };
  for (const auto& c : cases) EXPECT_EQ(splitDescription(c.description), c.segments) << c.description;
}

TEST(SegmentArgument, DropsTheFiveByteHeadAndTheClosingBlank) {
  EXPECT_EQ(segmentArgument("/ A: Play "), "Play");
  EXPECT_EQ(segmentArgument("/ A: Play"), "Pla");
  EXPECT_EQ(segmentArgument("/ S: /home/user/ding.wav "), "/home/user/ding.wav");
  EXPECT_EQ(segmentArgument("/ A: Taste: 112  "), "Taste: 112 ");
  EXPECT_EQ(segmentArgument("/ A: x "), "x");
  EXPECT_EQ(segmentArgument("/ A: x"), "");
  EXPECT_EQ(segmentArgument("/ Alt "), "");
  EXPECT_EQ(segmentArgument(""), "");
}

}  // namespace
}  // namespace fw
