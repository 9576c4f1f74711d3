// A backend named by the user: opened without asking any probe, whatever
// the session offers; an unknown name is told with the names the table
// knows, and auto chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportLog.h"
#include "StandInRows.h"
#include "linux/input/InputBackends.h"

namespace fw::input::test {
namespace {

using Names = std::vector<std::string>;

TEST(NamedBackendTest, EveryRowOfTheTableIsOpenedByItsNameWithoutAProbe) {
  for (const auto& row : backendTable()) {
    const std::string name(row.name);
    StandInRows table;
    table.offered = {"x11", "wlr", "kde", "gnome", "portal", "uinput"};
    fw::test::ReportLog report;
    const Devices devices = openDevices(table.rows, {name, "FERNWINK_INPUT"}, {nullptr, report, ""});
    EXPECT_EQ(devices.backend, name);
    EXPECT_EQ(table.asked, Names{}) << name;
    EXPECT_EQ(table.opened, Names{"open " + name});
    EXPECT_EQ(report.lines, Names{"using Eingabe: " + name + ", verlangt durch FERNWINK_INPUT"});
  }
}

// Names are taken as written: another case, an empty name, a blank after it.
TEST(NamedBackendTest, AnUnknownNameIsToldWithTheKnownOnesAndAutoChooses) {
  for (const std::string name : {"mir", "X11", "", "wlr ", "auto,x11"}) {
    StandInRows table;
    table.offered = {"gnome"};
    fw::test::ReportLog report;
    const Devices devices = openDevices(table.rows, {name, "--input"}, {nullptr, report, ""});
    EXPECT_EQ(devices.backend, "gnome") << name;
    EXPECT_EQ(table.asked, (Names{"x11", "wlr", "kde", "gnome"})) << name;
    EXPECT_EQ(report.lines,
              (Names{"unavailable Eingabe: unbekanntes Backend \"" + name +
                         "\" in --input (bekannt: auto, x11, wlr, kde, gnome, portal, uinput); gew\xE4hlt wird "
                         "automatisch",
                     "using Eingabe: gnome, automatisch gew\xE4hlt"}));
  }
}

TEST(NamedBackendTest, AutoNamedIsNoUnknownName) {
  StandInRows table;
  table.offered = {"x11"};
  fw::test::ReportLog report;
  const Devices devices = openDevices(table.rows, {"auto", "--input"}, {nullptr, report, ""});
  EXPECT_EQ(devices.backend, "x11");
  EXPECT_EQ(report.lines, Names{"using Eingabe: x11, automatisch gew\xE4hlt"});
}

// The known names are the table's: a table of other rows knows those.
TEST(NamedBackendTest, TheKnownNamesComeFromTheTable) {
  std::vector<BackendRow> rows(backendTable().begin(), backendTable().begin() + 2);
  rows[1].name = "mir";
  StandInRows table(rows);
  fw::test::ReportLog report;
  openDevices(table.rows, {"wlr", "--input"}, {nullptr, report, ""});
  ASSERT_FALSE(report.lines.empty());
  EXPECT_EQ(report.lines.front(),
            "unavailable Eingabe: unbekanntes Backend \"wlr\" in --input (bekannt: auto, x11, mir); gew\xE4hlt wird "
            "automatisch");
  EXPECT_EQ(backendNames(rows), (std::vector<std::string_view>{"auto", "x11", "mir"}));
}

}  // namespace
}  // namespace fw::input::test
