#include "linux/input/InputBackends.h"

#include "linux/input/BackendTable.h"
#include "platform/ServiceReporter.h"
#include "text/OutsideText.h"
#include "text/Windows1252Literal.h"

namespace fw::input {

namespace {

constexpr std::string_view kService = kInputService;

Devices opened(const BackendRow& row, const Open& open, const Context& context, std::string_view why) {
  context.reporter.using_(kService, std::string(row.name) + ", " + std::string(why));
  Devices devices = open(context);
  devices.backend = row.name;
  return devices;
}

const BackendRow* named(std::span<const BackendRow> rows, std::string_view name) {
  for (const auto& row : rows)
    if (row.name == name) return &row;
  return nullptr;
}

void tellUnknown(std::span<const BackendRow> rows, const Request& request, ServiceReporter& reporter) {
  std::string known;
  for (const auto name : backendNames(rows)) known += (known.empty() ? "" : ", ") + std::string(name);
  reporter.unavailable(kService, "unbekanntes Backend \"" + request.name + "\" in " + request.source +
                                     " (bekannt: " + known + "); gewählt wird automatisch"_cp1252);
}

// The first row, x11, is the fallback: its own probe says no only on a
// Wayland session, where XTest reaches the XWayland windows alone.
Devices automatic(std::span<const BackendRow> rows, const Context& context) {
  constexpr std::string_view kChosen = "automatisch gewählt"_cp1252;
  std::string why;
  for (const auto& row : rows) {
    const Offer offer = row.probe(context);
    if (offer.offered) return opened(row, offer.open ? offer.open : row.open, context, kChosen);
    if (why.empty()) why = offer.whyNot;
  }
  // The probe's reason may quote the system in UTF-8: the message around
  // it is made to fit.
  const std::string_view after = ": nur XWayland-Fenster bekommen sie, über XTest"_cp1252;
  context.reporter.unavailable(
      kService, why.empty() ? "Wayland ohne Weg für Tasten und Maus"_cp1252 + std::string(after)
                            : withOutsideText("Wayland ohne Weg für Tasten und Maus ("_cp1252, why, ")" + std::string(after)));
  return opened(rows.front(), rows.front().open, context, kChosen);
}

}  // namespace

std::vector<std::string_view> backendNames(std::span<const BackendRow> rows) {
  std::vector<std::string_view> names{"auto"};
  for (const auto& row : rows) names.push_back(row.name);
  return names;
}

std::vector<std::string_view> backendNames() { return backendNames(backendTable()); }

Devices openDevices(std::span<const BackendRow> rows, const Request& request, const Context& context) {
  if (request.name != "auto") {
    if (const BackendRow* row = named(rows, request.name))
      return opened(*row, row->open, context, "verlangt durch " + request.source);
    tellUnknown(rows, request, context.reporter);
  }
  return automatic(rows, context);
}

Devices openDevices(const Request& request, std::shared_ptr<x11::X11Connection> x11, ServiceReporter& reporter,
                    const std::string& folder) {
  return openDevices(backendTable(), request, Context{std::move(x11), reporter, folder});
}

}  // namespace fw::input
