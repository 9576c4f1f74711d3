#pragma once
// A test on its own mutter, with the gnome adapters on a remote-desktop
// session of their own.
#include <memory>

#include "CompositorInput.h"
#include "MutterServer.h"
#include "linux/gnome/MutterSession.h"

namespace fw::gnome::test {

using fw::test::Events;
using fw::test::pressed;
using fw::test::released;

struct GnomeFixture : fw::test::CompositorInput {
  fw::test::MutterServer mutter;
  std::shared_ptr<MutterSession> session;

  void SetUp() override;
  void TearDown() override;
  Events usingLines() const override;
  std::string repeatInfo() const override { return "repeat_info: rate: 33 keys/sec; delay: 500 ms"; }
  void remakeKeys() override;
  void stopCompositor() override;
  std::string lostLine() const override;
  void pause(int ms) override;
  fw::test::Point pointerOnWindow(fw::test::Point& tracked) override;
  void move(int x, int y) override;
  fw::test::Point lastMotion() override;
};

}  // namespace fw::gnome::test
