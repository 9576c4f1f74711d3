#pragma once
// The program's start at login as the XDG Autostart entry
// FOLDER/Fernwink.desktop, where FOLDER is normally
// $XDG_CONFIG_HOME/autostart.
#include <optional>
#include <string>

#include "platform/Autostart.h"

namespace fw {
class Files;
}

namespace fw::desktop {

// $XDG_CONFIG_HOME/autostart, or ~/.config/autostart when that variable is
// unset, empty or not an absolute path (relative ones are to be ignored).
// Empty when neither it nor a home folder is known.
std::string autostartFolderFromEnvironment();

// FERNWINK_HOME as an absolute folder (a relative one taken from the
// current folder, as the program itself reads it); nothing when it is
// unset or empty.
std::optional<std::string> fernwinkHomeFromEnvironment();

class XdgAutostart : public Autostart {
 public:
  // The file is written through `files`, which replaces it as a whole. The
  // entry starts the program with FERNWINK_HOME set to `fernwinkHome`, when
  // given.
  XdgAutostart(Files& files, std::string folder, std::optional<std::string> fernwinkHome = std::nullopt)
      : files_(files), folder_(std::move(folder)), fernwinkHome_(std::move(fernwinkHome)) {}

  bool write(const AutostartEntry& entry, std::string& reason) override;
  bool remove(std::string& reason) override;

  std::string entryPath() const { return folder_ + "/Fernwink.desktop"; }

 private:
  Files& files_;
  std::string folder_;
  std::optional<std::string> fernwinkHome_;
};

}  // namespace fw::desktop
