// bench_latency: how long the desktop program takes from a key line on the
// serial line to the key event at the display server. It starts a server
// of its own (Xvfb, or a headless sway, KWin or mutter) and fernwink on it, plays the phone
// itself on the master side of a pty (the handshake's OK, then whole
// "+CKEV: 1,1\r\n" / "+CKEV: 1,0\r\n" lines), and reads the injected
// events back: through RECORD on X11, as wev's lines on Wayland. The writer
// and the observer stamp with the same CLOCK_MONOTONIC, in one process.
//
// In the same run, each on a pty of its own and watched by the same
// observer, the yardsticks: on X11 the C reference (CReference.c: a
// blocking read, one XTestFakeKeyEvent, XFlush), and on every backend the
// adapter reference, a blocking read in a thread of the benchmark, then the
// backend's adapter (one keybd_event). The presses are cut into rounds, and
// the programs take their turns round by round (fernwink, C reference,
// adapter reference, fernwink, ...), so that a change in the machine's load
// falls on all of them. Each one's CPU time per key line is read from
// /proc (every thread's schedstat); the adapter reference, a thread of the
// benchmark, has none of its own.
//
// With "hops", fernwink runs with HopStamps.c preloaded, and each line's way
// is cut at the program's wake-up (poll), its read of the serial port and
// its first write to a socket (the X server's): the hops of fernwink's
// path beside the adapter reference's read and injection call.
//
//   bench_latency [presses] [x11|wlr|kde|gnome] [hops] [rounds=R]   (default 1000 x11, 6 rounds)
//
// FERNWINK_BENCH_PROGRAM names another fernwink to measure (an older build,
// to compare before and after in turns of whole runs).
#include <fcntl.h>
#include <pty.h>
#include <sys/mman.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include "BenchPhone.h"
#include "HopStamps.h"
#include "ChildProcess.h"
#include "KeyEventClock.h"
#include "ProcessCpu.h"
#include "KwinServer.h"
#include "MutterServer.h"
#include "ReportLog.h"
#include "SwayServer.h"
#include "WevObserver.h"
#include "XvfbServer.h"
#include "linux/gnome/GnomeKeys.h"
#include "linux/gnome/MutterSession.h"
#include "linux/kde/KdeConnection.h"
#include "linux/kde/KdeKeys.h"
#include "linux/wlr/WaylandConnection.h"
#include "linux/wlr/WlrKeys.h"
#include "linux/x11/X11Connection.h"
#include "linux/x11/XTestKeys.h"

namespace {

using fw::bench::awaitCommand;
using fw::bench::cpuNs;
using fw::bench::KeyEvent;
using fw::bench::monotonicNs;
using fw::bench::openPhone;
using fw::bench::Phone;
using fw::bench::writeAll;
using fw::bench::writeProgramFolder;

constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 10;  // 8N1: start, eight data bits, stop

// The key events as the display server hands them to a client of its own.
class Observer {
 public:
  virtual ~Observer() = default;
  virtual bool start() = 0;
  virtual bool next(KeyEvent& event, int timeoutMs) = 0;
};

class RecordObserver : public Observer {
 public:
  bool start() override { return clock_.start(); }
  bool next(KeyEvent& event, int timeoutMs) override { return clock_.next(event, timeoutMs); }

 private:
  fw::bench::KeyEventClock clock_;
};

// wev's window, the only one and so the focused one; each event stamped
// the moment its line is read from wev's pipe, which adds wev's printing
// and the pipe to the floor.
class WevClock : public Observer {
 public:
  bool start() override { return wev_.start(); }
  bool next(KeyEvent& event, int) override {
    for (const auto& e : wev_.take(1)) {
      event.press = e.find(" pressed") != std::string::npos;
      event.arrivedNs = wev_.lastReadNs();
      return e.rfind("key ", 0) == 0;
    }
    return false;
  }
  fw::test::WevObserver& wev() { return wev_; }

