#include "linux/uinput/UinputDevice.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include "linux/evdev/VirtualKeyEvdev.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw::uinput {

namespace {

// Every evdev key some virtual-key code stands for, with or without the
// extended flag.
std::set<unsigned> tableKeys() {
  std::set<unsigned> keys;
  for (unsigned vk = 0; vk < 256; ++vk)
    for (const bool extended : {false, true})
      if (const unsigned key = evdev::evdevKeyFor(static_cast<std::uint8_t>(vk), extended)) keys.insert(key);
  return keys;
}

std::string systemError(const std::string& what) {
  const int error = errno;
  return withSystemMessage(what, std::strerror(error));
}

}  // namespace

std::shared_ptr<UinputDevice> UinputDevice::open() {
  std::shared_ptr<UinputDevice> device(new UinputDevice);
  device->whyMissing_ = device->create();
  return device;
}

std::string UinputDevice::create() {
  // Non-blocking: a kernel that cannot take an event right now makes a
  // failed key, never a hung program.
  fd_ = ::open(kDevicePath, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0)
    return systemError(std::string(kDevicePath) + " lässt sich nicht öffnen (Zugang: siehe README, uinput)"_cp1252);
  auto set = [&](unsigned long request, int value) { return ioctl(fd_, request, value) == 0; };
  // No EV_REP: the kernel would repeat a held key by itself, and Fernwink's
  // own repeat is the only one wanted.
  bool ok = set(UI_SET_EVBIT, EV_KEY) && set(UI_SET_EVBIT, EV_REL) && set(UI_SET_EVBIT, EV_SYN);
  for (const unsigned key : tableKeys()) ok = ok && set(UI_SET_KEYBIT, static_cast<int>(key));
  for (const int button : {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE}) ok = ok && set(UI_SET_KEYBIT, button);
  for (const int axis : {REL_X, REL_Y, REL_WHEEL}) ok = ok && set(UI_SET_RELBIT, axis);
  if (!ok) return systemError(std::string(kDevicePath) + " nimmt die Tasten und Achsen nicht an");
  uinput_setup setup{};
  setup.id.bustype = BUS_VIRTUAL;
  setup.id.version = 1;
  std::strncpy(setup.name, kDeviceName, UINPUT_MAX_NAME_SIZE - 1);
  if (ioctl(fd_, UI_DEV_SETUP, &setup) != 0) return systemError(std::string(kDevicePath) + ": UI_DEV_SETUP");
  if (ioctl(fd_, UI_DEV_CREATE) != 0) return systemError(std::string(kDevicePath) + ": UI_DEV_CREATE");
  created_ = true;
  return "";
}

UinputDevice::~UinputDevice() {
  if (created_) ioctl(fd_, UI_DEV_DESTROY);
  if (fd_ >= 0) close(fd_);
}

Sent UinputDevice::send(std::initializer_list<InputEvent> events) {
  if (!created_) return refused(whyMissing_);
  std::vector<input_event> report;
  for (const auto& e : events) {
    input_event event{};
    event.type = e.type;
    event.code = e.code;
    event.value = e.value;
    report.push_back(event);
  }
  input_event sync{};
  sync.type = EV_SYN;
  sync.code = SYN_REPORT;
  report.push_back(sync);
  const std::string why = write(report.data(), report.size() * sizeof(input_event));
  if (!why.empty()) return refused(why);
  refusing_ = false;
  return {true, ""};
}

std::string UinputDevice::write(const void* data, std::size_t size) {
  ssize_t written;
  do written = ::write(fd_, data, size);
  while (written < 0 && errno == EINTR);
  if (written < 0) return systemError(std::string(kDevicePath) + " nimmt kein Ereignis an");
  if (static_cast<std::size_t>(written) != size)
    return std::string(kDevicePath) + " hat ein Ereignis nur zum Teil angenommen";
  return "";
}

Sent UinputDevice::refused(std::string why) {
  if (refusing_) return {false, ""};
  refusing_ = true;
  return {false, std::move(why)};
}

}  // namespace fw::uinput
