#include "KeyEventClock.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <poll.h>
#include <time.h>

#include <deque>

namespace fw::bench {

namespace {

std::deque<KeyEvent> arrived;

void onIntercept(XPointer, XRecordInterceptData* data) {
  if (data->category == XRecordFromServer && data->data) {
    const auto* event = reinterpret_cast<const xEvent*>(data->data);
    const int type = event->u.u.type & 0x7F;
    if (type == KeyPress || type == KeyRelease)
      arrived.push_back({type == KeyPress, event->u.u.detail, monotonicNs()});
  }
  XRecordFreeData(data);
}

}  // namespace

std::int64_t monotonicNs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

bool KeyEventClock::start() {
  control_ = XOpenDisplay(nullptr);
  data_ = XOpenDisplay(nullptr);
  if (!control_ || !data_) return false;
  XRecordRange* range = XRecordAllocRange();
  range->device_events.first = KeyPress;
  range->device_events.last = KeyRelease;
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
  XFree(range);
  XSync(control_, False);
  if (!context_ || !XRecordEnableContextAsync(data_, context_, onIntercept, nullptr)) return false;
  // The enable request must reach the server now, not with the first read:
  // a key struck before that would go unseen.
  XFlush(data_);
  return true;
}

bool KeyEventClock::next(KeyEvent& event, int timeoutMs) {
  const std::int64_t deadline = monotonicNs() + std::int64_t{timeoutMs} * 1000000;
  for (;;) {
    XRecordProcessReplies(data_);
    if (!arrived.empty()) break;
    const auto leftMs = static_cast<int>((deadline - monotonicNs()) / 1000000);
    if (leftMs < 0) return false;
    pollfd p{ConnectionNumber(data_), POLLIN, 0};
    poll(&p, 1, leftMs);
  }
  event = arrived.front();
  arrived.pop_front();
  return true;
}

void KeyEventClock::pushOutWhatTheServerHolds() { XSync(control_, False); }

KeyEventClock::~KeyEventClock() {
  if (control_ && context_) {
    XRecordDisableContext(control_, context_);
    XRecordFreeContext(control_, context_);
    XSync(control_, False);
  }
  if (data_) XCloseDisplay(data_);
  if (control_) XCloseDisplay(control_);
}

}  // namespace fw::bench
