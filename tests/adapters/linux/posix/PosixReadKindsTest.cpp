// What the POSIX files adapter reads: regular files up to the reader's
// cap, and nothing else. A device, a FIFO or a folder in a file's place is
// refused at once, before any byte is read, as an unreadable file is.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "UnfitFiles.h"
#include "linux/posix/PosixFiles.h"

namespace fw::posix {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr std::size_t kCap = 4096;

struct PosixReadKinds : ::testing::Test {
  fs::path folder;
  PosixFiles files;

  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "fernwink-kinds-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(pattern.data()));
    folder = pattern;
  }
  void TearDown() override { fs::remove_all(folder); }

  struct Outcome {
    bool inTime = false;
    std::optional<std::string> bytes;
    std::string reason;
  };
  Outcome read(const fs::path& path, std::size_t cap = kCap, std::function<void()> letGo = {}) {
    Outcome o;
    const auto reading = [&] { o.bytes = files.read(path.string(), cap, o.reason); };
    o.inTime = letGo ? test::doneWithin(reading, letGo, 5s) : test::doneWithin(reading, path.string(), 5s);
    return o;
  }
};

TEST_F(PosixReadKinds, AFileThatIsNoneOfItsKindIsRefusedAtOnceWithTheReason) {
  for (const auto& k : test::unfitKinds()) {
    const fs::path path = folder / "config.ini";
    fs::remove_all(path);
    std::string error;
    ASSERT_TRUE(test::makeUnfit(k.kind, path.string(), kCap, error, "autostartfalse\r\n")) << error;
    const auto o = read(path);
    EXPECT_TRUE(o.inTime) << k.name;
    EXPECT_FALSE(o.bytes) << k.name;
    EXPECT_EQ(o.reason, test::unfitReason(k.kind)) << k.name;
  }
}

// Other things a name can stand for: each is refused, none waits.
TEST_F(PosixReadKinds, DevicesAndAFifoWithAWriterAreNoFiles) {
  const fs::path fifo = folder / "held.fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  // A writer that keeps the FIFO open and never writes: a read would wait
  // for it for ever.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  const auto letGo = [&] {
    if (writer >= 0) ::close(writer);
    writer = -1;
  };
  const struct {
    fs::path path;
    const char* what;
  } cases[] = {
      {"/dev/urandom", "a device without end"},
      {"/dev/null", "a device that reads empty"},
      {"/dev/tty", "a terminal"},
      {fifo, "a FIFO with a writer"},
      {folder, "the folder itself"},
  };
  for (const auto& c : cases) {
    const auto o = read(c.path, kCap, letGo);
    EXPECT_TRUE(o.inTime) << c.what;
    EXPECT_FALSE(o.bytes) << c.what;
    EXPECT_FALSE(o.reason.empty()) << c.what;
  }
  letGo();
  ::close(reader);
}

TEST_F(PosixReadKinds, AFileOfItsCapIsReadWholeAndOneBytePastIsNot) {
  const std::string full(kCap, 'k');
  const struct {
    std::string bytes;
    bool read;
  } cases[] = {{"", true}, {full, true}, {full + "k", false}, {full + std::string(200000, 'k'), false}};
  for (const auto& c : cases) {
    std::string reason;
    ASSERT_TRUE(files.write((folder / "lastkm.kmap").string(), c.bytes, reason)) << reason;
    const auto o = read(folder / "lastkm.kmap");
    ASSERT_EQ(o.bytes.has_value(), c.read) << c.bytes.size();
    if (c.read) EXPECT_EQ(*o.bytes, c.bytes);
    else EXPECT_EQ(o.reason, "File too large") << c.bytes.size();
  }
}

// A file whose size the system gives as 0 (a /proc file) but that holds
// more: what is read counts against the cap, not what fstat said.
TEST_F(PosixReadKinds, AFileLargerThanItsSizeSaysIsStillHeldToTheCap) {
  struct stat status {};
  ASSERT_EQ(stat("/proc/self/status", &status), 0);
  ASSERT_TRUE(S_ISREG(status.st_mode));
  ASSERT_EQ(status.st_size, 0);
  const auto small = read("/proc/self/status", 64);
  EXPECT_FALSE(small.bytes);
  EXPECT_EQ(small.reason, "File too large");
  const auto large = read("/proc/self/status", kCap);
  ASSERT_TRUE(large.bytes) << large.reason;
  EXPECT_NE(large.bytes->find("Name:"), std::string::npos);
}

// A link to a regular file is that file: only what it leads to counts.
TEST_F(PosixReadKinds, ALinkToARegularFileIsReadAsThatFile) {
  std::string reason;
  ASSERT_TRUE(files.write((folder / "real.kmap").string(), "bytes", reason)) << reason;
  fs::create_symlink(folder / "real.kmap", folder / "lastkm.kmap");
  const auto o = read(folder / "lastkm.kmap");
  ASSERT_TRUE(o.bytes) << o.reason;
  EXPECT_EQ(*o.bytes, "bytes");
}

}  // namespace
}  // namespace fw::posix
