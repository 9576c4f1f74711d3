/*
 * Sets up a private X server, an observer and the KeyMaps, then drives the program on that server.
 * The fixture has its own X connection, client_, for looking at windows, reading pixels and moving
 * the pointer, apart from the program's. SetUp() has to succeed before the other methods are used,
 * and the program is started separately, so that a test can change the folder or start the phone
 * first.
 */
#include "DesktopRun.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

// The %s takes the path of the second KeyMap, so key 9 leads from this map to the other.
const char* const kFirstKeyMap =
    "\"  1\" \"/ A: Taste: 65 - A / Shift \"\n"
    "\"  6\" \"/ A: Rechts \"\n"
    "\"  9\" \"/ K: %s \"\n";
const char* const kSecondKeyMap = "\"  1\" \"/ A: Taste: 66 - B \"\n";

}  // namespace

void DesktopRun::SetUp() {
  ASSERT_TRUE(server.start()) << server.error();
  client_ = XOpenDisplay(server.display().c_str());
  ASSERT_NE(client_, nullptr);
  ASSERT_TRUE(observer.start()) << "the RECORD observer did not start";
  makeFolder();
  writeKeyMaps();
}

void DesktopRun::writeKeyMaps() const {
  char first[512];
  std::snprintf(first, sizeof first, kFirstKeyMap, secondKeyMapPath().c_str());
  buildKeyMap(first, keyMapPath());
  buildKeyMap(kSecondKeyMap, secondKeyMapPath());
}

bool DesktopRun::startLinked() {
  startOnX();
  return program > 0 && waitForLog(kLinked);
}

void DesktopRun::startOnX() {
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  program = ProgramRun::startProgram();
}

// Looks at the root's direct children every 20 ms; IsViewable means mapped, not merely created.
bool DesktopRun::waitForShownWindow(int ms) const {
  const auto deadline = Clock::now() + std::chrono::milliseconds(ms);
  while (Clock::now() < deadline) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    bool shown = false;
    if (XQueryTree(client_, DefaultRootWindow(client_), &root, &parent, &children, &count)) {
      for (unsigned i = 0; i < count && !shown; ++i) {
        XWindowAttributes a{};
        shown = XGetWindowAttributes(client_, children[i], &a) && a.map_state == IsViewable;
      }
      if (children) XFree(children);
    }
    if (shown) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Once the program is reaped its pid is forgotten, so TearDown() does not signal a number that may
// belong to another process. At -2 it is kept, and TearDown() kills it.
int DesktopRun::closeProgram() {
  kill(program, SIGTERM);
  const int status = test::waitFor(program, 10000);
  if (status != -2) program = -1;
  return status;
}

void DesktopRun::TearDown() {
  ProgramRun::TearDown();
  if (client_) XCloseDisplay(client_);
}

unsigned DesktopRun::keycodeOf(unsigned long keysym) const {
  return XKeysymToKeycode(client_, keysym);
}

Point DesktopRun::pointer() const {
  Window root = 0, child = 0;
  int x = 0, y = 0, wx = 0, wy = 0;
  unsigned mask = 0;
  XQueryPointer(client_, DefaultRootWindow(client_), &root, &child, &x, &y, &wx, &wy, &mask);
  return {x, y};
}

// XWarpPointer is only queued; XSync returns after the server has handled it, so a key sent next
// starts from the new position.
void DesktopRun::movePointer(Point to) const {
  XWarpPointer(client_, None, DefaultRootWindow(client_), 0, 0, 0, 0, to.x, to.y);
  XSync(client_, False);
}

// strtoul stops at the first line's end, so the first window found counts; no output gives 0.
unsigned long DesktopRun::mainWindow() const {
  const std::string found = test::outputOf(
      {"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Fernwink - lastkm.kmap$"});
  return std::strtoul(found.c_str(), nullptr, 10);
}

int DesktopRun::heightOf(unsigned long window) const {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(client_, window, &attributes) ? attributes.height : 0;
}

// The bytes are whole image rows, padding included, so two results compare meaningfully only for
// the same rectangle size. Empty when the server gives no image.
std::string DesktopRun::pixels(unsigned long window, int x, int y, int width, int height) const {
  XImage* image = XGetImage(client_, window, x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (!image) return {};
  std::string bytes(image->data, static_cast<size_t>(image->bytes_per_line) * image->height);
  XDestroyImage(image);
  return bytes;
}

std::string press(unsigned keycode) { return "KeyPress " + std::to_string(keycode); }
std::string release(unsigned keycode) { return "KeyRelease " + std::to_string(keycode); }

}  // namespace fw::e2e
