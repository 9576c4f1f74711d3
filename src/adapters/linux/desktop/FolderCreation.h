#pragma once
// Folders made on demand, with every missing parent.
#include <string>

namespace fw::desktop {

// Makes `folder` and its missing parents, each readable by its owner only
// as a new configuration folder should be. False, with the system's reason
// naming the folder that could not be made, otherwise.
bool makeFolders(const std::string& folder, std::string& reason);

}  // namespace fw::desktop
