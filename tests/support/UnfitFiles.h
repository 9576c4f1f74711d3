#pragma once
// Files in the place of the program's own that no reader should take whole
// or wait on, made on the real file system: a link to /dev/zero, a FIFO
// with no writer, a file one byte past the reader's cap, a folder.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace fw::test {

enum class Unfit { LinkToZero, Fifo, PastCap, Folder };

struct UnfitKind {
  Unfit kind;
  const char* name;
};

// Every kind, for a table of cases.
const std::vector<UnfitKind>& unfitKinds();

// Puts a file of `kind` at `path`. PastCap: `start` and then zero bytes up
// to `cap` + 1, sparse, so the test writes next to nothing. False, with
// the reason, when it cannot be made.
bool makeUnfit(Unfit kind, const std::string& path, std::size_t cap, std::string& error,
               const std::string& start = "");

// The reason the files adapter gives for a read of such a file.
std::string unfitReason(Unfit kind);

// Runs `read` and tells whether it was done within `limit`. A read still
// waiting then is let go by `letGo`, called until it returns, so that the
// test fails rather than hangs.
bool doneWithin(const std::function<void()>& read, const std::function<void()>& letGo,
                std::chrono::milliseconds limit);
// The same for a read that may wait on the FIFO at `fifo` (none there
// holds it open): a writer that comes and goes lets it see an empty file.
bool doneWithin(const std::function<void()>& read, const std::string& fifo, std::chrono::milliseconds limit);

}  // namespace fw::test
