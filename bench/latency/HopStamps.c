// Preloaded into fernwink by bench_latency --hops: stamps the returns of
// poll, the start of its log lines on standard error, of reads of the serial port (the device FERNWINK_HOP_TTY, known by
// the descriptor its open returned) and the start of writes to a socket
// into the file FERNWINK_HOP_FILE (mapped shared, so that stamping costs no
// system call and survives the program's kill).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <string.h>
#include <stdatomic.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <time.h>
#include <unistd.h>

#include "HopStamps.h"

static struct HopFile* hops;
static const char* ttyPath;
static _Atomic int ttyFd = -1;
// Per descriptor: 0 not looked at, 2 a socket, 3 other; forgotten at close.
static _Atomic unsigned char kinds[4096];

__attribute__((constructor)) static void mapFile(void) {
  const char* path = getenv("FERNWINK_HOP_FILE");
  ttyPath = getenv("FERNWINK_HOP_TTY");
  if (!path) return;
  const int fd = open(path, O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  void* map = mmap(NULL, sizeof(struct HopFile), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  close(fd);
  if (map != MAP_FAILED) hops = map;
}

static int kindOf(int fd) {
  if (fd < 0 || fd >= 4096) return 3;
  int kind = kinds[fd];
  if (kind) return kind;
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISSOCK(info.st_mode))
    kind = 2;
  else
    kind = 3;
  kinds[fd] = (unsigned char)kind;
  return kind;
}

static void stamp(int kind, int fd) {
  if (!hops) return;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const uint64_t i = atomic_fetch_add((_Atomic uint64_t*)&hops->count, 1);
  if (i >= sizeof hops->records / sizeof hops->records[0]) return;
  hops->records[i] = (struct HopRecord){(int64_t)now.tv_sec * 1000000000 + now.tv_nsec, kind, fd};
}

ssize_t read(int fd, void* buffer, size_t size) {
  static ssize_t (*real)(int, void*, size_t);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "read");
  const ssize_t n = real(fd, buffer, size);
  if (n > 0 && fd == ttyFd) stamp(HOP_TTY_READ, fd);
  return n;
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
  static ssize_t (*real)(int, const struct iovec*, int);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "writev");
  if (kindOf(fd) == 2) stamp(HOP_SOCK_WRITE, fd);
  return real(fd, iov, count);
}

ssize_t sendmsg(int fd, const struct msghdr* message, int flags) {
  static ssize_t (*real)(int, const struct msghdr*, int);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "sendmsg");
  if (kindOf(fd) == 2) stamp(HOP_SOCK_WRITE, fd);
  return real(fd, message, flags);
}

int poll(struct pollfd* fds, nfds_t count, int timeout) {
  static int (*real)(struct pollfd*, nfds_t, int);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "poll");
  const int n = real(fds, count, timeout);
  if (n > 0) stamp(HOP_POLL, -1);
  return n;
}

int ppoll(struct pollfd* fds, nfds_t count, const struct timespec* timeout, const sigset_t* mask) {
  static int (*real)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "ppoll");
  const int n = real(fds, count, timeout, mask);
  if (n > 0) stamp(HOP_POLL, -1);
  return n;
}

// The fortified programs' read.
ssize_t __read_chk(int fd, void* buffer, size_t size, size_t bufferSize) {
  (void)bufferSize;
  return read(fd, buffer, size);
}

static int noteOpen(const char* path, int fd) {
  if (fd >= 0 && ttyPath && strcmp(path, ttyPath) == 0) ttyFd = fd;
  if (fd >= 0 && fd < 4096) kinds[fd] = 0;
  return fd;
}

int open(const char* path, int flags, ...) {
  static int (*real)(const char*, int, ...);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "open");
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  va_end(args);
  return noteOpen(path, real(path, flags, mode));
}

int open64(const char* path, int flags, ...) {
  static int (*real)(const char*, int, ...);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "open64");
  va_list args;
  va_start(args, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(args, mode_t) : 0;
  va_end(args);
  return noteOpen(path, real(path, flags, mode));
}

int close(int fd) {
  static int (*real)(int);
  if (!real) *(void**)&real = dlsym(RTLD_NEXT, "close");
  if (fd == ttyFd) ttyFd = -1;
  if (fd >= 0 && fd < 4096) kinds[fd] = 0;
  return real(fd);
}

// fernwink's log lines are "fernwink: %s\n" with the line as the argument.
static int logLineOf(const char* format, va_list args) {
  if (strcmp(format, "fernwink: %s\n") != 0) return HOP_LOG_OTHER;
  va_list copy;
  va_copy(copy, args);
  const char* line = va_arg(copy, const char*);
  va_end(copy);
  if (strncmp(line, "RX:", 3) == 0) return HOP_LOG_RX;
  if (strncmp(line, "auswertung:", 11) == 0) return HOP_LOG_EVALUATION;
  if (strncmp(line, "aw-fertig", 9) == 0) return HOP_LOG_DONE;
  return HOP_LOG_OTHER;
}

int fprintf(FILE* stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  if (stream == stderr) stamp(HOP_LOG, logLineOf(format, args));
  const int n = vfprintf(stream, format, args);
  va_end(args);
  return n;
}

int __fprintf_chk(FILE* stream, int flag, const char* format, ...) {
  (void)flag;
  va_list args;
  va_start(args, format);
  if (stream == stderr) stamp(HOP_LOG, logLineOf(format, args));
  const int n = vfprintf(stream, format, args);
  va_end(args);
  return n;
}
