#include "app/CommandLine.h"

#include <algorithm>

namespace fw {

namespace {

bool takesValue(const std::vector<std::string>& valueOptions, const std::string& arg) {
  return std::find(valueOptions.begin(), valueOptions.end(), arg) != valueOptions.end();
}

// "--input=NAME": the option's name, or nothing for another argument.
std::string optionOf(const std::vector<std::string>& valueOptions, const std::string& arg) {
  const auto equals = arg.find('=');
  if (equals == std::string::npos || !takesValue(valueOptions, arg.substr(0, equals))) return {};
  return arg.substr(0, equals);
}

CommandLine refuse(std::string problem) { return {CommandLine::Ask::Refuse, std::move(problem)}; }

}  // namespace

// --help and --version win over the rest, but not over a wrong argument:
// a line with a mistake is told as such.
CommandLine readCommandLine(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions) {
  CommandLine line;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help") {
      if (line.ask == CommandLine::Ask::Run) line.ask = CommandLine::Ask::Help;
    } else if (arg == "--version") {
      if (line.ask == CommandLine::Ask::Run) line.ask = CommandLine::Ask::Version;
    } else if (const std::string option = optionOf(valueOptions, arg); !option.empty()) {
      if (arg.size() == option.size() + 1) return refuse("the option " + option + " needs a value");
    } else if (takesValue(valueOptions, arg)) {
      if (i + 1 == args.size() || args[i + 1].empty()) return refuse("the option " + arg + " needs a value");
      ++i;
    } else if (!arg.empty() && arg[0] == '-') {
      return refuse("unknown option " + arg);
    } else if (arg != "am") {
      return refuse("unexpected argument " + arg);
    }
  }
  return line;
}

}  // namespace fw
