// fernwink-bluez-probe NAME: opens the phone NAME through the BlueZ port,
// switches its key reporting on and prints what the port hears, one line
// each ("opened", "received <escaped bytes>", "lost <reason>", "refused
// <reason>"), until the link is lost. The tests run it as another user.
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <string>

#include "linux/bluez/BluezSerialPort.h"
#include "platform/ServiceReporter.h"
#include "text/QuotedText.h"

namespace {

struct PrintingReporter : fw::ServiceReporter {
  void unavailable(std::string_view service, std::string_view reason) override { print("unavailable", service, reason); }
  void failed(std::string_view service, std::string_view reason) override { print("failed", service, reason); }
  void using_(std::string_view, std::string_view) override {}
  static void print(const char* kind, std::string_view service, std::string_view reason) {
    std::printf("%s %.*s: %.*s\n", kind, static_cast<int>(service.size()), service.data(),
                static_cast<int>(reason.size()), reason.data());
    std::fflush(stdout);
  }
};

void say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 2) return 2;
  PrintingReporter reporter;
  fw::bluez::BluezSerialPort port(reporter);
  port.onReceived = [](const std::string& chunk) { say("received " + fw::escapeBytes(chunk)); };
  port.onLost = [](const std::string& reason) {
    say("lost " + reason);
    QCoreApplication::exit(0);
  };
  port.openAsync(argv[1], [&port](bool opened, const std::string& reason) {
    if (!opened) {
      say("refused " + reason);
      return QCoreApplication::exit(1);
    }
    say("opened");
    port.write("AT+CMER=3,2,0,0,0\r");
  });
  QTimer::singleShot(20000, [] { QCoreApplication::exit(3); });
  return QCoreApplication::exec();
}
