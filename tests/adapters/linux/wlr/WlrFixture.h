#pragma once
// A test on its own sway, with the wlr adapters on a connection of their own.
#include <memory>

#include "CompositorInput.h"
#include "SwayServer.h"
#include "linux/wlr/WaylandConnection.h"

namespace fw::wlr::test {

using fw::test::Events;
using fw::test::pressed;
using fw::test::released;

struct WlrFixture : fw::test::CompositorInput {
  fw::test::SwayServer sway;
  std::shared_ptr<WaylandConnection> connection;

  void SetUp() override;
  Events usingLines() const override;
  std::string repeatInfo() const override { return "repeat_info: rate: 25 keys/sec; delay: 600 ms"; }
  std::vector<fw::test::KeyCase> extraKeys() const override;
  void remakeKeys() override;
  void stopCompositor() override { sway.stop(); }
  std::string lostLine() const override;
};

}  // namespace fw::wlr::test
