#include "linux/pulse/CanberraBeeps.h"

#include <canberra.h>

#include <string>

#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::pulse {

namespace {
constexpr const char* kService = "Signaltöne"_cp1252;
constexpr int kNotReady = 1;  // no libcanberra code: ready() has told why

const char* eventId(Beep kind) { return kind == Beep::Information ? "dialog-information" : "dialog-error"; }
}  // namespace

CanberraBeeps::~CanberraBeeps() { close(); }

void CanberraBeeps::play(Beep kind) {
  int error = start(kind);
  // A context whose server went away says so only now: one new context
  // gets the beep out to the server that is there again.
  if (error == CA_ERROR_DISCONNECTED || error == CA_ERROR_STATE) {
    close();
    error = start(kind);
  }
  if (error != CA_SUCCESS && error != kNotReady)
    reporter_.failed(kService, withSystemMessage(std::string(eventId(kind)) + " erklingt nicht", ca_strerror(error)));
}

int CanberraBeeps::start(Beep kind) {
  if (!ready()) return kNotReady;
  // "volatile" lets the server keep the decoded sound, so a repeated beep
  // does not read and decode its file again.
  return ca_context_play(context_, 0, CA_PROP_EVENT_ID, eventId(kind), CA_PROP_CANBERRA_CACHE_CONTROL, "volatile",
                         nullptr);
}

// The sound server first: left to itself, libcanberra falls back to ALSA
// when the server is slow to answer, and the beep goes past the server the
// user hears everything else on. Without a server, whatever driver is there.
int CanberraBeeps::openContext(const char* driver) {
  int error = ca_context_create(&context_);
  if (error == CA_SUCCESS && driver) error = ca_context_set_driver(context_, driver);
  if (error == CA_SUCCESS)
    error = ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Fernwink", CA_PROP_APPLICATION_ID,
                                    "fernwink", nullptr);
  if (error == CA_SUCCESS) error = ca_context_open(context_);
  if (error != CA_SUCCESS) close();
  return error;
}

bool CanberraBeeps::ready() {
  if (context_) return true;
  int error = openContext("pulse");
  if (error != CA_SUCCESS) error = openContext(nullptr);
  if (error == CA_SUCCESS) {
    opened_ = true;
    reporter_.using_(kService, "libcanberra, Klangthema der Arbeitsumgebung");
    return true;
  }
  close();
  notOpened(withSystemMessage("libcanberra startet nicht", ca_strerror(error)));
  return false;
}

// Missing, once, when it never worked; after it has worked, each beep that
// cannot be had is a failure (beeps are rare enough for a line each).
void CanberraBeeps::notOpened(const std::string& reason) {
  if (opened_) {
    reporter_.failed(kService, reason);
  } else {
    missing_.unavailable(kService, reason);
  }
}

void CanberraBeeps::close() {
  if (context_) ca_context_destroy(context_);
  context_ = nullptr;
}

}  // namespace fw::pulse
