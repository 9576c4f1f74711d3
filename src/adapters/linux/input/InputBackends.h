#pragma once
// Which backend types the keys and moves the pointer: named by the user
// (--input=NAME, FERNWINK_INPUT=NAME) or chosen by what the session offers
// ("auto", the default). The adapters of the choice say in the log which
// one serves, as they always do.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "linux/input/BackendRow.h"

namespace fw::input {

// What the user asked for, and where it was said ("--input",
// "FERNWINK_INPUT"; empty for the default "auto").
struct Request {
  std::string name = "auto";
  std::string source;
};

// The names a user may give: "auto", then the rows'.
std::vector<std::string_view> backendNames(std::span<const BackendRow> rows);
std::vector<std::string_view> backendNames();

// Opens the row named, or the one auto picks: the first row whose probe
// says the session offers it, each probe asked only while none before it
// did; when none does, the first row. An unknown name is told and auto
// used instead; a named backend that is absent here is used all the same,
// its adapters telling why at the first key. `rows` must not be empty.
Devices openDevices(std::span<const BackendRow> rows, const Request& request, const Context& context);

// The same over this program's backends.
Devices openDevices(const Request& request, std::shared_ptr<x11::X11Connection> x11, ServiceReporter& reporter,
                    const std::string& folder = "");

}  // namespace fw::input