 private:
  fw::test::WevObserver wev_;
};

// One key line's way to the server, in microseconds; negative when no
// event (or the wrong one) came.
struct Line {
  std::int64_t writtenNs = 0;
  std::int64_t arrivedNs = 0;
};

bool oneLine(int master, Observer& events, bool press, Line& line) {
  const std::string text = press ? "+CKEV: 1,1\r\n" : "+CKEV: 1,0\r\n";
  line.writtenNs = monotonicNs();
  if (!writeAll(master, text)) return false;
  KeyEvent event;
  if (!events.next(event, 2000) || event.press != press) return false;
  line.arrivedNs = event.arrivedNs;
  return true;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[index];
}

// One program's lines, over all its rounds.
struct Figures {
  std::vector<double> press, release;
  std::vector<Line> lines;
  std::int64_t cpuTimeNs = 0;
};

// A program under measurement: where its key lines are written and, for a
// process of its own, its pid for the CPU time.
struct Contender {
  std::string name;
  int master = -1;
  pid_t pid = -1;
  Figures figures;
};

bool measure(int presses, Contender& who, Observer& events, std::mt19937& random) {
  std::uniform_int_distribution<int> gapMs(5, 15);
  const std::int64_t cpuBefore = cpuNs(who.pid);
  for (int i = 0; i < presses; ++i) {
    for (const bool press : {true, false}) {
      Line line;
      if (!oneLine(who.master, events, press, line))
        return std::fprintf(stderr, "%s, line %d: no key event came\n", who.name.c_str(), i), false;
      (press ? who.figures.press : who.figures.release)
          .push_back(static_cast<double>(line.arrivedNs - line.writtenNs) / 1000.0);
      who.figures.lines.push_back(line);
      // Apart, as a thumb presses them: no two lines in one read.
      std::this_thread::sleep_for(std::chrono::milliseconds(gapMs(random)));
    }
  }
  who.figures.cpuTimeNs += cpuNs(who.pid) - cpuBefore;
  return true;
}

void print(const Contender& who) {
  const Figures& f = who.figures;
  std::printf("%-18s press median %4.0f us, p99 %5.0f us; release median %4.0f us, p99 %5.0f us", who.name.c_str(),
              percentile(f.press, 0.5), percentile(f.press, 0.99), percentile(f.release, 0.5),
              percentile(f.release, 0.99));
  if (who.pid > 0)
    std::printf("; CPU per line %.1f us", static_cast<double>(f.cpuTimeNs) / 1000.0 / static_cast<double>(f.lines.size()));
  std::printf("\n");
}

void printRatio(const Contender& program, const Contender& yardstick) {
  std::printf("fernwink / %s: press median %.2fx, p99 %.2fx; release median %.2fx, p99 %.2fx\n", yardstick.name.c_str(),
              percentile(program.figures.press, 0.5) / percentile(yardstick.figures.press, 0.5),
              percentile(program.figures.press, 0.99) / percentile(yardstick.figures.press, 0.99),
              percentile(program.figures.release, 0.5) / percentile(yardstick.figures.release, 0.5),
              percentile(program.figures.release, 0.99) / percentile(yardstick.figures.release, 0.99));
}

// One hop of every line, in microseconds, printed as the figures are.
struct Hop {
  const char* name;
  std::vector<double> micros;
};

void printHops(const char* who, const std::vector<Hop>& hops) {
  std::printf("%s, hop by hop:\n", who);
  for (const Hop& hop : hops)
    if (!hop.micros.empty())
      std::printf("  %-36s median %5.1f us, p99 %6.1f us (%zu lines)\n", hop.name, percentile(hop.micros, 0.5),
                  percentile(hop.micros, 0.99), hop.micros.size());
}

double microsBetween(std::int64_t from, std::int64_t to) { return static_cast<double>(to - from) / 1000.0; }

// The program's stamps (HopStamps.c) laid over the lines it was sent.
std::vector<Hop> programHops(const std::vector<Line>& lines, const HopFile& file) {
  std::vector<HopRecord> records(file.records, file.records + std::min<std::uint64_t>(file.count, std::size(file.records)));
  std::sort(records.begin(), records.end(), [](const HopRecord& a, const HopRecord& b) { return a.ns < b.ns; });
  const auto firstAfter = [&records](std::int64_t ns, int kind) -> const HopRecord* {
    auto it = std::lower_bound(records.begin(), records.end(), ns,
                               [](const HopRecord& r, std::int64_t t) { return r.ns < t; });
    for (; it != records.end(); ++it)
      if (it->kind == kind) return &*it;
    return nullptr;
  };
  int kinds[4] = {};
  for (const HopRecord& r : records)
    if (r.kind > 0 && r.kind < 4) ++kinds[r.kind];
  std::printf("stamps: %d poll returns, %d serial port reads, %d socket writes\n", kinds[HOP_POLL], kinds[HOP_TTY_READ],
              kinds[HOP_SOCK_WRITE]);
  const auto logAfter = [&records](std::int64_t ns, int which) -> const HopRecord* {
    auto it = std::lower_bound(records.begin(), records.end(), ns,
                               [](const HopRecord& r, std::int64_t t) { return r.ns < t; });
    for (; it != records.end(); ++it)
      if (it->kind == HOP_LOG && it->fd == which) return &*it;
    return nullptr;
  };
  std::vector<Hop> logHops{{"read -> log line \"RX:\"", {}},
                           {"\"RX:\" -> log line \"auswertung:\"", {}},
                           {"\"auswertung:\" -> first X write", {}}};
  for (const Line& line : lines) {
    const HopRecord* read = firstAfter(line.writtenNs, HOP_TTY_READ);
    const HopRecord* rx = read ? logAfter(read->ns, HOP_LOG_RX) : nullptr;
    const HopRecord* evaluation = rx ? logAfter(rx->ns, HOP_LOG_EVALUATION) : nullptr;
    const HopRecord* sent = evaluation ? firstAfter(evaluation->ns, HOP_SOCK_WRITE) : nullptr;
    if (!sent || sent->ns > line.arrivedNs) continue;
    logHops[0].micros.push_back(microsBetween(read->ns, rx->ns));
    logHops[1].micros.push_back(microsBetween(rx->ns, evaluation->ns));
    logHops[2].micros.push_back(microsBetween(evaluation->ns, sent->ns));
  }
  printHops("fernwink between its read and its first X write", logHops);
  std::vector<Hop> hops{{"line written -> poll returns", {}},
                        {"line written -> serial port read", {}},
                        {"serial port read -> first X write", {}},
                        {"first X write -> event at the observer", {}}};
  // Per socket: how long from the read to the line's first write on it,
  // which tells the XTest connection's request from the toolkit's drawing.
  std::map<int, std::vector<double>> perSocket;
  for (const Line& line : lines) {
    const HopRecord* read = firstAfter(line.writtenNs, HOP_TTY_READ);
    if (!read) continue;
    std::map<int, bool> seen;
    const auto from = std::lower_bound(records.begin(), records.end(), read->ns,
                                       [](const HopRecord& r, std::int64_t t) { return r.ns < t; });
    for (auto it = from; it != records.end() && it->ns < line.arrivedNs; ++it)
      if (it->kind == HOP_SOCK_WRITE && !seen[it->fd]) {
        seen[it->fd] = true;
        perSocket[it->fd].push_back(microsBetween(read->ns, it->ns));
      }
  }
  for (const auto& [fd, micros] : perSocket)
    std::printf("  socket %d: first write after the read in %zu lines, median %.1f us\n", fd, micros.size(),
                percentile(micros, 0.5));
  for (const Line& line : lines) {
    const HopRecord* woke = firstAfter(line.writtenNs, HOP_POLL);
    const HopRecord* read = firstAfter(line.writtenNs, HOP_TTY_READ);
    const HopRecord* sent = read ? firstAfter(read->ns, HOP_SOCK_WRITE) : nullptr;
    if (!read || !sent || sent->ns > line.arrivedNs) continue;
    if (woke && woke->ns <= read->ns) hops[0].micros.push_back(microsBetween(line.writtenNs, woke->ns));
    hops[1].micros.push_back(microsBetween(line.writtenNs, read->ns));
    hops[2].micros.push_back(microsBetween(read->ns, sent->ns));
    hops[3].micros.push_back(microsBetween(sent->ns, line.arrivedNs));
  }
  return hops;
}

// A file for the stamps, mapped by the program and by the benchmark.
class HopStampFile {
 public:
  explicit HopStampFile(const std::string& path) : path_(path) {
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ftruncate(fd, sizeof(HopFile)) != 0) return;
    void* map = mmap(nullptr, sizeof(HopFile), PROT_READ, MAP_SHARED, fd, 0);
    close(fd);
    if (map != MAP_FAILED) file_ = static_cast<const HopFile*>(map);
  }
  ~HopStampFile() {
    if (file_) munmap(const_cast<HopFile*>(file_), sizeof(HopFile));
    unlink(path_.c_str());
  }
  const HopFile* file() const { return file_; }

