#include "qt/QtSerialPort.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "EventLoop.h"
#include "PseudoTerminal.h"  // the simulated phone's

namespace fw::qt {
namespace {

using test::spin;
using test::spinUntil;

std::string concat(const std::vector<std::string>& parts) {
  std::string all;
  for (const auto& p : parts) all += p;
  return all;
}

struct SerialFixture : ::testing::Test {
  phonesim::PseudoTerminal phone;
  QtSerialPort port;
  std::vector<std::string> chunks;
  // Chunks and losses in the order the core would see them.
  std::vector<std::string> events;

  void SetUp() override {
        port.onReceived = [this](const std::string& chunk) {
      chunks.push_back(chunk);
      events.push_back("rx " + chunk);
    };
    port.onLost = [this](const std::string& reason) { events.push_back("lost " + reason); };
    std::string reason;
    ASSERT_TRUE(port.open(phone.devicePath(), reason)) << reason;
  }

  size_t received() const { return concat(chunks).size(); }
};

TEST_F(SerialFixture, OpensTheDeviceAt115200EightNoneOneWithoutFlowControl) {
  termios t{};
  ASSERT_EQ(tcgetattr(phone.slave(), &t), 0);
  EXPECT_EQ(cfgetospeed(&t), B115200);
  EXPECT_EQ(cfgetispeed(&t), B115200);
  EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(t.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_EQ(t.c_iflag & (IXON | IXOFF | IXANY), 0u);
  EXPECT_TRUE(port.isOpen());
}

TEST_F(SerialFixture, WrittenBytesArriveAtThePhone) {
  port.write("AT+CMER=3,1,0,0,0\r");
  std::string got;
  EXPECT_TRUE(spinUntil([&] {
    got += phone.readAvailable();
    return got.size() >= 18;
  }));
  EXPECT_EQ(got, "AT+CMER=3,1,0,0,0\r");
}

TEST_F(SerialFixture, CompleteLinesArriveWholeAndInOrder) {
  const std::vector<std::string> sent = {"\r\n+CKEV: 5,1\r\n", "\r\n+CKEV: 5,0\r\n", "AT+CMER=3,1,0,0,0\r",
                                         "\r\nOK\r\n"};
  for (const auto& s : sent) {
    EXPECT_TRUE(phone.send(s));
    spin(20);
  }
  EXPECT_TRUE(spinUntil([&] { return received() >= concat(sent).size(); }));
  EXPECT_EQ(chunks, sent);
}

// A line the OS hands over in pieces reaches the core as one chunk, unless
// its rest is later than the hold-back.
struct HoldBackCase {
  const char* name;
  std::vector<std::string> parts;
  int gapMs;
  std::vector<std::string> expected;
};

TEST_F(SerialFixture, AnUnfinishedLineWaitsForItsRest) {
  const int late = QtSerialPort::kLineTailWaitMs * 5;
  const std::vector<HoldBackCase> cases = {
      {"cut before the comma", {"+CKEV: 5", ",0\r\n"}, 5, {"+CKEV: 5,0\r\n"}},
      {"cut after the comma", {"+CKEV: 5,", "0\r\n"}, 5, {"+CKEV: 5,0\r\n"}},
      {"cut in three", {"+CK", "EV: 1", "2,1\r\n"}, 3, {"+CKEV: 12,1\r\n"}},
      {"complete line goes ahead", {"+CKEV: 5,1\r\n+CKEV: 5", ",0\r\n"}, 5, {"+CKEV: 5,1\r\n", "+CKEV: 5,0\r\n"}},
      {"rest too late", {"+CKEV: 5", ",0\r\n"}, late, {"+CKEV: 5", ",0\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    chunks.clear();
    for (size_t i = 0; i < c.parts.size(); ++i) {
      if (i > 0) spin(c.gapMs);
      EXPECT_TRUE(phone.send(c.parts[i]));
    }
    EXPECT_TRUE(spinUntil([&] { return received() >= concat(c.parts).size(); }));
    spin(QtSerialPort::kLineTailWaitMs * 2);
    EXPECT_EQ(chunks, c.expected);
  }
}

TEST_F(SerialFixture, AnUnfinishedLineAloneIsDeliveredAfterTheHoldBack) {
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(phone.send("OK"));
  ASSERT_TRUE(spinUntil([&] { return !chunks.empty(); }));
  const qint64 waited = clock.elapsed();
  EXPECT_EQ(chunks, std::vector<std::string>{"OK"});
  EXPECT_GE(waited, QtSerialPort::kLineTailWaitMs - 2);
  EXPECT_LT(waited, 1000);
}

// A handler that opens a modal box runs a nested event loop; what arrives
// meanwhile, and the end of the hold-back of the line it cut, must wait
// until the handler has returned.
TEST_F(SerialFixture, DataArrivingDuringANestedLoopWaitsForTheHandler) {
  int depth = 0;
  int deepest = 0;
  size_t seenInsideBox = 0;
  port.onReceived = [&](const std::string& chunk) {
    ++depth;
    deepest = std::max(deepest, depth);
    chunks.push_back(chunk);
    if (chunks.size() == 1) {
      QTimer::singleShot(10, [&] { EXPECT_TRUE(phone.send(",0\r\n")); });
      QTimer::singleShot(50, [&] { EXPECT_TRUE(phone.send("+CKEV: 6,1\r\n")); });
      QEventLoop box;
      QTimer::singleShot(100, &box, &QEventLoop::quit);
      box.exec();
      seenInsideBox = chunks.size();
    }
    --depth;
  };
  EXPECT_TRUE(phone.send("+CKEV: 5,1\r\n+CKEV: 5"));
  EXPECT_TRUE(spinUntil([&] { return chunks.size() >= 3; }));
  spin(QtSerialPort::kLineTailWaitMs * 2);
  EXPECT_EQ(deepest, 1);
  EXPECT_EQ(seenInsideBox, 1u);
  EXPECT_EQ(chunks, (std::vector<std::string>{"+CKEV: 5,1\r\n", "+CKEV: 5,0\r\n", "+CKEV: 6,1\r\n"}));
}

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

TEST_F(SerialFixture, AHangUpClosesThePortAndIsToldOnceAfterTheDataBeforeIt) {
  EXPECT_TRUE(phone.send("+CKEV: 5"));
  spin(5);
  const double cpuBefore = cpuSeconds();
  phone.closeMaster();
  spin(500);
  const double cpuUsed = cpuSeconds() - cpuBefore;
  EXPECT_FALSE(port.isOpen());
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "rx +CKEV: 5");
  EXPECT_EQ(events[1].rfind("lost " + phone.devicePath() + ": ", 0), 0u) << events[1];
  // A port left open after a hang-up reports its error in a busy loop.
  EXPECT_LT(cpuUsed, 0.25);
}

TEST_F(SerialFixture, WritingToAClosedPortDoesNothing) {
  port.close();
  EXPECT_FALSE(port.isOpen());
  port.write("AT+CMER=0,0,0,0,0\r");
  spin(20);
  EXPECT_EQ(phone.readAvailable(), "");
  phone.closeMaster();
  spin(50);
  EXPECT_TRUE(events.empty());
}

TEST_F(SerialFixture, ReopensAfterAClose) {
  port.close();
  std::string reason;
  ASSERT_TRUE(port.open(phone.devicePath(), reason)) << reason;
  EXPECT_TRUE(phone.send("OK\r\n"));
  EXPECT_TRUE(spinUntil([&] { return received() >= 4; }));
  EXPECT_EQ(chunks, std::vector<std::string>{"OK\r\n"});
}

TEST(QtSerialPortOpen, FailsForMissingOrUnselectedDevicesWithTheReason) {
  const struct {
    std::string name;
    std::string reason;
  } cases[] = {
      {"", "no port selected"},
      {"/dev/fernwink-no-such-device", "No such file or directory"},
      {"fernwink-no-such-port", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QtSerialPort port;
    std::string reason;
    EXPECT_FALSE(port.open(c.name, reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_FALSE(port.isOpen());
    port.write("AT\r");
  }
}

// What an open of `path` gives a user who is not root (the tests run as
// root, whom no file mode stops): "opened", or the reason it was refused.
std::string openedAsNobody(const std::string& path) {
  constexpr uid_t kNobody = 65534;
  int pipe[2];
  if (::pipe(pipe) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    std::string said = "cannot become nobody";
    if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
      QtSerialPort port;
      std::string reason;
      said = port.open(path, reason) ? "opened" : reason;
    }
    const ssize_t written = ::write(pipe[1], said.data(), said.size());
    ::_exit(written == static_cast<ssize_t>(said.size()) ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string heard;
  char buffer[256];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) heard.append(buffer, static_cast<size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "the child failed: " + heard;
  return heard;
}

TEST(QtSerialPortOpen, ADeviceTheUserMayNotOpenGivesPermissionDenied) {
  const struct {
    mode_t mode;
    std::string outcome;
  } cases[] = {{0666, "opened"}, {0000, "Permission denied"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    phonesim::PseudoTerminal phone;
    ASSERT_EQ(::fchmod(phone.slave(), c.mode), 0);
    EXPECT_EQ(openedAsNobody(phone.devicePath()), c.outcome);
  }
}

// The device's lock file (in /var/lock) keeps a second opener out, even in
// the same program.
TEST(QtSerialPortOpen, ADeviceLockedByAnotherOpenerIsBusy) {
  phonesim::PseudoTerminal phone;
  QtSerialPort first;
  QtSerialPort second;
  std::string reason;
  ASSERT_TRUE(first.open(phone.devicePath(), reason)) << reason;
  EXPECT_FALSE(second.open(phone.devicePath(), reason));
  EXPECT_EQ(reason, "Device or resource busy (locked by another program)");
  EXPECT_FALSE(second.isOpen());
  EXPECT_TRUE(first.isOpen());
  first.close();
  EXPECT_TRUE(second.open(phone.devicePath(), reason)) << reason;
}

TEST(QtSerialPortOpen, ABareNameOpensTheDeviceUnderDev) {
  phonesim::PseudoTerminal phone;
    ASSERT_EQ(phone.devicePath().rfind("/dev/", 0), 0u);
  QtSerialPort port;
  std::string reason;
  ASSERT_TRUE(port.open(phone.devicePath().substr(5), reason)) << reason;
  port.write("AT\r");
  std::string got;
  EXPECT_TRUE(spinUntil([&] {
    got += phone.readAvailable();
    return got.size() >= 3;
  }));
  EXPECT_EQ(got, "AT\r");
}

struct DeviceFolder : ::testing::Test {
  std::filesystem::path dir = std::filesystem::temp_directory_path() /
                              ("fernwink-devices-" + std::to_string(::getpid()));
  phonesim::PseudoTerminal tty;
  void SetUp() override {
        std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string linkToTty(const std::string& name) {
    std::filesystem::create_symlink(tty.devicePath(), dir / name);
    return (dir / name).string();
  }
};

TEST_F(DeviceFolder, DeviceExistsOnlyForCharacterDevices) {
  std::ofstream(dir / "plain") << "x";
  const struct {
    std::string path;
    bool exists;
  } cases[] = {
      {tty.devicePath(), true},           {linkToTty("rfcomm0"), true},     {(dir / "plain").string(), false},
      {dir.string(), false},             {(dir / "missing").string(), false}, {"", false},
  };
  QtSerialPort port(dir.string());
  for (const auto& c : cases) EXPECT_EQ(port.deviceExists(c.path), c.exists) << c.path;
}

TEST_F(DeviceFolder, ListsBluetoothDevicesByPathInNaturalOrder) {
  const std::string rfcomm10 = linkToTty("rfcomm10");
  const std::string rfcomm2 = linkToTty("rfcomm2");
  linkToTty("ttyFernwink");
  std::ofstream(dir / "rfcomm3") << "not a device";
  QtSerialPort port(dir.string());
  const auto ports = port.availablePorts();
  std::vector<std::string> bluetooth;
  for (const auto& p : ports)
    if (p.rfind(dir.string(), 0) == 0) bluetooth.push_back(p);
  EXPECT_EQ(bluetooth, (std::vector<std::string>{rfcomm2, rfcomm10}));
  for (const auto& p : ports) {
    EXPECT_EQ(p.front(), '/') << p;
    EXPECT_EQ(std::count(ports.begin(), ports.end(), p), 1) << p;
  }
}

}  // namespace
}  // namespace fw::qt
