#include "BenchPhone.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ChildProcess.h"

namespace fw::bench {

namespace {
std::int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

Phone openPhone() {
  Phone phone;
  char name[256];
  if (openpty(&phone.master, &phone.slave, name, nullptr, nullptr) != 0) return phone;
  // Not inherited by the programs started later: a copy of a master in
  // another process keeps the line up after the benchmark closed it.
  fcntl(phone.master, F_SETFD, FD_CLOEXEC);
  fcntl(phone.slave, F_SETFD, FD_CLOEXEC);
  termios raw{};
  tcgetattr(phone.slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(phone.slave, TCSANOW, &raw);
  phone.device = name;
  return phone;
}

void writeFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

bool writeProgramFolder(const std::string& folder, const std::string& device) {
  std::string config;
  for (const std::string& line : {std::string("autostartfalse"), device, std::string("autoconnecttrue"),
                                  std::string("autolastkmtrue"), std::string("stopsound2000"),
                                  std::string("stopsplash2000"), std::string("nodisconfalse"),
                                  std::string("autotrenntrue"), std::string("noshfalse"), std::string("bench")})
    config += line + "\r\n";
  writeFile(folder + "/config.ini", config);
  writeFile(folder + "/keymap.txt", "\"  1\" \"/ A: Taste: 65 - A \"\n");
  return fw::test::waitFor(fw::test::spawn(
             {FERNWINK_KMAP, "build", folder + "/keymap.txt", folder + "/lastkm.kmap"})) == 0;
}

bool awaitCommand(int master, const std::string& command) {
  std::string seen;
  const std::int64_t deadline = nowMs() + 10'000;
  fcntl(master, F_SETFL, O_NONBLOCK);
  while (seen.find(command) == std::string::npos) {
    if (nowMs() > deadline) return false;
    char chunk[256];
    const ssize_t n = read(master, chunk, sizeof chunk);
    if (n > 0)
      seen.append(chunk, static_cast<size_t>(n));
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool writeAll(int fd, const std::string& bytes) {
  return write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

}  // namespace fw::bench