 private:
  std::string path_;
  const HopFile* file_ = nullptr;
};

// The reference program, in a thread of its own: a blocking read of each
// line on its pty, then the one injection call.
class Reference {
 public:
  Reference(std::unique_ptr<fw::KeyInjector> keys) : keys_(std::move(keys)), phone_(openPhone()) {
    thread_ = std::thread([this] { run(); });
  }
  ~Reference() {
    if (phone_.master >= 0) close(phone_.master);
    if (thread_.joinable()) thread_.join();
    close(phone_.slave);
  }
  int master() const { return phone_.master; }
  // When each line's read returned and its injection call returned, read
  // once the reference has ended.
  std::vector<Hop> hops(const std::vector<Line>& lines) {
    close(phone_.master);
    phone_.master = -1;
    if (thread_.joinable()) thread_.join();
    std::vector<Hop> hops{{"line written -> read returns", {}},
                          {"keybd_event (the injection call)", {}},
                          {"read returns -> event at the observer", {}}};
    for (size_t i = 0; i < lines.size() && i < stamps_.size(); ++i) {
      hops[0].micros.push_back(microsBetween(lines[i].writtenNs, stamps_[i].readNs));
      hops[1].micros.push_back(microsBetween(stamps_[i].readNs, stamps_[i].injectedNs));
      hops[2].micros.push_back(microsBetween(stamps_[i].readNs, lines[i].arrivedNs));
    }
    return hops;
  }

