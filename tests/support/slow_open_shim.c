// Loaded with LD_PRELOAD: an open of the device named by
// FERNWINK_SLOW_OPEN_PATH waits FERNWINK_SLOW_OPEN_MS milliseconds before
// it goes on, as an rfcomm device's open waits for its radio link, unless
// the device is open already (the link is up while a descriptor of it is
// open). Each wait is told in FERNWINK_SLOW_OPEN_LOG, with the thread it
// held: "hold main" or "hold worker" at its start, "held" at its end.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

typedef int (*OpenFn)(const char*, int, ...);
typedef int (*OpenAtFn)(int, const char*, int, ...);

enum { kMaxOpen = 64 };
static pthread_mutex_t openMutex = PTHREAD_MUTEX_INITIALIZER;
static int openFds[kMaxOpen];
static int openCount;

static pthread_once_t lookedUp = PTHREAD_ONCE_INIT;
static OpenFn nextOpen;
static OpenAtFn nextOpenAt;

// Through a void* store: ISO C has no cast from an object pointer to a
// function pointer.
static void lookUp(void) {
  *(void**)&nextOpen = dlsym(RTLD_NEXT, "open64");
  *(void**)&nextOpenAt = dlsym(RTLD_NEXT, "openat64");
}

static OpenFn realOpen(void) {
  pthread_once(&lookedUp, lookUp);
  return nextOpen;
}

static OpenAtFn realOpenAt(void) {
  pthread_once(&lookedUp, lookUp);
  return nextOpenAt;
}

static int isHeldPath(const char* path) {
  const char* held = getenv("FERNWINK_SLOW_OPEN_PATH");
  return held && *held && path && strcmp(path, held) == 0;
}

static void note(const char* line) {
  const char* log = getenv("FERNWINK_SLOW_OPEN_LOG");
  if (!log || !*log) return;
  const int fd = realOpen()(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char text[128];
  const int size = snprintf(text, sizeof text, "%s\n", line);
  if (write(fd, text, (size_t)size) < 0) { /* the log is the test's; nothing to do */ }
  close(fd);
}

// Under openMutex. Descriptors closed since are dropped from the list.
static int deviceIsOpen(const char* path) {
  struct stat device;
  if (stat(path, &device) != 0) return 0;
  int up = 0;
  for (int i = 0; i < openCount;) {
    struct stat st;
    if (fstat(openFds[i], &st) != 0 || st.st_dev != device.st_dev || st.st_ino != device.st_ino) {
      openFds[i] = openFds[--openCount];
      continue;
    }
    up = 1;
    ++i;
  }
  return up;
}

static void remember(int fd) {
  if (fd < 0) return;
  pthread_mutex_lock(&openMutex);
  if (openCount < kMaxOpen) openFds[openCount++] = fd;
  pthread_mutex_unlock(&openMutex);
}

static void holdIfDown(const char* path) {
  pthread_mutex_lock(&openMutex);
  const int up = deviceIsOpen(path);
  pthread_mutex_unlock(&openMutex);
  if (up) return;
  const char* ms = getenv("FERNWINK_SLOW_OPEN_MS");
  const long wait = ms ? atol(ms) : 0;
  note(syscall(SYS_gettid) == getpid() ? "hold main" : "hold worker");
  struct timespec left = {wait / 1000, (wait % 1000) * 1000000L};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
  note("held");
}

static mode_t modeOf(int flags, va_list args) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(args, int) : 0;
}

static int openHeld(const char* path, int flags, mode_t mode) {
  if (!isHeldPath(path)) return realOpen()(path, flags, mode);
  holdIfDown(path);
  const int fd = realOpen()(path, flags, mode);
  const int error = errno;
  remember(fd);
  errno = error;
  return fd;
}

static int openAtHeld(int dir, const char* path, int flags, mode_t mode) {
  if (!isHeldPath(path)) return realOpenAt()(dir, path, flags, mode);
  holdIfDown(path);
  const int fd = realOpenAt()(dir, path, flags, mode);
  const int error = errno;
  remember(fd);
  errno = error;
  return fd;
}

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  return openHeld(path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  return openHeld(path, flags, mode);
}

int __open_2(const char* path, int flags) { return openHeld(path, flags, 0); }
int __open64_2(const char* path, int flags) { return openHeld(path, flags, 0); }

int openat(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  return openAtHeld(dir, path, flags, mode);
}

int openat64(int dir, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  const mode_t mode = modeOf(flags, args);
  va_end(args);
  return openAtHeld(dir, path, flags, mode);
}
