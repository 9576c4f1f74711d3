#pragma once
// What a process of the benchmark costs, read from /proc.
#include <sys/types.h>

#include <cstdint>

namespace fw::bench {

// The CPU time of every thread of `pid` so far, in nanoseconds (0 for no
// such process): each thread's schedstat, finer than the clock ticks of stat.
std::int64_t cpuNs(pid_t pid);
// VmHWM: the most resident memory the process has had, in MiB.
double peakMiB(pid_t pid);

}  // namespace fw::bench