 private:
  struct Stamps {
    std::int64_t readNs;
    std::int64_t injectedNs;
  };

  void run() {
    char line[64];
    for (;;) {
      const ssize_t n = read(phone_.slave, line, sizeof line);
      if (n <= 0) return;
      const std::int64_t readNs = monotonicNs();
      const bool press = std::string_view(line, static_cast<size_t>(n)).find(",1\r") != std::string_view::npos;
      keys_->keybd_event(0x41, 0, press ? 0 : fw::KEYEVENTF_KEYUP);
      stamps_.push_back({readNs, monotonicNs()});
    }
  }

  std::vector<Stamps> stamps_;

  std::unique_ptr<fw::KeyInjector> keys_;
  Phone phone_;
  std::thread thread_;
};

// The C reference on a pty of its own, ended with the run.
class CReference {
 public:
  CReference() : phone_(openPhone()) {
    if (phone_.master >= 0) pid_ = fw::test::spawn({FERNWINK_C_REFERENCE, phone_.device}, fw::test::Streams{});
  }
  ~CReference() {
    if (pid_ > 0) kill(pid_, SIGKILL), fw::test::waitFor(pid_);
    if (phone_.master >= 0) close(phone_.master), close(phone_.slave);
  }
  int master() const { return phone_.master; }
  pid_t pid() const { return pid_; }

