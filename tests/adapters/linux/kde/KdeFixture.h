#pragma once
// A test on its own KWin, with the kde adapters on a connection of their own.
#include <memory>

#include "CompositorInput.h"
#include "KwinServer.h"
#include "linux/kde/KdeConnection.h"

namespace fw::kde::test {

using fw::test::Events;
using fw::test::pressed;
using fw::test::released;

struct KdeFixture : fw::test::CompositorInput {
  KwinServer kwin;
  std::shared_ptr<KdeConnection> connection;

  void SetUp() override;
  Events usingLines() const override { return {"using Tastatur: org_kde_kwin_fake_input auf " + kwin.socket()}; }
  std::string repeatInfo() const override { return "repeat_info: rate: 25 keys/sec; delay: 660 ms"; }
  void remakeKeys() override;
  void stopCompositor() override { kwin.stop(); }
  std::string lostLine() const override;
  fw::test::Point pointerOnWindow(fw::test::Point& tracked) override;
};

}  // namespace fw::kde::test
