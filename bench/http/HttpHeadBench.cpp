// Peak memory of the Linux HTTP client against a loopback server that sends
// a head without end (header lines, one line, "100 Continue" answers) as
// fast as it can, or slowly until the time-out:
//   build/bench/http/bench_http_head [timeout-ms]
// Prints, per kind, how the request ended, what the server sent until the
// client closed, and the process's peak RSS (VmHWM) before and after.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/ServiceReporter.h"
#include "qt/QtHttp.h"

namespace {

long peakRssKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

struct LastLine : fw::ServiceReporter {
  std::string text;
  void unavailable(std::string_view, std::string_view reason) override { text = reason; }
  void failed(std::string_view, std::string_view reason) override { text = reason; }
  void using_(std::string_view, std::string_view) override {}
};

struct Kind {
  const char* name;
  std::string first;
  std::function<std::string(long)> piece;
  int pauseMs;
};

// One connection: reads the request, sends `first` and pieces until a send
// fails, which is the client closing.
struct Server {
  int listener = -1;
  int port = 0;
  std::atomic<long long> sent{0};
  std::atomic<bool> closed{false};
  std::thread thread;

  explicit Server(const Kind& kind) {
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
    listen(listener, 1);
    thread = std::thread([this, kind] {
      const int client = accept(listener, nullptr, nullptr);
      char request[4096];
      if (recv(client, request, sizeof request, 0) <= 0) return;
      std::string out = kind.first;
      for (long n = 0;; ++n) {
        out += kind.piece(n);
        const ssize_t done = send(client, out.data(), out.size(), MSG_NOSIGNAL);
        if (done < 0) break;
        sent += done;
        out.clear();
        if (kind.pauseMs) std::this_thread::sleep_for(std::chrono::milliseconds(kind.pauseMs));
      }
      closed = true;
      close(client);
    });
  }
  ~Server() {
    thread.join();
    close(listener);
  }
};

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QCoreApplication app(argc, argv);
  const int timeoutMs = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::string filler(400, 'h');
  const Kind kinds[] = {
      {"endless header lines", "HTTP/1.1 200 OK\r\n",
       [&](long n) { return "X-Filler-" + std::to_string(n) + ": " + filler + "\r\n"; }, 0},
      {"one endless line", "HTTP/1.1 200 OK\r\nX-Long: ", [](long) { return std::string(4096, 'h'); }, 0},
      {"endless 100 Continue", "", [](long) { return std::string("HTTP/1.1 100 Continue\r\n\r\n"); }, 0},
      {"slow header lines", "HTTP/1.1 200 OK\r\n", [](long n) { return "X-" + std::to_string(n) + ": s\r\n"; }, 20},
  };
  LastLine reporter;
  fw::qt::QtHttp http(reporter);
  std::printf("time-out %d ms; peak RSS at start %ld KiB\n", timeoutMs, peakRssKiB());
  for (const Kind& kind : kinds) {
    Server server(kind);
    const long before = peakRssKiB();
    const auto start = std::chrono::steady_clock::now();
    http.get({"http://127.0.0.1:" + std::to_string(server.port) + "/fernwinkupdate.php", {}, timeoutMs});
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    for (int i = 0; i < 300 && !server.closed; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::printf("%-22s ended after %5lld ms: %s\n", kind.name, static_cast<long long>(took.count()),
                reporter.text.c_str());
    std::printf("%-22s server sent %.1f MiB, saw the close: %s; peak RSS %ld -> %ld KiB\n", "",
                static_cast<double>(server.sent) / (1 << 20), server.closed ? "yes" : "no", before, peakRssKiB());
    if (!server.closed) std::_Exit(1);  // its thread would send on for good
  }
  return 0;
}
