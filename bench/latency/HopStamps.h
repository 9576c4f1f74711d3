#pragma once
// The records the hop-stamping library (HopStamps.c, preloaded into
// fernwink by bench_latency --hops) writes into a shared file: each a
// CLOCK_MONOTONIC time of a system call's return in the program, so that
// the way of one key line can be cut into its hops without changing the
// program.
#include <stdint.h>

enum HopKind {
  HOP_POLL = 1,       // poll or ppoll came back with a ready descriptor
  HOP_TTY_READ = 2,   // a read of a terminal (the serial port) returned data
  HOP_SOCK_WRITE = 3,  // writev or sendmsg on a socket (the X server's) began
  HOP_LOG = 4          // a log line to standard error began; fd: which line
};

// The log lines told apart by HOP_LOG, in the records' fd.
enum HopLogLine { HOP_LOG_OTHER = 0, HOP_LOG_RX = 1, HOP_LOG_EVALUATION = 2, HOP_LOG_DONE = 3 };

struct HopRecord {
  int64_t ns;
  int32_t kind;
  int32_t fd;
};

struct HopFile {
  uint64_t count;  // records written so far (atomic)
  struct HopRecord records[1 << 20];
};
