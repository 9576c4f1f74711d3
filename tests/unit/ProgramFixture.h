#pragma once
// A program on recording stand-ins with its files in memory, for tests that
// need to make a file fail.
#include <memory>
#include <string>
#include <vector>

#include "app/Program.h"
#include "fake/ActionStandIns.h"
#include "fake/FakeSerialPort.h"
#include "fake/MemoryFiles.h"
#include "fake/RecordingApplication.h"
#include "fake/RecordingDialogs.h"
#include "fake/RecordingTray.h"
#include "fake/ShellStandIns.h"
#include "fake/Transcript.h"
#include "fake/VirtualClock.h"

namespace fw::testing {

struct ProgramFixture {
  static constexpr const char* kFolder = "/prog";

  fake::Transcript transcript;
  fake::VirtualClock clock;
  fake::RecordingDialogs dialogs{transcript, clock};
  fake::FakeSerialPort serial{transcript};
  fake::RecordingTray tray{transcript};
  fake::RecordingApplication application{transcript};
  fake::MemoryFiles files;
  fake::ActionStandIns actions{transcript, [this](const std::string& f) { return files.content.count(f) > 0; }};
  fake::HttpAnswer httpAnswer;
  fake::ShellStandIns shell{transcript, [this] { return httpAnswer; }};
  std::unique_ptr<Program> program;

  ProgramFixture() { transcript.setFolder(kFolder); }

  static std::string path(const std::string& name) { return std::string(kFolder) + "/" + name; }

  Program& start(std::vector<std::string> args = {}) {
    program = std::make_unique<Program>(Ports{clock, dialogs, files, serial, tray, application, actions.ports(), shell.ports()},
                                        Environment{kFolder, path("fernwink"), std::move(args)});
    program->log().addListener([this](std::string_view m) { transcript.line("log").str(m); });
    program->start();
    return *program;
  }

  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& l : transcript.lines()) out.push_back(l.raw);
    return out;
  }
};

}  // namespace fw::testing
