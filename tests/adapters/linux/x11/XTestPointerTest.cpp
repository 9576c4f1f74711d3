// gtest first: Xlib defines None and Bool as macros.
#include "X11Fixture.h"
#include "linux/x11/XTestPointer.h"

#include <X11/Xlib.h>

#include <cstdint>

namespace fw::x11::test {
namespace {

using Lines = std::vector<std::string>;

struct XTestPointerTest : X11Fixture {
  std::unique_ptr<Pointer> pointer;
  void SetUp() override {
    X11Fixture::SetUp();
    if (HasFatalFailure()) return;
    pointer = makeXTestPointer(connection, report);
  }
  // Where the server has the pointer, read through the test's own connection.
  PointerPosition onServer() const {
    syncAdapters();
    Window root = 0, child = 0;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned mask = 0;
    XQueryPointer(client(), DefaultRootWindow(client()), &root, &child, &x, &y, &wx,
                  &wy, &mask);
    return {x, y};
  }
};

struct Move {
  std::int32_t x, y;
  PointerPosition lands;
};

TEST_F(XTestPointerTest, PointerLandsWhereSetWithinTheScreen) {
  const Move moves[] = {{512, 384, {512, 384}}, {0, 0, {0, 0}},          {1023, 767, {1023, 767}},
                        {3, 700, {3, 700}},     {2000, -5, {1023, 0}},   {-40, 5000, {0, 767}},
                        // beyond 16 bits, where a held direction key ends up
                        {40000, 70000, {1023, 767}}, {-40000, 100, {0, 100}},
                        {INT32_MAX, INT32_MIN, {1023, 0}}};
  for (const auto& m : moves) {
    pointer->setPosition(m.x, m.y);
    const PointerPosition there = onServer();
    const PointerPosition read = pointer->position();
    EXPECT_EQ(there.x, m.lands.x) << m.x << "," << m.y;
    EXPECT_EQ(there.y, m.lands.y) << m.x << "," << m.y;
    EXPECT_EQ(read.x, m.lands.x);
    EXPECT_EQ(read.y, m.lands.y);
  }
  EXPECT_EQ(report.lines, Lines{"using Maus: XTest auf " + server.display()});
}

TEST_F(XTestPointerTest, ButtonsGoDownAndUpAsSent) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  pointer->mouse_event(MOUSEEVENTF_LEFTUP);
  pointer->mouse_event(MOUSEEVENTF_RIGHTDOWN);
  pointer->mouse_event(MOUSEEVENTF_RIGHTUP);
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTUP);
  EXPECT_EQ(seen(), (Lines{"ButtonPress 1", "ButtonRelease 1", "ButtonPress 3", "ButtonRelease 3"}));
  EXPECT_EQ(report.of("failed"), Lines{"failed Maus: unbekanntes Mausereignis 18"});
}

TEST_F(XTestPointerTest, ButtonStillDownIsLetGoWhenTheAdapterGoes) {
  pointer->mouse_event(MOUSEEVENTF_LEFTDOWN);
  pointer.reset();
  EXPECT_EQ(seen(), (Lines{"ButtonPress 1", "ButtonRelease 1"}));
}

}  // namespace
}  // namespace fw::x11::test
