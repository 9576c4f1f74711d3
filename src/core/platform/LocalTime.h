#pragma once
// The current local time as text, in the system's long time format.
#include <string>

namespace fw {

class LocalTime {
 public:
  virtual ~LocalTime() = default;
  virtual std::string longTimeText() const = 0;
};

}  // namespace fw
