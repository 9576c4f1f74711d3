#include "StandInProgram.h"

namespace fw::fake {

Program& StandInProgram::start(std::vector<std::string> args) {
  Environment env{kFolder, path("fernwink"), std::move(args)};
  env.offerQuitWithoutSaving = offerQuitWithoutSaving;
  program = std::make_unique<Program>(ports(), std::move(env));
  program->log().addListener([this](std::string_view m) { transcript.line("log").str(m); });
  program->start();
  return *program;
}

void StandInProgram::link() {
  performClick(program->form1().Button1);
  clock.advance(100);
  serial.receive("\r\nOK\r\n");
}

std::vector<std::string> StandInProgram::lines() const {
  std::vector<std::string> out;
  for (const auto& l : transcript.lines()) out.push_back(l.raw);
  return out;
}

}  // namespace fw::fake
