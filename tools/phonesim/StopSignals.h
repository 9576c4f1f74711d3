#pragma once
// SIGINT, SIGTERM and SIGHUP turned into a readable descriptor, so that the
// event loop ends in order (the terminal restored, the link removed).
namespace fw::phonesim {

class StopSignals {
 public:
  StopSignals();  // throws std::runtime_error
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  int fd() const;
  // The signal that arrived, 0 when none.
  int take();
};

}  // namespace fw::phonesim
