#include "portable/HeldRecord.h"

#include <algorithm>

#include "platform/ServiceReporter.h"
#include "text/SystemMessage.h"

namespace fw::portable {

HeldRecord::HeldRecord(std::unique_ptr<HeldFileStore> store, std::string_view kind, std::size_t fields,
                       ServiceReporter& reporter, std::string_view service)
    : store_(std::move(store)), kind_(kind), fields_(fields), reporter_(reporter), service_(service) {}

std::vector<HeldCode> HeldRecord::leftBehind(const HeldCodeCheck& valid) {
  if (!store_) return {};
  std::string reason;
  const std::optional<std::string> bytes = store_->read(reason);
  if (!bytes && reason.empty()) return {};
  ParsedHeld parsed;
  if (!bytes)
    reporter_.failed(service_, withSystemMessage("die Liste der gehaltenen Tasten " + store_->name() +
                                                     " ist nicht lesbar und wird nicht beachtet",
                                                 reason));
  else if (parsed = parseHeld(*bytes, kind_, fields_, valid); !parsed.whyNot.empty())
    reporter_.failed(service_, "die Liste der gehaltenen Tasten " + store_->name() + " wird nicht beachtet: " +
                                   parsed.whyNot);
  // Left as it is, it would be told again at every start.
  if (!store_->remove(reason)) failed("entfernt", reason);
  return parsed.codes;
}

void HeldRecord::hold(std::vector<HeldCode> codes) {
  if (!store_) return;
  std::sort(codes.begin(), codes.end());
  codes.erase(std::unique(codes.begin(), codes.end()), codes.end());
  if (codes == kept_) return;
  std::string reason;
  const bool done = codes.empty() ? store_->remove(reason) : store_->write(formatHeld(kind_, codes), reason);
  if (!done) return failed(codes.empty() ? "entfernt" : "geschrieben", reason);
  kept_ = std::move(codes);
  failing_ = false;
}

void HeldRecord::failed(const std::string& what, const std::string& reason) {
  if (failing_) return;
  failing_ = true;
  reporter_.failed(service_, withSystemMessage("die Liste der gehaltenen Tasten " + store_->name() +
                                                   " konnte nicht " + what + " werden",
                                               reason));
}

}  // namespace fw::portable
