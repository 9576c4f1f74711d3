// Each way an open fails gets its own message saying what to do.
#include "BluezPortFixture.h"
#include "text/DisplayText.h"

namespace fw::test {
namespace {

struct Refusal {
  const char* name;
  // Sets the fake up for it; the phone kPhone is paired with a serial service.
  std::function<bool(FakeBluez&)> arrange;
  const char* messageHas;  // in the message as shown (UTF-8)
};

class ErrorTest : public BluezPortFixture, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ErrorTest, GivesItsOwnMessageAndLeavesNoProfile) {
  ASSERT_TRUE(bluez.addPhone(kPhone, QStringLiteral("Nokia 6230i")));
  ASSERT_TRUE(GetParam().arrange(bluez));
  makePort();
  ASSERT_TRUE(spinUntil([&] { return port->deviceExists(kPhoneName) || GetParam().name == std::string("NotPaired"); },
                        5000));
  const OpenResult result = open();
  EXPECT_FALSE(result.opened);
  const std::string shown = displayText(result.reason);
  EXPECT_NE(shown.find(GetParam().messageHas), std::string::npos) << shown;
  EXPECT_FALSE(port->isOpen());
  const QStringList left = bluez.profiles().filter(QStringLiteral("/org/fernwink/"));
  EXPECT_TRUE(pollUntil([&] { return bluez.profiles().filter(QStringLiteral("/org/fernwink/")).isEmpty(); }))
      << left.join(',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ErrorTest,
    ::testing::Values(
        Refusal{"PageTimeout",
                [](FakeBluez& b) {
                  return b.ok(QStringLiteral("SetConnectError"),
                              {kPhone, QStringLiteral("org.bluez.Error.Failed"), QStringLiteral("br-connection-page-timeout")});
                },
                "Schalten Sie es ein und bringen Sie es in die Nähe"},
        Refusal{"NoSerialService",
                [](FakeBluez& b) {
                  return b.ok(QStringLiteral("SetConnectError"),
                              {kPhone, QStringLiteral("org.bluez.Error.NotAvailable"),
                               QStringLiteral("br-connection-profile-unavailable")});
                },
                "bietet keinen seriellen Anschluss"},
        Refusal{"ProfileHeldByAnotherProgram",
                [](FakeBluez& b) { return b.ok(QStringLiteral("HoldProfile"), {kSerialPortUuid}); },
                "Ein anderes Programm belegt"},
        Refusal{"AdapterPoweredOff",
                [](FakeBluez& b) { return b.ok(QStringLiteral("SetPowered"), {QStringLiteral("hci0"), false}); },
                "Bluetooth ist ausgeschaltet"},
        Refusal{"NotReady",
                [](FakeBluez& b) {
                  return b.ok(QStringLiteral("SetConnectError"),
                              {kPhone, QStringLiteral("org.bluez.Error.NotReady"), QStringLiteral("Resource Not Ready")});
                },
                "Bluetooth ist ausgeschaltet"},
        Refusal{"NotPaired", [](FakeBluez& b) { return b.ok(QStringLiteral("SetPaired"), {kPhone, false}); },
                "nicht mehr gekoppelt. Koppeln Sie es"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(BluezErrorNoService, WithoutBluezAnOpenSaysThatBluetoothdIsNotRunning) {
  FakeBluez bus(false);
  ASSERT_TRUE(bus.ready()) << bus.error().toStdString();
  RecordingReporter reporter;
  bluez::BluezSerialPort port(reporter);
  std::optional<OpenResult> result;
  port.openAsync(kPhoneName, [&](bool opened, const std::string& reason) { result = OpenResult{opened, reason}; });
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }, 5000));
  EXPECT_FALSE(result->opened);
  EXPECT_NE(displayText(result->reason).find("Der Bluetooth-Dienst läuft nicht (bluetoothd)"), std::string::npos)
      << displayText(result->reason);
}

}  // namespace
}  // namespace fw::test
