#pragma once
// A test on its own mutter, watched by wev in another process, with the
// adapters on a remote-desktop session of their own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MutterServer.h"
#include "ReportLog.h"
#include "WevObserver.h"
#include "linux/gnome/MutterSession.h"
#include "platform/KeyInjector.h"
#include "platform/Pointer.h"

namespace fw::gnome::test {

using Events = std::vector<std::string>;

struct GnomeFixture : ::testing::Test {
  fw::test::MutterServer mutter;
  fw::test::WevObserver wev;
  fw::test::ReportLog report;
  std::shared_ptr<MutterSession> session;
  std::unique_ptr<KeyInjector> keys;
  std::unique_ptr<Pointer> pointer;

  void SetUp() override;
  void TearDown() override;
  void down(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags); }
  void up(std::uint8_t vk, std::uint32_t flags = 0) { keys->keybd_event(vk, 0, flags | KEYEVENTF_KEYUP); }
  // Every event wev was sent up to now: a marker key struck through the
  // same session, whose events mutter handles in order, ends what there is.
  Events seen();
};

// wev's line for an evdev key code, as wev shows it.
std::string pressed(unsigned evdevKey);
std::string released(unsigned evdevKey);

}  // namespace fw::gnome::test
