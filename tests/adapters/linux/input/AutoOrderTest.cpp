// auto's order over what a session offers, each probe asked only while
// nothing before it was found.
#include <gtest/gtest.h>

#include <string>

#include "linux/input/InputBackends.h"

namespace fw::input {
namespace {

struct OrderCase {
  std::string offered;  // the probes that find their service
  Backend chosen;
  std::string asked;  // the probes asked, in order
};

const OrderCase kCases[] = {
    {"", Backend::X11, "w"},
    {"w", Backend::X11, "wlkgpu"},
    {"wlkgpu", Backend::Wlr, "wl"},
    {"wkgpu", Backend::Kde, "wlk"},
    {"wgpu", Backend::Gnome, "wlkg"},
    {"wpu", Backend::Portal, "wlkgp"},
    {"wp", Backend::Portal, "wlkgp"},
    {"wu", Backend::Uinput, "wlkgpu"},
    {"lkgpu", Backend::X11, "w"},
};

TEST(AutoOrderTest, TakesTheFirstOfferInOrderAndAsksNoFurther) {
  for (const auto& c : kCases) {
    std::string asked;
    auto probe = [&](char name) {
      return [&, name] {
        asked += name;
        return c.offered.find(name) != std::string::npos;
      };
    };
    const Offers offers{probe('w'), probe('l'), probe('k'), probe('g'), probe('p'), probe('u')};
    EXPECT_EQ(choose(offers), c.chosen) << "offered: " << c.offered;
    EXPECT_EQ(asked, c.asked) << "offered: " << c.offered;
  }
}

}  // namespace
}  // namespace fw::input
