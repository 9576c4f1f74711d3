#pragma once
// The phone's end of the line to the PC program, whatever carries it: a
// pseudo-terminal or a connected socket.
#include <cstddef>

namespace fw::phonesim {

class PhoneLine {
 public:
  virtual ~PhoneLine() = default;
  // Read from and written to without waiting.
  virtual int fd() const = 0;
  // Bytes sent that the program has not taken yet.
  virtual std::size_t unread() const = 0;
};

}  // namespace fw::phonesim
