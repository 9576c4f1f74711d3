#pragma once
// What the command line asks of the program. It knows --help, --version,
// the options that take a value on this system (--input=NAME or --input
// NAME on Linux), and one plain argument: "am", the start at login.
// Anything else is refused, so that a mistyped option never starts the
// program without a word.
#include <string>
#include <vector>

namespace fw {

struct CommandLine {
  enum class Ask { Run, Help, Version, Refuse };
  Ask ask = Ask::Run;
  // For a refusal: what is wrong, as a line for standard error.
  std::string problem;
};

CommandLine readCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions);

}  // namespace fw
