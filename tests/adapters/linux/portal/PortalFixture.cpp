#include "PortalFixture.h"

#include "EventLoop.h"
#include "linux/portal/PortalKeys.h"

namespace fw::portal::test {

void PortalFixture::SetUp() {
  ASSERT_TRUE(portal.start()) << portal.error();
  open();
}

void PortalFixture::TearDown() { close(); }

void PortalFixture::open(const std::string& tokenPath) {
  session = PortalSession::open(report, tokenPath);
  keys = makePortalKeys(session, report);
  pointer = std::make_unique<PortalPointer>(session, report);
}

bool PortalFixture::granted() {
  return fw::test::spinUntil([&] { return session->ready(); }, 10000);
}

void PortalFixture::close() {
  keys.reset();
  pointer.reset();
  session.reset();
}

Lines PortalFixture::notified(std::size_t count) {
  fw::test::pollUntil([&] { return portal.callsOf("Notify").size() >= count; }, 5000);
  return portal.callsOf("Notify");
}

Lines PortalFixture::notifiedAfterAWhile() {
  fw::test::spin(300);
  return portal.callsOf("Notify");
}

std::string key(unsigned evdevKey, bool press) {
  return "NotifyKeyboardKeycode " + std::to_string(evdevKey) + (press ? " 1" : " 0");
}

}  // namespace fw::portal::test
