#include "platform/OpenRefusal.h"

namespace fw {

namespace {

// A unit separator: no system's error text holds one.
constexpr char kMark = '\x1f';
constexpr const char* kNoPermission = "no-permission";
constexpr const char* kNoDevice = "no-device";

std::string tagged(const std::string& kind, const std::string& detail, const std::string& text) {
  return kMark + kind + kMark + detail + kMark + text;
}

}  // namespace

std::string noPermissionReason(const std::string& group, const std::string& systemText) {
  return tagged(kNoPermission, group, systemText);
}

std::string noDeviceReason(const std::string& systemText) { return tagged(kNoDevice, {}, systemText); }

OpenRefusal readOpenRefusal(const std::string& reason) {
  OpenRefusal refusal{OpenRefusalKind::Other, {}, reason};
  if (reason.empty() || reason.front() != kMark) return refusal;
  const std::size_t kindEnd = reason.find(kMark, 1);
  const std::size_t detailEnd = kindEnd == std::string::npos ? kindEnd : reason.find(kMark, kindEnd + 1);
  if (detailEnd == std::string::npos) return refusal;
  const std::string kind = reason.substr(1, kindEnd - 1);
  if (kind == kNoPermission)
    refusal.kind = OpenRefusalKind::NoPermission;
  else if (kind == kNoDevice)
    refusal.kind = OpenRefusalKind::NoDevice;
  else
    return refusal;
  refusal.group = reason.substr(kindEnd + 1, detailEnd - kindEnd - 1);
  refusal.text = reason.substr(detailEnd + 1);
  return refusal;
}

}  // namespace fw
