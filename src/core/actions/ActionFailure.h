#pragma once
// A failure inside a dispatcher run: it ends the run through its failure
// path ("!aw-fehlgeschlagen!", the failure counter, the error beep).
#include <stdexcept>

namespace fw {

class ActionFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace fw
