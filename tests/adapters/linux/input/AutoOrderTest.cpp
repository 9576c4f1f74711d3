// auto's order over what a session offers: the table's rows in turn, each
// probe asked only while nothing before it was found, and the backend opened
// on what its probe kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportLog.h"
#include "StandInRows.h"
#include "linux/input/InputBackends.h"

namespace fw::input::test {
namespace {

using Names = std::vector<std::string>;

const std::string kAll[] = {"x11", "wlr", "kde", "gnome", "portal", "uinput"};

struct OrderCase {
  std::set<std::string> offered;
  std::string chosen;
  Names asked;
  std::string opened;
};

const OrderCase kCases[] = {
    {{"x11", "wlr", "kde", "gnome", "portal", "uinput"}, "x11", {"x11"}, "open x11"},
    {{"x11"}, "x11", {"x11"}, "open x11"},
    {{"wlr", "kde", "gnome", "portal", "uinput"}, "wlr", {"x11", "wlr"}, "kept wlr"},
    {{"kde", "gnome", "portal", "uinput"}, "kde", {"x11", "wlr", "kde"}, "kept kde"},
    {{"gnome", "portal", "uinput"}, "gnome", {"x11", "wlr", "kde", "gnome"}, "open gnome"},
    {{"portal", "uinput"}, "portal", {"x11", "wlr", "kde", "gnome", "portal"}, "open portal"},
    {{"portal"}, "portal", {"x11", "wlr", "kde", "gnome", "portal"}, "open portal"},
    {{"uinput"}, "uinput", {"x11", "wlr", "kde", "gnome", "portal", "uinput"}, "open uinput"},
};

TEST(AutoOrderTest, TakesTheFirstOfferInTheTablesOrderAndAsksNoFurther) {
  for (const auto& c : kCases) {
    const std::string label = "offered: " + testing::PrintToString(c.offered);
    StandInRows table;
    table.offered = c.offered;
    table.keeping = {"wlr", "kde"};
    fw::test::ReportLog report;
    const Devices devices = openDevices(table.rows, {}, {nullptr, report, ""});
    EXPECT_EQ(devices.backend, c.chosen) << label;
    EXPECT_EQ(table.asked, c.asked) << label;
    EXPECT_EQ(table.opened, Names{c.opened}) << label;
    EXPECT_EQ(report.lines, Names{"using Eingabe: " + c.chosen + ", automatisch gew\xE4hlt"}) << label;
  }
}

// On a Wayland session that offers nothing, x11 still reaches the XWayland
// windows; the first reason a probe gave says why nothing else would do.
TEST(AutoOrderTest, NothingOfferedOnWaylandFallsBackToTheFirstRowAndSaysWhy) {
  StandInRows table;
  fw::test::ReportLog report;
  const Devices devices = openDevices(table.rows, {}, {nullptr, report, ""});
  EXPECT_EQ(devices.backend, "x11");
  EXPECT_EQ(table.asked, Names(std::begin(kAll), std::end(kAll)));
  EXPECT_EQ(table.opened, Names{"open x11"});
  EXPECT_EQ(report.lines, (Names{"unavailable Eingabe: Wayland ohne Weg f\xFCr Tasten und Maus (kein wlr): nur "
                                 "XWayland-Fenster bekommen sie, \xFC" "ber XTest",
                                 "using Eingabe: x11, automatisch gew\xE4hlt"}));
}

}  // namespace
}  // namespace fw::input::test
