#pragma once
// A test on its own KWin, watched by wev in another process, with the
// adapters on a connection of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "KwinServer.h"
#include "ReportLog.h"
#include "WevObserver.h"
#include "linux/kde/KdeConnection.h"
#include "platform/KeyInjector.h"
#include "platform/Pointer.h"

namespace fw::kde::test {

using Events = std::vector<std::string>;

struct KdeFixture : ::testing::Test {
  KwinServer kwin;
  fw::test::WevObserver wev;
  fw::test::ReportLog report;
  std::shared_ptr<KdeConnection> connection;
  std::unique_ptr<KeyInjector> keys;
  std::unique_ptr<Pointer> pointer;

  void SetUp() override;
  void down(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags); }
  void up(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags | KEYEVENTF_KEYUP); }
  // Every event wev was sent up to now: a marker key struck through the
  // adapter's own connection, which keeps the order, ends what there is.
  Events seen();
};

// wev's line for an evdev key code, as wev shows it.
std::string pressed(unsigned evdevKey);
std::string released(unsigned evdevKey);

}  // namespace fw::kde::test
