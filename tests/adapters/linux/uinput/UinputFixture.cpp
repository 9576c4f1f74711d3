#include "UinputFixture.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace fw::uinput::test {

void UinputFixture::SetUp() {
  ASSERT_NE(dlsym(RTLD_DEFAULT, "fernwink_uinput_shim_loaded"), nullptr)
      << "the stand-in for /dev/uinput is not preloaded";
  char path[] = "/tmp/fernwink-uinput-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  log = path;
  setenv("FERNWINK_UINPUT_SHIM_LOG", path, 1);
  failWrites(false);
  failOpen(false);
}

void UinputFixture::TearDown() {
  unsetenv("FERNWINK_UINPUT_SHIM_LOG");
  failWrites(false);
  failOpen(false);
  if (!log.empty()) unlink(log.c_str());
}

Lines UinputFixture::calls() const {
  Lines lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Lines UinputFixture::callsAfterCreate() const {
  Lines lines = calls();
  const auto created = std::find(lines.begin(), lines.end(), "ioctl UI_DEV_CREATE");
  if (created == lines.end()) return {"(no UI_DEV_CREATE)"};
  return Lines(created + 1, lines.end());
}

Lines UinputFixture::stroke(const Lines& events) {
  Lines lines{"write " + std::to_string(events.size() + 1)};
  lines.insert(lines.end(), events.begin(), events.end());
  lines.push_back(event(0, 0, 0));
  return lines;
}

std::string UinputFixture::event(unsigned type, unsigned code, int value) {
  return "event " + std::to_string(type) + " " + std::to_string(code) + " " + std::to_string(value);
}

void UinputFixture::failWrites(bool fail) {
  if (fail)
    setenv("FERNWINK_UINPUT_SHIM_FAIL_WRITE", "1", 1);
  else
    unsetenv("FERNWINK_UINPUT_SHIM_FAIL_WRITE");
}

void UinputFixture::failOpen(bool fail) {
  if (fail)
    setenv("FERNWINK_UINPUT_SHIM_FAIL_OPEN", "1", 1);
  else
    unsetenv("FERNWINK_UINPUT_SHIM_FAIL_OPEN");
}

}  // namespace fw::uinput::test
