// fernwink-scenario: runs the program's whole logic headless, on virtual time
// and recording stand-ins, from plain-text scripts, and prints the transcript.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Runner.h"
#include "Script.h"
#include "ToolPlatform.h"
#include "World.h"

namespace fs = std::filesystem;
using namespace fw::scenario;

namespace {

int usage() {
  std::cerr << "usage: fernwink-scenario [--dir DIR] SCRIPT...\n";
  return 2;
}

Outcome runScript(const std::string& path, const std::string& givenFolder) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << path << ": cannot read the script\n";
    return Outcome::Broken;
  }
  std::stringstream text;
  text << in.rdbuf();

  std::vector<Command> commands;
  try {
    commands = parseScript(text.str());
    Runner::validate(commands);
  } catch (const ScriptError& e) {
    std::cerr << path << ":" << e.line << ": " << e.what() << "\n";
    return Outcome::Broken;
  }

  const std::string folder = givenFolder.empty() ? fw::tools::makeTemporaryFolder("fernwink-scenario") : fs::absolute(givenFolder).string();
  if (folder.empty()) {
    std::cerr << path << ": cannot make a temporary folder\n";
    return Outcome::Broken;
  }
  Outcome outcome;
  try {
    World world(folder, &std::cout);
    Runner runner(world, std::cout);
    outcome = runner.run(commands);
  } catch (const ScriptError& e) {
    std::cout.flush();
    std::cerr << path << ":" << e.line << ": " << e.what() << "\n";
    outcome = Outcome::Broken;
  }
  std::cout.flush();
  if (givenFolder.empty()) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  fw::tools::useBinaryStandardStreams();
  std::string folder;
  std::vector<std::string> scripts;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--dir") {
      if (++i >= argc) return usage();
      folder = argv[i];
      std::error_code error;
      fs::create_directories(folder, error);
    } else if (arg == "--help" || arg == "-h") {
      usage();
      return 0;
    } else {
      scripts.push_back(arg);
    }
  }
  if (scripts.empty()) return usage();
  int status = 0;
  for (const auto& script : scripts) status = std::max(status, static_cast<int>(runScript(script, folder)));
  return status;
}
