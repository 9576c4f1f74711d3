#include "linux/x11/DpmsMonitor.h"

#include "X11Fixture.h"

namespace fw::x11::test {
namespace {

using Lines = std::vector<std::string>;
using DpmsMonitorTest = X11Fixture;

// Xvfb has no DPMS, as no virtual server has: only this path can be seen.
TEST_F(DpmsMonitorTest, ServerWithoutDpmsIsToldOnceAndNothingElseHappens) {
  auto monitor = makeDpmsMonitor(connection, report);
  EXPECT_TRUE(report.lines.empty());
  monitor->setPower(false);
  monitor->setPower(true);
  monitor->setPower(false);
  EXPECT_EQ(report.lines, Lines{"unavailable Monitor: der X-Server " + server.display() +
                                " kann den Monitor nicht abschalten (kein DPMS)"});
  EXPECT_TRUE(seen().empty());
}

}  // namespace
}  // namespace fw::x11::test
