#include "serial/PortNames.h"

#include <gtest/gtest.h>

namespace fw::serial {
namespace {

TEST(PortNames, SortAsAUserCountsEachOnce) {
  const struct {
    std::vector<std::string> in, out;
  } cases[] = {
      {{"COM10", "COM2", "COM1", "COM2"}, {"COM1", "COM2", "COM10"}},
      {{"/dev/ttyS10", "/dev/ttyS2", "/dev/rfcomm0"}, {"/dev/rfcomm0", "/dev/ttyS2", "/dev/ttyS10"}},
      {{"COM4", "COM3", "COM03"}, {"COM03", "COM3", "COM4"}},
      {{}, {}},
  };
  for (auto c : cases) {
    sortPortNames(c.in);
    EXPECT_EQ(c.in, c.out);
  }
  EXPECT_TRUE(naturalLess("COM9", "COM10"));
  EXPECT_FALSE(naturalLess("COM10", "COM9"));
  EXPECT_FALSE(naturalLess("COM1", "COM1"));
}

}  // namespace
}  // namespace fw::serial
