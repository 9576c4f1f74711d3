#include "ReportRelay.h"

namespace fw::startup {

void ReportRelay::attach(ServiceReporter& target) {
  target_ = &target;
  const auto held = std::move(held_);
  held_.clear();
  for (const Report& report : held) pass(report);
}

void ReportRelay::unavailable(std::string_view service, std::string_view reason) {
  take(Kind::Unavailable, service, reason);
}
void ReportRelay::failed(std::string_view service, std::string_view reason) { take(Kind::Failed, service, reason); }
void ReportRelay::using_(std::string_view service, std::string_view backend) { take(Kind::Using, service, backend); }

void ReportRelay::take(Kind kind, std::string_view service, std::string_view text) {
  Report report{kind, std::string(service), std::string(text)};
  if (target_)
    pass(report);
  else
    held_.push_back(std::move(report));
}

void ReportRelay::pass(const Report& r) {
  switch (r.kind) {
    case Kind::Unavailable: return target_->unavailable(r.service, r.text);
    case Kind::Failed: return target_->failed(r.service, r.text);
    case Kind::Using: return target_->using_(r.service, r.text);
  }
}

}  // namespace fw::startup