 private:
  Phone phone_;
  pid_t pid_ = -1;
};

int compare(int presses, int rounds, Contender& program, Observer& events,
            std::unique_ptr<fw::KeyInjector> referenceKeys, const char* backend, const HopFile* stamps) {
  Reference reference(std::move(referenceKeys));
  std::unique_ptr<CReference> c;
  std::vector<Contender*> turns{&program};
  Contender cContender{"C reference", -1, -1, {}}, adapter{"adapter reference", reference.master(), -1, {}};
  if (std::string(backend) == "x11") {
    c = std::make_unique<CReference>();
    cContender.master = c->master();
    cContender.pid = c->pid();
    if (cContender.pid <= 0) return std::fputs("the C reference did not start\n", stderr), 1;
    turns.push_back(&cContender);
  }
  turns.push_back(&adapter);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::mt19937 random(1);
  for (int round = 0; round < rounds; ++round) {
    const int share = presses / rounds + (round < presses % rounds ? 1 : 0);
    for (Contender* who : turns)
      if (!measure(share, *who, events, random)) return 1;
  }
  if (stamps) {
    printHops("fernwink (stamped by HopStamps.c)", programHops(program.figures.lines, *stamps));
    printHops("adapter reference", reference.hops(adapter.figures.lines));
  }
  std::printf("backend %s, %d presses and releases each, in %d rounds taken in turns\n", backend, presses, rounds);
  std::printf("line to key event at the observer:\n");
  for (const Contender* who : turns) print(*who);
  for (const Contender* who : turns)
    if (who != &program) printRatio(program, *who);
  std::printf("the same 12-byte line on a 115200-baud wire: %.0f us\n", 12.0 * kBitsPerByte * 1e6 / kBaud);
  return 0;
}

std::string contentsOf(const std::string& path) {
  std::ifstream in(path);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The display server of a backend, started for the run, and the
// reference's own connection to it.
struct Server {
  fw::test::XvfbServer xvfb;
  fw::test::SwayServer sway;
  fw::kde::test::KwinServer kwin;
  fw::test::MutterServer mutter;

  std::string start(const std::string& backend) {
    if (backend == "x11") return xvfb.start() ? "" : xvfb.error();
    if (backend == "wlr") return sway.start() ? "" : sway.error();
    if (backend == "kde") return kwin.start() ? "" : kwin.error();
    return mutter.start() ? "" : mutter.error();
  }
};

std::unique_ptr<fw::KeyInjector> referenceKeys(const std::string& backend, fw::ServiceReporter& report) {
  if (backend == "x11") return fw::x11::makeXTestKeys(fw::x11::X11Connection::open(report), report);
  if (backend == "wlr") return fw::wlr::makeWlrKeys(fw::wlr::WaylandConnection::open(report), report);
  if (backend == "kde") return fw::kde::makeKdeKeys(fw::kde::KdeConnection::open(report), report);
  // Mutter's session is made and started here, on the thread of its bus
  // connection, before the reference's thread sends the first key.
  auto session = fw::gnome::MutterSession::open(report);
  if (!session->whyNotReady().empty()) std::fprintf(stderr, "gnome: %s\n", session->whyNotReady().c_str());
  return fw::gnome::makeGnomeKeys(session, report);
}

// A headless mutter has no keyboard until fernwink's first key makes one,
// and that key reaches no window: one press and release before the run.
bool warmUp(const std::string& backend, Phone& phone, WevClock& wev) {
  if (backend != "gnome") return true;
  // Once the handshake's answer has been read.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  if (!writeAll(phone.master, "+CKEV: 1,1\r\n")) return false;
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  return writeAll(phone.master, "+CKEV: 1,0\r\n") && wev.wev().waitFor("wl_keyboard] enter");
}

}  // namespace

