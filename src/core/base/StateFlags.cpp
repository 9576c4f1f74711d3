#include "base/StateFlags.h"

#include <charconv>

namespace fw {

namespace {

void flag(PropertyList& out, const char* name, std::uint8_t v) {
  out.push_back({name, Property::Kind::Number, std::to_string(v)});
}
void text(PropertyList& out, const char* name, const std::string& v) {
  out.push_back({name, Property::Kind::Text, v});
}
void number(PropertyList& out, const char* name, std::int32_t v) {
  out.push_back({name, Property::Kind::Number, std::to_string(v)});
}
std::string shortest(double v) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

}  // namespace

void StateFlags::describe(PropertyList& out) const {
  flag(out, "awaitKf1", awaitKf1);
  flag(out, "awaitV2", awaitV2);
  flag(out, "optNoDiscon", optNoDiscon);
  flag(out, "optAutoTrenn", optAutoTrenn);
  flag(out, "optNoSh", optNoSh);
  flag(out, "awaitOff", awaitOff);
  flag(out, "closeAfterDisconnect", closeAfterDisconnect);
  flag(out, "keyMapModified", keyMapModified);
  flag(out, "editExisting", editExisting);
  flag(out, "freshPress", freshPress);
  flag(out, "firstShow", firstShow);
  flag(out, "leftButtonHeld", leftButtonHeld);
  flag(out, "autoconnectPending", autoconnectPending);
  flag(out, "rightButtonHeld", rightButtonHeld);
  flag(out, "pcKeyCapture", pcKeyCapture);
  flag(out, "phoneKeyCapture", phoneKeyCapture);
  text(out, "replyKf1", replyKf1);
  text(out, "replyV2", replyV2);
  text(out, "replyOff", replyOff);
  text(out, "repeatKey", repeatKey);
  text(out, "leftClickKey", leftClickKey);
  text(out, "rightClickKey", rightClickKey);
  text(out, "pressFlag", pressFlag);
  text(out, "pendingVk", pendingVk);
  number(out, "badStatusCount1", badStatusCount1);
  number(out, "badStatusCount2", badStatusCount2);
  number(out, "logLineCount", logLineCount);
  number(out, "aboutClickCount", aboutClickCount);
  number(out, "mouseSteps", mouseSteps);
  flag(out, "muted", muted);
  flag(out, "monitorOff", monitorOff);
  out.push_back({"mouseSpeed", Property::Kind::Number, shortest(mouseSpeed)});
}

}  // namespace fw
