#include "linux/pulse/PulseConnection.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/operation.h>

#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::pulse {

namespace {
constexpr std::chrono::seconds kRetryAfter{1};

struct ServerInfo {
  std::string text;
};

void onServerInfo(pa_context*, const pa_server_info* info, void* data) {
  if (info) static_cast<ServerInfo*>(data)->text = std::string(info->server_name) + " " + info->server_version;
}
}  // namespace

PulseConnection::PulseConnection(ServiceReporter& reporter, std::string service,
                                 std::chrono::milliseconds callLimit)
    : reporter_(reporter), service_(std::move(service)), callLimit_(callLimit), loop_(pa_mainloop_new()) {}

PulseConnection::~PulseConnection() {
  if (context_) {
    pa_context_disconnect(context_);
    pa_context_unref(context_);
  }
  pa_mainloop_free(loop_);
}

pa_context* PulseConnection::context() {
  if (context_ && !stillConnected()) drop("Verbindung zum Soundserver verloren");
  if (!context_ && Clock::now() >= nextAttempt_ && !connect()) nextAttempt_ = Clock::now() + kRetryAfter;
  return context_;
}

// Lets the loop see what happened since the last call: a server that went
// away shows as a broken context only once its hang-up has been read.
bool PulseConnection::stillConnected() {
  while (pa_mainloop_iterate(loop_, 0, nullptr) > 0) {
  }
  return pa_context_get_state(context_) == PA_CONTEXT_READY;
}

bool PulseConnection::connect() {
  context_ = pa_context_new(pa_mainloop_get_api(loop_), "Fernwink");
  if (!context_) {
    connectFailed("libpulse kann keine Verbindung anlegen", "");
    return false;
  }
  // Starting a server of its own would hide a missing one from the user.
  const bool started = pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0;
  const bool ready = started && runUntil([this] {
    const auto state = pa_context_get_state(context_);
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  }) && pa_context_get_state(context_) == PA_CONTEXT_READY;
  if (!ready) {
    const int error = pa_context_errno(context_);
    connectFailed(error ? "" : "keine Antwort", error ? pa_strerror(error) : "");
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
    return false;
  }
  ServerInfo server;
  if (await(pa_context_get_server_info(context_, onServerInfo, &server)) != Answer::Done) return false;
  presenceTold_ = true;
  reporter_.using_(service_, "PulseAudio-Protokoll (libpulse), Server " + server.text + ", Standard-Ausgabe");
  return true;
}

void PulseConnection::connectFailed(const std::string& reason, const std::string& system) {
  if (presenceTold_) return;
  presenceTold_ = true;
  const std::string sentence = "kein Soundserver erreichbar" + (reason.empty() ? "" : " (" + reason + ")");
  reporter_.unavailable(service_, withSystemMessage(sentence, system));
}

PulseConnection::Answer PulseConnection::await(pa_operation* operation) {
  if (!operation) {
    if (pa_context_get_state(context_) == PA_CONTEXT_READY) return Answer::Done;
    drop("Verbindung zum Soundserver verloren");
    return Answer::Lost;
  }
  const bool answered = runUntil([&] {
    return pa_operation_get_state(operation) != PA_OPERATION_RUNNING ||
           pa_context_get_state(context_) != PA_CONTEXT_READY;
  });
  const bool done = pa_operation_get_state(operation) == PA_OPERATION_DONE;
  if (!done) pa_operation_cancel(operation);
  pa_operation_unref(operation);
  if (done) return Answer::Done;
  drop(answered ? "Verbindung zum Soundserver verloren" : "Soundserver antwortet nicht");
  return Answer::Lost;
}

void PulseConnection::drop(const char* why) {
  reporter_.failed(service_, why);
  pa_context_disconnect(context_);
  pa_context_unref(context_);
  context_ = nullptr;
}

bool PulseConnection::runUntil(const std::function<bool()>& done) {
  const auto deadline = Clock::now() + callLimit_;
  while (!done()) {
    const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    if (pa_mainloop_prepare(loop_, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop_) < 0 ||
        pa_mainloop_dispatch(loop_) < 0)
      return false;
  }
  return true;
}

}  // namespace fw::pulse
