// The device as the kernel is asked for it, and the choice of uinput.
#include <linux/input-event-codes.h>
#include <stdlib.h>

#include <set>

#include "UinputFixture.h"
#include "linux/evdev/VirtualKeyEvdev.h"
#include "linux/input/InputBackends.h"
#include "linux/uinput/UinputDevice.h"
#include "linux/x11/X11Connection.h"

namespace fw::uinput::test {
namespace {

std::string bit(const char* request, unsigned value) {
  return std::string("ioctl ") + request + " " + std::to_string(value);
}

using UinputDeviceTest = UinputFixture;

TEST_F(UinputDeviceTest, MadeWithEveryKeyOfTheTableButtonsAndRelativeAxesButNoRepeat) {
  auto device = UinputDevice::open();
  EXPECT_EQ(device->whyMissing(), "");
  std::set<unsigned> keys;
  for (unsigned vk = 0; vk < 256; ++vk)
    for (const bool extended : {false, true})
      if (const unsigned key = evdev::evdevKeyFor(static_cast<std::uint8_t>(vk), extended)) keys.insert(key);
  Lines expected{"open O_WRONLY|O_NONBLOCK|O_CLOEXEC", bit("UI_SET_EVBIT", EV_KEY), bit("UI_SET_EVBIT", EV_REL),
                 bit("UI_SET_EVBIT", EV_SYN)};
  for (const unsigned key : keys) expected.push_back(bit("UI_SET_KEYBIT", key));
  for (const unsigned button : {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE}) expected.push_back(bit("UI_SET_KEYBIT", button));
  for (const unsigned axis : {REL_X, REL_Y, REL_WHEEL}) expected.push_back(bit("UI_SET_RELBIT", axis));
  expected.push_back("ioctl UI_DEV_SETUP name=\"Fernwink virtual input\" bus=6 vendor=0 product=0 version=1 ff=0");
  expected.push_back("ioctl UI_DEV_CREATE");
  EXPECT_EQ(calls(), expected);
  // The keys that only the extended flag reaches are there too.
  for (const unsigned key : {KEY_KPENTER, KEY_RIGHTCTRL, KEY_RIGHTALT, KEY_A, KEY_LEFTSHIFT, KEY_F24})
    EXPECT_TRUE(keys.count(key)) << key;
  device.reset();
  EXPECT_EQ(callsAfterCreate(), (Lines{"ioctl UI_DEV_DESTROY", "close"}));
}

TEST_F(UinputDeviceTest, ARefusedDeviceSaysWhyAndIsNeitherMadeNorDestroyed) {
  failOpen(true);
  auto device = UinputDevice::open();
  EXPECT_EQ(device->whyMissing(),
            "/dev/uinput l\xE4sst sich nicht \xF6" "ffnen (Zugang: siehe README, uinput) (Systemmeldung: \"Permission denied\")");
  EXPECT_FALSE(device->send({{EV_KEY, KEY_A, 1}}).sent);
  device.reset();
  EXPECT_EQ(calls(), (Lines{"open O_WRONLY|O_NONBLOCK|O_CLOEXEC refused"}));
}

TEST_F(UinputDeviceTest, AutoTakesUinputOnAWaylandWithoutWlrWhereTheDeviceMayBeWritten) {
  setenv("WAYLAND_DISPLAY", "/nonexistent/wayland-7", 1);
  input::Devices devices = input::openDevices({}, nullptr, report);
  unsetenv("WAYLAND_DISPLAY");
  EXPECT_EQ(devices.backend, "uinput");
  EXPECT_EQ(report.lines, (Lines{"using Eingabe: uinput, automatisch gew\xE4hlt",
                                 "using Tastatur: uinput-Ger\xE4t \"Fernwink virtual input\"",
                                 "using Maus: uinput-Ger\xE4t \"Fernwink virtual input\""}));
  devices.keys->keybd_event(0x41, 0, 0);
  devices.keys->keybd_event(0x41, 0, KEYEVENTF_KEYUP);
  Lines expected = stroke({key(KEY_A, true)});
  const Lines up = stroke({key(KEY_A, false)});
  expected.insert(expected.end(), up.begin(), up.end());
  EXPECT_EQ(callsAfterCreate(), expected);
}

struct AutoCase {
  const char* wayland;  // WAYLAND_DISPLAY, null for none
  bool writable;        // whether /dev/uinput may be written
  std::string_view backend;
};

// Outside Wayland XTest reaches every window, and uinput is not needed.
TEST_F(UinputDeviceTest, AutoTakesUinputOnlyOnAWaylandWithoutWlrAndOnlyWhereTheDeviceMayBeWritten) {
  const AutoCase cases[] = {{nullptr, true, "x11"},
                            {"/nonexistent/wayland-7", true, "uinput"},
                            {"/nonexistent/wayland-7", false, "x11"}};
  unsetenv("DISPLAY");
  for (const auto& c : cases) {
    if (c.wayland)
      setenv("WAYLAND_DISPLAY", c.wayland, 1);
    else
      unsetenv("WAYLAND_DISPLAY");
    failOpen(!c.writable);
    fw::test::ReportLog reports;
    input::Devices devices = input::openDevices({}, x11::X11Connection::open(reports), reports);
    EXPECT_EQ(devices.backend, c.backend) << (c.wayland ? c.wayland : "no Wayland") << " " << c.writable;
  }
  unsetenv("WAYLAND_DISPLAY");
}

TEST_F(UinputDeviceTest, NamedUinputIsTakenAndOneDeviceServesKeysAndPointer) {
  input::Devices devices = input::openDevices({"uinput", "FERNWINK_INPUT"}, nullptr, report);
  EXPECT_EQ(devices.backend, "uinput");
  EXPECT_EQ(report.lines.front(), "using Eingabe: uinput, verlangt durch FERNWINK_INPUT");
  const Lines all = calls();
  EXPECT_EQ(std::count(all.begin(), all.end(), "ioctl UI_DEV_CREATE"), 1);
}

}  // namespace
}  // namespace fw::uinput::test
