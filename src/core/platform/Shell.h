#pragma once
// Opens a program, file or address with the desktop's default handler.
#include <string_view>

namespace fw {

class Shell {
 public:
  virtual ~Shell() = default;
  // `target` is one path or address, never a command line: nothing in it
  // is split into arguments or read by a command interpreter. The outcome
  // is not reported.
  virtual void open(std::string_view target) = 0;
};

}  // namespace fw
