#include "linux/pulse/CanberraBeeps.h"

#include <canberra.h>

#include <string>

#include "platform/ServiceReporter.h"

namespace fw::pulse {

namespace {
constexpr const char* kService = "Signalt\xF6ne";

const char* eventId(Beep kind) { return kind == Beep::Information ? "dialog-information" : "dialog-error"; }
}  // namespace

CanberraBeeps::~CanberraBeeps() { close(); }

void CanberraBeeps::play(Beep kind) {
  if (!ready()) return;
  // "volatile" lets the server keep the decoded sound, so a repeated beep
  // does not read and decode its file again.
  const int error = ca_context_play(context_, 0, CA_PROP_EVENT_ID, eventId(kind), CA_PROP_CANBERRA_CACHE_CONTROL,
                                    "volatile", nullptr);
  if (error == CA_SUCCESS) return;
  reporter_.failed(kService, std::string(eventId(kind)) + ": " + ca_strerror(error));
  if (error == CA_ERROR_DISCONNECTED || error == CA_ERROR_STATE) close();
}

bool CanberraBeeps::ready() {
  if (context_) return true;
  int error = ca_context_create(&context_);
  if (error == CA_SUCCESS)
    error = ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Fernwink", CA_PROP_APPLICATION_ID,
                                    "fernwink", nullptr);
  if (error == CA_SUCCESS) error = ca_context_open(context_);
  if (error == CA_SUCCESS) {
    reporter_.using_(kService, "libcanberra, Klangthema der Arbeitsumgebung");
    return true;
  }
  close();
  if (!toldUnavailable_) reporter_.unavailable(kService, std::string("libcanberra: ") + ca_strerror(error));
  toldUnavailable_ = true;
  return false;
}

void CanberraBeeps::close() {
  if (context_) ca_context_destroy(context_);
  context_ = nullptr;
}

}  // namespace fw::pulse
