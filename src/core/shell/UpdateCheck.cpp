#include "shell/UpdateCheck.h"

#include <algorithm>

#include "base/Ports.h"
#include "base/ProductInfo.h"
#include "base/TForm1.h"
#include "platform/Dialogs.h"
#include "platform/Http.h"
#include "base/LogPane.h"
#include "text/Windows1252Literal.h"

namespace fw {

namespace {

// The request blocks the window; it must not block it for good.
constexpr int kTimeoutMs = 10000;

const char* const kNoConnection = "Es konnte keine Verbindung zum Server hergestellt werden.";
const char* const kUpToDate = "Sie haben die aktuellste Version.\rKein Update notwendig.";
const char* const kNoHost =
    "Für dieses Fernwink ist kein Update-Server eingestellt.\r"
    "Neue Versionen gibt es dort, wo sie Fernwink bekommen haben."_cp1252;

// A host name or address, optionally with a port: nothing that could turn
// the address into another path, query or a second address.
bool plainHost(const std::string& host) {
  return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
  });
}

}  // namespace

UpdateCheck::UpdateCheck(TForm1& form, Dialogs& dialogs, Http& http, LogPane& log,
                         const Environment& env)
    : form_(form), dialogs_(dialogs), http_(http), log_(log), env_(env) {
  form_.AufUpdateberprfen1.onClick = [this] { AufUpdateberprfen1Click(); };
}

std::string UpdateCheck::updateUrl() const { return "http://" + env_.updateHost + kUpdatePath; }

void UpdateCheck::AufUpdateberprfen1Click() {
  form_.ListBox5.clearItems();
  if (env_.updateHost.empty()) {
    log_.appendLog("Update-Prüfung: kein Update-Server eingestellt"_cp1252);
    dialogs_.message(kNoHost);
    return;
  }
  const std::string answer = fetchAnswer();
  if (answer.empty()) {
    dialogs_.message(kNoConnection);
    return;
  }
  form_.ListBox5.addItem(answer);
  tell(form_.ListBox5.items().front());
}

// Every failure reads as an empty answer: no connection, an error status,
// a redirect, a time-out, an empty body.
std::string UpdateCheck::fetchAnswer() {
  if (!plainHost(env_.updateHost)) {
    log_.appendLog("Update-Server ungültig: \""_cp1252 + env_.updateHost + "\"");
    return {};
  }
  HttpRequest request{updateUrl(),
                      {{"Accept", "text/html, */*"}, {"User-Agent", "Mozilla/3.0 (compatible; Indy Library)"}},
                      kTimeoutMs};
  return http_.get(request);
}

// Whole text against whole text: a line break or a further digit makes it
// another version, and no version counts as older.
void UpdateCheck::tell(const std::string& answer) {
  if (answer == kVersionText) {
    dialogs_.message(kUpToDate);
    return;
  }
  if (env_.website.empty()) {
    dialogs_.message("Es gibt eine neuere Version vom Fernwink!\rSie bekommen sie dort, wo sie Fernwink bekommen haben.");
    return;
  }
  dialogs_.message("Es gibt eine neuere Version vom Fernwink!\rGehen sie auf " + env_.website +
                   " um die neuste Version downzuloaden!");
}

}  // namespace fw
