#include "DesktopServices.h"

#include "DesktopShell.h"
#include "XdgAutostart.h"

namespace fw::desktop {

std::unique_ptr<Shell> makeDesktopShell(ServiceReporter& reporter) {
  return std::make_unique<DesktopShell>(reporter);
}

std::unique_ptr<Autostart> makeXdgAutostart(Files& files) {
  return std::make_unique<XdgAutostart>(files, autostartFolderFromEnvironment(), fernwinkHomeFromEnvironment());
}

}  // namespace fw::desktop
