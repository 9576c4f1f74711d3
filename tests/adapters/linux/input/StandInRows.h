#pragma once
// This program's table of input backends with every probe and open replaced
// by a stand-in that writes down what it was asked: the order, names and
// texts are the real table's, and no compositor, bus or device is touched.
#include <set>
#include <string>
#include <vector>

#include "linux/input/BackendTable.h"

namespace fw::input::test {

struct StandInRows {
  std::set<std::string> offered;    // the rows whose probe says yes
  std::set<std::string> keeping;    // of those, the ones whose probe keeps what it opened
  std::vector<std::string> asked;   // the probes asked, in order
  std::vector<std::string> opened;  // "open NAME" or "kept NAME": the row's own open or its probe's
  std::vector<BackendRow> rows;

  explicit StandInRows(std::vector<BackendRow> table = backendTable()) : rows(std::move(table)) {
    for (auto& row : rows) {
      const std::string name(row.name);
      row.probe = [this, name](const Context&) {
        asked.push_back(name);
        if (!offered.count(name)) return Offer{false, name == "x11" ? "" : "kein " + name, nullptr};
        if (!keeping.count(name)) return Offer{true, "", nullptr};
        return Offer{true, "", [this, name](const Context&) { return record("kept " + name); }};
      };
      row.open = [this, name](const Context&) { return record("open " + name); };
    }
  }
  StandInRows(const StandInRows&) = delete;
  StandInRows& operator=(const StandInRows&) = delete;

 private:
  Devices record(std::string what) {
    opened.push_back(std::move(what));
    return {};
  }
};

}  // namespace fw::input::test
