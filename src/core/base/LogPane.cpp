#include "base/LogPane.h"

#include "base/Ports.h"
#include "base/StateFlags.h"
#include "base/TForm1.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "text/Bytes.h"

namespace fw {

namespace {
constexpr std::int32_t kAutoclearChanges = 100;
constexpr const char* kLogFileName = "logfile.txt";
}  // namespace

LogPane::LogPane(TForm1& form, StateFlags& state, Files& files, Dialogs& dialogs,
                 const Environment& env)
    : form_(form), state_(state), files_(files), dialogs_(dialogs), env_(env) {}

void LogPane::appendLog(std::string_view message) {
  for (const auto& listener : listeners_) listener(message);
  std::string entry;
  entry.reserve(message.size() + 1);
  entry += '\r';
  entry += message;
  form_.Memo1.appendText(entry);
  Memo1Change();
}

void LogPane::Memo1Change() {
  state_.logLineCount += 1;
  if (form_.CheckBox1.checked() && state_.logLineCount >= kAutoclearChanges) {
    form_.Memo1.setText({});
    state_.logLineCount = 0;
  }
}

void LogPane::Button9Click() { form_.Memo1.setText({}); }

void LogPane::Button13Click() {
  const std::string path = env_.pathOf(kLogFileName);
  std::string reason;
  if (!files_.write(path, form_.Memo1.text(), reason)) {
    dialogs_.error(cannotCreateFile(path, reason));
    return;
  }
  dialogs_.message("Das LogFile wurde im Programmordner als logfile.txt gespeichert.");
}

void LogPane::countFailure() {
  const auto count = parseDecimal(form_.Button14.caption()).value_or(0);
  form_.Button14.setCaption(toDecimal(std::int64_t{count} + 1));
}

void LogPane::addListener(std::function<void(std::string_view)> listener) {
  listeners_.push_back(std::move(listener));
}

}  // namespace fw