int main(int argc, char** argv) {
  const int presses = argc > 1 ? std::atoi(argv[1]) : 1000;
  const std::string backend = argc > 2 ? argv[2] : "x11";
  if (backend != "x11" && backend != "wlr" && backend != "kde" && backend != "gnome")
    return std::fputs("backend: x11, wlr, kde or gnome\n", stderr), 2;
  // Mutter's remote desktop is reached through QtDBus.
  QCoreApplication app(argc, argv);
  const bool wayland = backend != "x11";
  bool stampHops = false;
  int rounds = 6;
  for (int i = 3; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "hops") stampHops = true;
    else if (arg.rfind("rounds=", 0) == 0) rounds = std::max(1, std::atoi(arg.c_str() + 7));
    else return std::fprintf(stderr, "unknown argument %s\n", arg.c_str()), 2;
  }
  Server server;
  if (const std::string error = server.start(backend); !error.empty())
    return std::fprintf(stderr, "%s\n", error.c_str()), 1;
  Phone phone = openPhone();
  char folder[] = "/tmp/fernwink-latency-XXXXXX";
  if (phone.master < 0 || !mkdtemp(folder)) return std::perror("pty"), 1;
  if (!writeProgramFolder(folder, phone.device)) return std::fputs("no KeyMap\n", stderr), 1;
  RecordObserver record;
  WevClock wev;
  Observer& events = wayland ? static_cast<Observer&>(wev) : record;
  if (!events.start()) return std::fputs("no observer\n", stderr), 1;
  setenv("FERNWINK_HOME", folder, 1);
  setenv("QT_QPA_PLATFORM", wayland ? "offscreen" : "xcb", 1);
  setenv("FERNWINK_INPUT", backend.c_str(), 1);
  const std::string log = std::string(folder) + "/fernwink.log";
  const int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::unique_ptr<HopStampFile> stamps;
  if (stampHops) {
    stamps = std::make_unique<HopStampFile>(std::string(folder) + "/hops");
    if (!stamps->file()) return std::fputs("no file for the stamps\n", stderr), 1;
    setenv("FERNWINK_HOP_FILE", (std::string(folder) + "/hops").c_str(), 1);
    setenv("FERNWINK_HOP_TTY", phone.device.c_str(), 1);
    setenv("LD_PRELOAD", FERNWINK_HOP_STAMPS, 1);
  }
  const char* other = std::getenv("FERNWINK_BENCH_PROGRAM");
  const pid_t program = fw::test::spawn({other ? other : FERNWINK_PROGRAM}, fw::test::Streams{-1, -1, logFd});
  unsetenv("LD_PRELOAD");
  close(logFd);
  fw::test::ReportLog report;
  int status = 1;
  if (awaitCommand(phone.master, "AT+CMER=3,1,0,0,0\r") && writeAll(phone.master, "\r\nOK\r\n")) {
    // The seat has a keyboard once fernwink's exists; its window hears
    // of it before the first key.
    if (!warmUp(backend, phone, wev)) std::fputs("the warming key did not reach the observer\n", stderr);
    if (wayland) wev.wev().waitFor("wl_keyboard] enter");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    Contender fernwink{"fernwink", phone.master, program, {}};
    status = compare(presses, rounds, fernwink, events, referenceKeys(backend, report), backend.c_str(),
                     stamps ? stamps->file() : nullptr);
  } else {
    std::fputs("the program did not ask for key reporting\n", stderr);
  }
  kill(program, SIGKILL);
  fw::test::waitFor(program);
  if (status != 0) std::fprintf(stderr, "fernwink's log:\n%s\n", contentsOf(log).c_str());
  std::filesystem::remove_all(folder);
  return status;
}
