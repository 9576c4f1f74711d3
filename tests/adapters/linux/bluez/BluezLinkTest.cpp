// The link through Profile1: the socket BlueZ hands over carries both
// ways, each way of losing it is told once, and a close lets go of all.
#include "BluezPortFixture.h"
#include "OneLanguage.h"

namespace fw::test {
namespace {

struct LinkFixture : BluezPortFixture {
  void SetUp() override {
    BluezPortFixture::SetUp();
    ASSERT_TRUE(bluez.addPhone(kPhone, QStringLiteral("Nokia 6230i")));
    makePort();
  }
  bool phoneGets(const QByteArray& text) {
    QByteArray got;
    return pollUntil([&] { return (got += bluez.phoneReceived(kPhone)).contains(text); });
  }
  bool lostOnce() {
    return spinUntil([&] { return !lost.empty(); }, 5000) && (spin(100), lost.size() == 1);
  }
};

TEST_F(LinkFixture, OpensThroughARegisteredClientProfileAndCarriesBothWays) {
  const OpenResult result = open();
  ASSERT_TRUE(result.opened) << result.reason;
  EXPECT_TRUE(port->isOpen());
  const QStringList profiles = bluez.profiles();
  ASSERT_EQ(profiles.size(), 1);
  EXPECT_TRUE(profiles[0].endsWith(kSerialPortUuid + QStringLiteral(" client"))) << profiles[0].toStdString();
  port->write("AT+CMER=3,2,0,0,0\r");
  EXPECT_TRUE(phoneGets("AT+CMER=3,2,0,0,0\r"));
  ASSERT_TRUE(bluez.ok(QStringLiteral("PhoneSend"), {kPhone, QByteArray("\r\nOK\r\n+CKEV: 5,1\r\n")}));
  EXPECT_TRUE(receivedHas("+CKEV: 5,1\r\n"));
  EXPECT_TRUE(lost.empty());
}

TEST_F(LinkFixture, APhoneWithOnlyDialUpNetworkingIsReachedOnThatService) {
  const QString other = QStringLiteral("00:1A:7D:00:00:02");
  ASSERT_TRUE(bluez.addPhone(other, QStringLiteral("DUN phone"), {kDialUpUuid}));
  ASSERT_TRUE(spinUntil([&] { return port->deviceExists("bluetooth:" + other.toStdString()); }, 5000));
  const OpenResult result = open("bluetooth:" + other.toStdString());
  ASSERT_TRUE(result.opened) << result.reason;
  ASSERT_EQ(bluez.profiles().size(), 1);
  EXPECT_TRUE(bluez.profiles()[0].contains(kDialUpUuid));
}

TEST_F(LinkFixture, AnOpenAskedForBeforeTheListHasComeWaitsForIt) {
  // The port is made and opened in one go, as at the program's start.
  std::optional<OpenResult> result;
  port->openAsync(kPhoneName, [&](bool opened, const std::string& reason) { result = OpenResult{opened, reason}; });
  EXPECT_FALSE(result.has_value());
  ASSERT_TRUE(spinUntil([&] { return result.has_value(); }, 10000));
  EXPECT_TRUE(result->opened) << result->reason;
}

// Each way the link goes: the core hears of it once, after what came before.
struct Loss {
  const char* name;
  const char* method;  // of the fake
  const char* reasonHas;
};

class LossTest : public LinkFixture, public ::testing::WithParamInterface<Loss> {};

TEST_P(LossTest, IsToldOnceAfterTheDataBeforeIt) {
  ASSERT_TRUE(open().opened);
  port->write("AT\r");  // left unread by the phone: a reset finds it there
  spin(100);
  ASSERT_TRUE(bluez.ok(QStringLiteral("PhoneSend"), {kPhone, QByteArray("+CKEV: 1,1\r\n")}));
  ASSERT_TRUE(receivedHas("+CKEV: 1,1\r\n"));
  ASSERT_TRUE(bluez.ok(QString::fromLatin1(GetParam().method), {kPhone}));
  ASSERT_TRUE(lostOnce()) << lost.size();
  EXPECT_NE(lost[0].find(GetParam().reasonHas), std::string::npos) << lost[0];
  EXPECT_NE(lost[0].find(kPhoneName), std::string::npos) << lost[0];
  EXPECT_EQ(one_language::englishWordsIn(lost[0]), std::vector<std::string>{}) << lost[0];
  EXPECT_FALSE(port->isOpen());
  EXPECT_TRUE(pollUntil([&] { return bluez.profiles().isEmpty(); })) << "the profile stays registered";
}

INSTANTIATE_TEST_SUITE_P(Ways, LossTest,
                         ::testing::Values(Loss{"Eof", "DropLink", "das Telefon hat die Verbindung beendet"},
                                           Loss{"Reset", "ResetLink",
                                                "Lesefehler (Systemmeldung: \"Connection reset by peer\")"},
                                           Loss{"Removed", "RemovePhone", "das Telefon "},
                                           Loss{"BluezTakesItBack", "RequestDisconnection", "BlueZ verlangt die Trennung"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(LinkFixture, AfterALossTheSamePhoneOpensAgain) {
  ASSERT_TRUE(open().opened);
  ASSERT_TRUE(bluez.ok(QStringLiteral("DropLink"), {kPhone}));
  ASSERT_TRUE(lostOnce());
  const OpenResult again = open();
  ASSERT_TRUE(again.opened) << again.reason;
  port->write("AT\r");
  EXPECT_TRUE(phoneGets("AT\r"));
  EXPECT_EQ(bluez.profiles().size(), 1);
}

TEST_F(LinkFixture, CloseLeavesNoProfileAndThePhoneSeesTheEnd) {
  ASSERT_TRUE(open().opened);
  port->close();
  EXPECT_FALSE(port->isOpen());
  EXPECT_TRUE(pollUntil([&] { return bluez.profiles().isEmpty(); })) << bluez.profiles().join(',').toStdString();
  // The fake's DisconnectProfile ends its side; before that the phone
  // must have seen the program's end. Either way, no link is left.
  const QDBusMessage end = bluez.control(QStringLiteral("PhoneSeesEnd"), {kPhone});
  EXPECT_TRUE(end.type() == QDBusMessage::ErrorMessage || end.arguments().value(0).toBool());
  spin(200);
  EXPECT_TRUE(lost.empty()) << "a close of our own is no loss";
}

TEST_F(LinkFixture, CloseDuringTheOpenAbandonsItAndLeavesNoProfile) {
  bool answered = false;
  port->openAsync(kPhoneName, [&](bool, const std::string&) { answered = true; });
  port->close();
  spin(500);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(pollUntil([&] { return bluez.profiles().isEmpty(); })) << bluez.profiles().join(',').toStdString();
}

}  // namespace
}  // namespace fw::test
