#pragma once
// Runs one script's commands against a World and checks its expectations.
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "Script.h"
#include "World.h"

namespace fw::scenario {

enum class Outcome { Passed = 0, Failed = 1, Broken = 2 };

class Runner {
 public:
  Runner(World& world, std::ostream& out) : world_(world), out_(out) {}

  // Checks that every command is known and its arguments are well formed;
  // throws ScriptError naming the first line that is not.
  static void validate(const std::vector<Command>& commands);

  // Runs the commands in order. A failed expectation stops the script with
  // Failed; a command that cannot be carried out throws ScriptError.
  Outcome run(const std::vector<Command>& commands);

 private:
  void execute(const Command& c);
  void requireStarted(const Command& c) const;

  void doConfig(const Command& c);
  void doLoseLink(const Command& c);
  void doStart(const Command& c);
  void doRx(const Command& c);
  void doClick(const Command& c, bool twice);
  void doSelect(const Command& c, bool runHandler);
  void doCheck(const Command& c);
  void doText(const Command& c, bool typed);
  void doKey(const Command& c);
  void doHover(const Command& c);
  void doClose(const Command& c);
  void doPrint(const Command& c);
  bool doExpect(const Command& c, bool present);

  void printComponent(const std::string& label, const PropertyList& properties);
  Form& formNamed(const Command& c, const std::string& name);
  Component& componentNamed(const Command& c, const std::string& name);
  Control& controlNamed(const Command& c, const std::string& name);

  World& world_;
  std::ostream& out_;
  std::size_t cursor_ = 0;
};

}  // namespace fw::scenario
