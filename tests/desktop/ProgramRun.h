#pragma once
// The real fernwink as a test starts it: a program folder of its own with
// a config.ini that links to the simulated phone at start, the phone, the
// program with its log lines in a file, and what the log says.
#include <gtest/gtest.h>
#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "PhoneSim.h"

namespace fw::e2e {

inline constexpr const char* kLinked = "status ok und stoppe timeouttimer";

struct ProgramRun : ::testing::Test {
  std::unique_ptr<phonesim::test::PhoneSim> phone;
  std::string folder;  // FERNWINK_HOME
  pid_t program = -1;

  void TearDown() override;

  // A new folder, and config.ini as the program writes it: CR LF lines,
  // the phone's device on the second, connect at start, load lastkm.kmap,
  // disconnect when closed.
  void makeFolder();
  // A KeyMap file from fernwink-kmap's text form.
  void buildKeyMap(const std::string& text, const std::string& kmap) const;
  // The phone's device under a fixed name that config.ini gives.
  std::string phonePath() const { return folder + "/phone"; }
  void startPhone();
  // Starts fernwink with FERNWINK_HOME set, its standard error into `log`
  // in the folder; the rest of the environment is the caller's.
  pid_t startProgram(const std::vector<std::string>& args = {}, const std::string& log = "fernwink.log");

  // The lines of a log holding `text`, and waiting for them.
  int logCount(const std::string& text, const std::string& log = "fernwink.log") const;
  bool waitForLog(const std::string& text, int count = 1, int ms = 10000,
                  const std::string& log = "fernwink.log") const;
  // Sends phone-key script lines and waits until the program has evaluated
  // `keyLines` more key lines.
  void phoneKeys(const std::string& script, int keyLines);
};

std::string readFile(const std::string& path);
void writeText(const std::string& path, const std::string& text);

}  // namespace fw::e2e
