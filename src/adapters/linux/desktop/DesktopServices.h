#pragma once
// The desktop services behind the Shell and Autostart ports.
#include <memory>

namespace fw {
class Autostart;
class Files;
class ServiceReporter;
class Shell;
}  // namespace fw

namespace fw::desktop {

std::unique_ptr<Shell> makeDesktopShell(ServiceReporter& reporter);
// The entry in the folder named by the environment, written through
// `files`; it carries FERNWINK_HOME when this program was started with it.
std::unique_ptr<Autostart> makeXdgAutostart(Files& files);

}  // namespace fw::desktop
