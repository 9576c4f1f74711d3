// The desktop program with a phone paired through BlueZ: the simulated
// phone behind the fake BlueZ, the program's config naming the phone by
// its address. Its keys reach the X server; a drop lets go of a held key;
// a phone out of reach is told as such, and when it is back a try links.
#include <X11/keysym.h>

#include "DesktopRun.h"
#include "FakeBluez.h"

namespace fw::e2e {
namespace {

using Lines = std::vector<std::string>;

const QString kPhone = QStringLiteral("00:1A:7D:DA:71:13");
const std::string kPhoneName = "bluetooth:00:1A:7D:DA:71:13";

struct BluetoothRun : DesktopRun {
  test::FakeBluez bluez;

  void SetUp() override {
    ASSERT_TRUE(bluez.ready()) << bluez.error().toStdString();
    DesktopRun::SetUp();
    if (HasFatalFailure()) return;
    std::string config = readFile(folder + "/config.ini");
    config.replace(config.find(phonePath()), phonePath().size(), kPhoneName);
    writeText(folder + "/config.ini", config);
    ASSERT_TRUE(bluez.addPhone(kPhone, QStringLiteral("Fernwink Test Phone")));
    const std::string socket = folder + "/phone.sock";
    phone = std::make_unique<phonesim::test::PhoneSim>(std::vector<std::string>{"--verbose", "--socket", socket});
    ASSERT_EQ(phone->socket(), socket) << phone->err();
    ASSERT_TRUE(bluez.ok(QStringLiteral("SetPhoneSocket"), {QString::fromStdString(socket)}));
  }
};

TEST_F(BluetoothRun, KeysArriveAHeldKeyIsLetGoAtTheDropAndThePhoneBackLinksAgain) {
  ASSERT_TRUE(startLinked());
  const unsigned shift = keycodeOf(XK_Shift_L), a = keycodeOf(XK_a);
  phoneKeys("press 1\n", 1);
  ASSERT_EQ(observer.take(3), (Lines{press(shift), press(a), release(shift)}));

  // The phone goes out of reach with the key held.
  ASSERT_TRUE(bluez.ok(QStringLiteral("SetConnectError"), {kPhone, QStringLiteral("org.bluez.Error.Failed"),
                                                           QStringLiteral("br-connection-page-timeout")}));
  ASSERT_TRUE(bluez.ok(QStringLiteral("DropLink"), {kPhone}));
  ASSERT_TRUE(waitForLog("Verbindung verloren"));
  EXPECT_EQ(observer.take(1), (Lines{release(a)}));
  ASSERT_TRUE(waitForLog("Verbindungsversuch 1 mit " + kPhoneName));
  EXPECT_TRUE(waitForLog("Schalten Sie es ein")) << "the try says why the phone is not reached";

  // Back in reach: a later try links, and its keys arrive again.
  ASSERT_TRUE(bluez.ok(QStringLiteral("SetConnectError"), {kPhone, QString(), QString()}));
  ASSERT_TRUE(waitForLog(kLinked, 2, 20000));
  phoneKeys("tap 1\n", 2);
  EXPECT_EQ(observer.take(4), (Lines{press(shift), press(a), release(shift), release(a)}));
}

TEST_F(BluetoothRun, APhoneNoLongerPairedIsLoggedAsMissingAndNotOpened) {
  ASSERT_TRUE(bluez.ok(QStringLiteral("SetPaired"), {kPhone, false}));
  startOnX();
  ASSERT_GT(program, 0);
  EXPECT_TRUE(waitForLog(kPhoneName));
  EXPECT_FALSE(waitForLog(kLinked, 1, 3000));
  EXPECT_TRUE(bluez.profiles().isEmpty()) << "no open was tried through BlueZ";
}

}  // namespace
}  // namespace fw::e2e
