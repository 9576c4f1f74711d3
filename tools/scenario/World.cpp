#include "World.h"

namespace fw::scenario {

World::World(std::string folder, std::ostream* echo)
    : folder_(std::move(folder)),
      exePath_(folder_ + "/fernwink"),
      dialogs_(transcript_, clock_),
      serial_(transcript_),
      tray_(transcript_),
      application_(transcript_),
      files_(diskFiles_, transcript_) {
  transcript_.setFolder(folder_);
  transcript_.setEcho(echo);
}

World::~World() {
  if (!program_) return;
  for (const char* name : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6"})
    if (Form* f = program_->form(name)) f->removeObserver(this);
}

void World::start(std::vector<std::string> args) {
  Ports ports{clock_, dialogs_, files_, serial_, tray_, application_};
  program_ = std::make_unique<Program>(ports, Environment{folder_, exePath_, std::move(args)});
  for (const char* name : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6"})
    if (Form* f = program_->form(name)) f->addObserver(this);
  program_->log().addListener([this](std::string_view message) {
    transcript_.line("log").str(message);
  });
  program_->start();
}

std::string World::resolve(const std::string& path) const {
  return !path.empty() && path.front() == '/' ? path : folder_ + "/" + path;
}

void World::visibilityChanged(const Form& form) {
  transcript_.line(form.visible() ? "show" : "hide").word(form.name());
}

}  // namespace fw::scenario
