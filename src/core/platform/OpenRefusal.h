#pragma once
// Why a port would not open, where the user can do something about it: a
// device the user may not open, or no device at all. The adapter puts the
// kind ahead of the system's text in the reason it gives, so that it passes
// unchanged through every port that wraps another; the core reads it back
// and logs the system's text alone.
#include <string>

namespace fw {

enum class OpenRefusalKind { Other, NoPermission, NoDevice };

struct OpenRefusal {
  OpenRefusalKind kind = OpenRefusalKind::Other;
  // Of NoPermission: the group whose members may open the device.
  std::string group;
  // The system's reason, as the log tells it.
  std::string text;
};

std::string noPermissionReason(const std::string& group, const std::string& systemText);
std::string noDeviceReason(const std::string& systemText);
// A reason of neither kind is Other, its text the whole reason.
OpenRefusal readOpenRefusal(const std::string& reason);

}  // namespace fw
