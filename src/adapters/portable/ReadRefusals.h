#pragma once
// The reasons the files adapters give for a file they open but will not
// read, in the same words on every system, so that a box or a log line
// reads alike on Linux and on Windows.
namespace fw::portable {

// A folder, a device, a FIFO, a socket: its bytes have no end or no
// meaning as a file's.
inline constexpr const char* kNotARegularFile = "Not a regular file";
// More than the reader's cap for a file of its kind (POSIX's words for EFBIG).
inline constexpr const char* kFileTooLarge = "File too large";

}  // namespace fw::portable
