#pragma once
#include <string>

#include "platform/LocalTime.h"

namespace fw::fake {

// A clock that always reads the time the test sets ("12:00:00" unless told).
class FixedLocalTime : public LocalTime {
 public:
  void setText(std::string text) { text_ = std::move(text); }
  std::string longTimeText() const override { return text_; }

 private:
  std::string text_ = "12:00:00";
};

}  // namespace fw::fake
