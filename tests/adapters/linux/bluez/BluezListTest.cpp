// The phones listed: paired, with a serial service, named by their address
// and shown by their alias, followed while the program runs.
#include "BluezPortFixture.h"

namespace fw::test {
namespace {

using Names = std::vector<std::string>;

struct ListFixture : BluezPortFixture {
  Names listed() { return port->availablePorts(); }
  bool listBecomes(const Names& names) {
    return spinUntil([&] { return listed() == names; }, 5000);
  }
};

TEST_F(ListFixture, OnlyPairedPhonesWithASerialServiceAreListedByAddressAndShownByAlias) {
  ASSERT_TRUE(bluez.addPhone(kPhone, QStringLiteral("Nokia 6230i")));
  ASSERT_TRUE(bluez.addPhone(QStringLiteral("00:1A:7D:00:00:02"), QStringLiteral("Dial-up only"), {kDialUpUuid}));
  ASSERT_TRUE(bluez.addPhone(QStringLiteral("00:1A:7D:00:00:03"), QStringLiteral("Headset"),
                             {QStringLiteral("0000111e-0000-1000-8000-00805f9b34fb")}));
  ASSERT_TRUE(bluez.addPhone(QStringLiteral("00:1A:7D:00:00:04"), QStringLiteral("Not paired"), {kSerialPortUuid}, false));
  makePort();
  ASSERT_TRUE(listBecomes({"bluetooth:00:1A:7D:00:00:02", kPhoneName}));
  EXPECT_EQ(port->displayName(kPhoneName), "Nokia 6230i (Bluetooth)");
  EXPECT_EQ(port->displayName("bluetooth:00:1A:7D:00:00:02"), "Dial-up only (Bluetooth)");
  EXPECT_TRUE(port->deviceExists(kPhoneName));
  EXPECT_TRUE(port->deviceExists("bluetooth:00:1a:7d:da:71:13")) << "a name typed in lower case";
  EXPECT_FALSE(port->deviceExists("bluetooth:00:1A:7D:00:00:04")) << "not paired";
  EXPECT_FALSE(port->deviceExists("bluetooth:00:1A:7D:00:00:03")) << "no serial service";
  EXPECT_FALSE(port->deviceExists("/dev/rfcomm0"));
  EXPECT_EQ(port->displayName("bluetooth:00:1A:7D:00:00:03"), "bluetooth:00:1A:7D:00:00:03");
  EXPECT_EQ(reporter.count("unavailable") + reporter.count("failed"), 0u);
}

TEST_F(ListFixture, PhonesAddedPairedUnpairedAndRemovedWhileRunningChangeTheList) {
  makePort();
  ASSERT_TRUE(listBecomes({}));
  ASSERT_TRUE(bluez.addPhone(kPhone, QStringLiteral("Nokia 6230i"), {kSerialPortUuid}, false));
  spin(200);
  EXPECT_EQ(changes, 0) << "an unpaired phone is not listed";
  ASSERT_TRUE(bluez.ok(QStringLiteral("SetPaired"), {kPhone, true}));
  ASSERT_TRUE(listBecomes({kPhoneName}));
  EXPECT_EQ(changes, 1);
  ASSERT_TRUE(bluez.addPhone(QStringLiteral("00:1A:7D:00:00:02"), QStringLiteral("Second")));
  ASSERT_TRUE(listBecomes({"bluetooth:00:1A:7D:00:00:02", kPhoneName}));
  EXPECT_EQ(changes, 2);
  ASSERT_TRUE(bluez.ok(QStringLiteral("RemovePhone"), {kPhone}));
  ASSERT_TRUE(listBecomes({"bluetooth:00:1A:7D:00:00:02"}));
  EXPECT_EQ(changes, 3);
  EXPECT_FALSE(port->deviceExists(kPhoneName));
  ASSERT_TRUE(bluez.ok(QStringLiteral("SetPaired"), {QStringLiteral("00:1A:7D:00:00:02"), false}));
  ASSERT_TRUE(listBecomes({}));
  EXPECT_EQ(changes, 4);
}

TEST(BluezMissing, WithoutBluezOnTheBusNoPhonesAreListedAndOneLineIsLogged) {
  FakeBluez bus(false);
  ASSERT_TRUE(bus.ready()) << bus.error().toStdString();
  RecordingReporter reporter;
  bluez::BluezSerialPort port(reporter);
  ASSERT_TRUE(spinUntil([&] { return reporter.count("failed") == 1; }, 5000));
  EXPECT_TRUE(port.availablePorts().empty());
  EXPECT_FALSE(port.deviceExists(kPhoneName));
  EXPECT_EQ(reporter.of("failed")[0].service, "Bluetooth");
  EXPECT_NE(reporter.of("failed")[0].text.find("org.freedesktop.DBus.Error.ServiceUnknown"), std::string::npos)
      << reporter.of("failed")[0].text;
  EXPECT_EQ(reporter.count("unavailable"), 0u) << "no box on a PC without Bluetooth";
  spin(200);
  EXPECT_EQ(reporter.reports.size(), 1u);
}

TEST(BluezMissing, WithoutASystemBusNoPhonesAreListedAndOneLineIsLogged) {
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/fernwink-no-bus");
  RecordingReporter reporter;
  bluez::BluezSerialPort port(reporter);
  EXPECT_TRUE(spinUntil([&] { return reporter.count("failed") == 1; }, 2000));
  EXPECT_TRUE(port.availablePorts().empty());
  qunsetenv("DBUS_SYSTEM_BUS_ADDRESS");
}

}  // namespace
}  // namespace fw::test
