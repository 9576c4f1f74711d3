#pragma once
// A test on its own RemoteDesktop portal (the real frontend and the
// recording mock backend unless it says otherwise), with the adapters on a
// session of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PortalServer.h"
#include "ReportLog.h"
#include "linux/portal/PortalPointer.h"
#include "linux/portal/PortalSession.h"
#include "platform/KeyInjector.h"

namespace fw::portal::test {

using Lines = std::vector<std::string>;

struct PortalFixture : ::testing::Test {
  fw::test::PortalServer portal;
  fw::test::ReportLog report;
  std::shared_ptr<PortalSession> session;
  std::unique_ptr<KeyInjector> keys;
  std::unique_ptr<PortalPointer> pointer;

  void SetUp() override;
  void TearDown() override;
  // The adapters on a new session; `tokenPath` keeps its restore token.
  void open(const std::string& tokenPath = "");
  // Asks the portal and waits for its grant.
  bool granted();
  // Drops the adapters and the session, as at exit.
  void close();
  void down(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags); }
  void up(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags | KEYEVENTF_KEYUP); }
  // The Notify* calls the backend got, once `count` of them have come (or
  // what came in the time allowed).
  Lines notified(std::size_t count);
  // The same, after a pause long enough for any stray call to arrive.
  Lines notifiedAfterAWhile();
};

std::string key(unsigned evdevKey, bool press);

}  // namespace fw::portal::test
