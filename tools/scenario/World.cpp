#include "World.h"

#include <filesystem>

#include "ToolPlatform.h"

namespace fw::scenario {

World::World(std::string folder, std::ostream* echo)
    : folder_(std::move(folder)),
      exePath_(folder_ + "/fernwink"),
      dialogs_(transcript_, clock_),
      serial_(transcript_),
      tray_(transcript_),
      application_(transcript_),
      diskFiles_(tools::diskFiles()),
      files_(diskFiles_, transcript_, tools::systemPathRules()),
      actions_(transcript_, [this](const std::string& file) { return soundFileExists(file); }),
      // The answer as the script set it up last, also after the start.
      shell_(transcript_, [this] { return fake::HttpAnswer{setup_.httpStatus, setup_.httpBody}; }) {
  transcript_.setFolder(folder_, tools::systemPathRules().separator());
  transcript_.setEcho(echo);
}

World::~World() {
  if (!program_) return;
  for (const char* name : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6"})
    if (Form* f = program_->form(name)) f->removeObserver(this);
}

void World::start(std::vector<std::string> args) {
  applySetup();
  Ports ports{clock_, dialogs_, files_, serial_, tray_, application_, actions_.ports(), shell_.ports()};
  Environment env{folder_, exePath_, std::move(args)};
  env.paths = setup_.paths;
  env.folderPaths = tools::systemPathRules();
  program_ = std::make_unique<Program>(ports, std::move(env));
  for (const char* name : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6"})
    if (Form* f = program_->form(name)) f->addObserver(this);
  program_->log().addListener([this](std::string_view message) {
    transcript_.line("log").str(message);
  });
  program_->start();
}

void World::setWinamp(bool on) {
  setup_.winamp = on;
  actions_.mediaPlayer.setExists(on);
}

void World::applySetup() {
  actions_.mediaPlayer.setExists(setup_.winamp);
  actions_.mixer.setVolume(static_cast<std::uint32_t>(setup_.volume));
  actions_.mixer.setFailAll(setup_.mixerFail);
  actions_.screen.setSize(setup_.screenWidth, setup_.screenHeight);
  actions_.pointer.place(setup_.cursorX, setup_.cursorY);
  actions_.localTime.setText(setup_.time);
}

// A sound file named without a folder lies in the program's folder, as a
// script names its files.
bool World::soundFileExists(const std::string& file) const {
  std::error_code error;
  return !file.empty() && std::filesystem::is_regular_file(resolve(file), error);
}

std::string World::resolve(const std::string& path) const {
  return !path.empty() && path.front() == '/' ? path : folder_ + "/" + path;
}

void World::visibilityChanged(const Form& form) {
  transcript_.line(form.visible() ? "show" : "hide").word(form.name());
}

}  // namespace fw::scenario
