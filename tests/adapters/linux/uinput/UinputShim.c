/* A recording stand-in for /dev/uinput, preloaded into the uinput tests:
 * these machines' kernels have no uinput. open of the device gives a memfd;
 * every ioctl and write on it is decoded into a line of the file named by
 * FERNWINK_UINPUT_SHIM_LOG and succeeds, unless told to fail:
 *   FERNWINK_UINPUT_SHIM_FAIL_OPEN   open and access fail with EACCES;
 *   FERNWINK_UINPUT_SHIM_FAIL_WRITE  every write to the device fails, EIO.
 * Every other file passes through to the C library. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <linux/uinput.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

/* Looked up by the tests: a test run without the shim fails. */
int fernwink_uinput_shim_loaded = 1;

static const char kDevice[] = "/dev/uinput";
static int fakeFd = -1;

typedef ssize_t (*WriteFn)(int, const void*, size_t);

static ssize_t realWrite(int fd, const void* data, size_t size) {
  static WriteFn next;
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "write");
  return next(fd, data, size);
}

static void record(const char* format, ...) {
  const char* path = getenv("FERNWINK_UINPUT_SHIM_LOG");
  if (!path) return;
  char line[512];
  va_list args;
  va_start(args, format);
  int length = vsnprintf(line, sizeof line - 1, format, args);
  va_end(args);
  if (length < 0) return;
  if (length > (int)sizeof line - 2) length = sizeof line - 2;
  line[length++] = '\n';
  typedef int (*OpenFn)(const char*, int, ...);
  static OpenFn next;
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, "open");
  const int fd = next(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  realWrite(fd, line, (size_t)length);
  close(fd);
}

static void flagName(char* out, size_t size, int flags) {
  snprintf(out, size, "%s%s%s%s",
           (flags & O_ACCMODE) == O_WRONLY ? "O_WRONLY" : (flags & O_ACCMODE) == O_RDWR ? "O_RDWR" : "O_RDONLY",
           flags & O_NONBLOCK ? "|O_NONBLOCK" : "", flags & O_CLOEXEC ? "|O_CLOEXEC" : "",
           flags & ~(O_ACCMODE | O_NONBLOCK | O_CLOEXEC) ? "|other" : "");
}

/* The fake device's fd, or -1 with errno set when it is refused. */
static int openDevice(int flags) {
  char name[80];
  flagName(name, sizeof name, flags);
  if (getenv("FERNWINK_UINPUT_SHIM_FAIL_OPEN")) {
    record("open %s refused", name);
    errno = EACCES;
    return -1;
  }
  record("open %s", name);
  fakeFd = memfd_create("fake-uinput", MFD_CLOEXEC);
  return fakeFd;
}

static int isDevice(const char* path) { return path && strcmp(path, kDevice) == 0; }

#define PASS_OPEN(symbol, ...)                                        \
  typedef int (*Fn)();                                                \
  static Fn next;                                                     \
  if (!next) *(void**)&next = dlsym(RTLD_NEXT, symbol);                     \
  return next(__VA_ARGS__)

static mode_t modeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(args, mode_t) : 0;
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (isDevice(path)) return openDevice(flags);
  PASS_OPEN("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (isDevice(path)) return openDevice(flags);
  PASS_OPEN("open64", path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (isDevice(path)) return openDevice(flags);
  PASS_OPEN("openat", dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  if (isDevice(path)) return openDevice(flags);
  PASS_OPEN("openat64", dir, path, flags, mode);
}

int access(const char* path, int how) {
  if (isDevice(path)) {
    if (getenv("FERNWINK_UINPUT_SHIM_FAIL_OPEN")) {
      errno = EACCES;
      return -1;
    }
    return 0;
  }
  PASS_OPEN("access", path, how);
}

static const char* requestName(unsigned long request) {
  switch (request) {
    case UI_SET_EVBIT: return "UI_SET_EVBIT";
    case UI_SET_KEYBIT: return "UI_SET_KEYBIT";
    case UI_SET_RELBIT: return "UI_SET_RELBIT";
    case UI_SET_ABSBIT: return "UI_SET_ABSBIT";
    case UI_SET_MSCBIT: return "UI_SET_MSCBIT";
    default: return NULL;
  }
}

int ioctl(int fd, unsigned long request, ...) {
  va_list args;
  va_start(args, request);
  void* argument = va_arg(args, void*);
  va_end(args);
  if (fd != fakeFd || fd < 0) {
    PASS_OPEN("ioctl", fd, request, argument);
  }
  if (requestName(request)) {
    record("ioctl %s %d", requestName(request), (int)(long)argument);
  } else if (request == UI_DEV_SETUP) {
    const struct uinput_setup* setup = argument;
    record("ioctl UI_DEV_SETUP name=\"%.*s\" bus=%u vendor=%u product=%u version=%u ff=%u", UINPUT_MAX_NAME_SIZE,
           setup->name, setup->id.bustype, setup->id.vendor, setup->id.product, setup->id.version,
           setup->ff_effects_max);
  } else if (request == UI_DEV_CREATE) {
    record("ioctl UI_DEV_CREATE");
  } else if (request == UI_DEV_DESTROY) {
    record("ioctl UI_DEV_DESTROY");
  } else {
    record("ioctl 0x%lx", request);
  }
  return 0;
}

ssize_t write(int fd, const void* data, size_t size) {
  if (fd != fakeFd || fd < 0) return realWrite(fd, data, size);
  if (getenv("FERNWINK_UINPUT_SHIM_FAIL_WRITE")) {
    record("write failed");
    errno = EIO;
    return -1;
  }
  if (size % sizeof(struct input_event)) {
    record("write of %zu bytes, no whole events", size);
    errno = EINVAL;
    return -1;
  }
  const struct input_event* events = data;
  record("write %zu", size / sizeof(struct input_event));
  for (size_t i = 0; i < size / sizeof(struct input_event); ++i)
    record("event %u %u %d", events[i].type, events[i].code, events[i].value);
  return (ssize_t)size;
}

int close(int fd) {
  if (fd >= 0 && fd == fakeFd) {
    record("close");
    fakeFd = -1;
  }
  PASS_OPEN("close", fd);
}
