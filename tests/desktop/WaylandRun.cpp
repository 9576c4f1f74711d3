#include "WaylandRun.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "ChildProcess.h"

namespace fw::e2e {

namespace {

using Clock = std::chrono::steady_clock;

const char* const kKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  4\" \"/ A: Taste: 37 / Ext \"\n"
    "\"  5\" \"/ A: Klick-Links \"\n"
    "\"  6\" \"/ A: Rechts \"\n";
constexpr const char* kLinked = "status ok und stoppe timeouttimer";

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

void WaylandRun::SetUp() {
  ASSERT_TRUE(sway.start()) << sway.error();
  ASSERT_TRUE(wev.start()) << "wev's window got no focus";
  char name[] = "/tmp/fernwink-wl-e2e-XXXXXX";
  ASSERT_NE(mkdtemp(name), nullptr);
  folder = name;
  const std::string lines[] = {"autostartfalse", phonePath(),     "autoconnecttrue", "autolastkmtrue",
                               "stopsound2000",  "stopsplash2000", "nodisconfalse",   "autotrenntrue",
                               "noshfalse",      "e2e"};
  std::string config;
  for (const auto& line : lines) config += line + "\r\n";
  std::ofstream(folder + "/config.ini", std::ios::binary) << config;
  std::ofstream(folder + "/map.txt", std::ios::binary) << kKeyMap;
  ASSERT_EQ(test::waitFor(test::spawn({FERNWINK_KMAP, "build", folder + "/map.txt", folder + "/lastkm.kmap"})), 0);
}

void WaylandRun::startPhone() {
  phone = std::make_unique<phonesim::test::PhoneSim>(
      std::vector<std::string>{"--verbose", "--stay", "--link", phonePath()});
  ASSERT_FALSE(phone->device().empty()) << phone->err();
  for (int i = 0; i < 100 && !std::filesystem::exists(phonePath()); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

bool WaylandRun::startLinked(const char* input) {
  setenv("FERNWINK_HOME", folder.c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  unsetenv("DISPLAY");
  if (input)
    setenv("FERNWINK_INPUT", input, 1);
  else
    unsetenv("FERNWINK_INPUT");
  const int log = open((folder + "/fernwink.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  program = test::spawn({FERNWINK_PROGRAM}, test::Streams{-1, -1, log});
  close(log);
  unsetenv("FERNWINK_INPUT");
  return program > 0 && waitForLog(kLinked);
}

void WaylandRun::TearDown() {
  if (program > 0) {
    kill(program, SIGKILL);
    test::waitFor(program);
  }
  if (phone) phone->terminate();
  if (HasFailure() && !folder.empty())
    std::fprintf(stderr, "program log:\n%s\n", readFile(folder + "/fernwink.log").c_str());
  if (!folder.empty()) std::filesystem::remove_all(folder);
}

int WaylandRun::logCount(const std::string& text) const {
  std::istringstream log(readFile(folder + "/fernwink.log"));
  int count = 0;
  for (std::string line; std::getline(log, line);)
    if (line.find(text) != std::string::npos) ++count;
  return count;
}

bool WaylandRun::waitForLog(const std::string& text, int count, int ms) const {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (logCount(text) < count) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

void WaylandRun::phoneKeys(const std::string& script, int keyLines) {
  const int before = logCount("aw-fertig");
  phone->input(script);
  ASSERT_TRUE(waitForLog("aw-fertig", before + keyLines)) << script;
}

std::string pressed(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " pressed"; }
std::string released(unsigned evdevKey) { return "key " + std::to_string(evdevKey + 8) + " released"; }

}  // namespace fw::e2e
