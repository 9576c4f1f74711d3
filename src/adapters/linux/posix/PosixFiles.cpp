#include "PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>

#include "portable/ReadRefusals.h"
#include "portable/TemporaryFiles.h"
#include "text/SystemMessage.h"

namespace fw::posix {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The rename is durable only once the folder's entry is on the disk too.
void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string fileNameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string tempPrefixFor(const std::string& path) { return portable::temporaryPrefixFor(fileNameOf(path)); }

// The temporary files in `folder` whose name starts with `prefix`.
void removeStaleTemps(const std::string& folder, const std::string& prefix) {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto now = fs::file_time_type::clock::now();
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!portable::isTemporaryName(name, prefix)) continue;
    const auto written = entry.last_write_time(error);
    if (!error && portable::isStale(std::chrono::duration_cast<std::chrono::seconds>(now - written)))
      fs::remove(entry.path(), error);
  }
}

// The file that replaces another keeps its permissions and group, so that a
// file the user made private stays so. A new file gets the permissions an
// ordinary create would give it.
void keepPermissions(int fd, const struct stat* replaced, unsigned mode) {
  if (replaced) {
    // Only a member of the group, or root, may give it: else the file has
    // the user's own group.
    if (::fchown(fd, static_cast<uid_t>(-1), replaced->st_gid) != 0) errno = 0;
    ::fchmod(fd, replaced->st_mode & 07777);
    return;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, static_cast<mode_t>(mode) & ~mask);
}

// A file that grows while it is read is still cut at the cap: what is
// read counts, not what fstat said.
std::optional<std::string> readRegular(int fd, std::size_t mostBytes, std::string& reason) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    reason = systemReason(errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    reason = S_ISDIR(status.st_mode) ? systemReason(EISDIR) : portable::kNotARegularFile;
    return std::nullopt;
  }
  if (static_cast<unsigned long long>(status.st_size) > mostBytes) {
    reason = portable::kFileTooLarge;
    return std::nullopt;
  }
  // Reads of a regular file ignore the flag, except where a file system
  // honours it (FUSE, a mandatory lock) and would answer EAGAIN: it goes.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string content;
  content.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[65536];
  for (;;) {
    // One byte past the cap is enough to know the file is too large.
    const std::size_t left = mostBytes - content.size();
    const std::size_t want = left < sizeof buffer ? left + 1 : sizeof buffer;
    const ssize_t n = ::read(fd, buffer, want);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      reason = systemReason(errno);
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(n));
    if (content.size() > mostBytes) {
      reason = portable::kFileTooLarge;
      return std::nullopt;
    }
  }
  return content;
}

}  // namespace

// Opened without waiting: a FIFO would wait for a writer, and a device
// (a tty, a modem) for its line. Only after fstat on the open file, not a
// stat of the name before, is it known what was opened.
std::optional<std::string> PosixFiles::read(const std::string& path, std::size_t mostBytes, std::string& reason) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    reason = systemReason(errno);
    return std::nullopt;
  }
  auto content = readRegular(fd, mostBytes, reason);
  ::close(fd);
  return content;
}

bool PosixFiles::write(const std::string& path, std::string_view bytes, std::string& reason) {
  struct stat old {};
  const bool replacing = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // A rename would replace a file its owner made read-only; Windows refuses
  // to, and so does the program on both.
  if (replacing && (old.st_mode & S_IWUSR) == 0) {
    reason = systemReason(EACCES);
    return false;
  }
  std::string temp = folderOf(path) + "/" + tempPrefixFor(path) + std::string(portable::kTemporaryRandomPart, 'X');
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    reason = systemReason(errno);
    return false;
  }
  keepPermissions(fd, replacing ? &old : nullptr, mode_);

  const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
  const int writeError = errno;
  if (::close(fd) != 0 || !written) {
    reason = systemReason(written ? errno : writeError);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    reason = systemReason(errno);
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(folderOf(path));
  removeStaleTemps(folderOf(path), tempPrefixFor(path));
  return true;
}

// Any ".NAME.fernwink-XXXXXX": a file not written again in this run would
// keep its leftovers for ever.
void removeStaleTemporaries(const std::string& folder) { removeStaleTemps(folder, "."); }

std::string folderUnwritableReason(const std::string& folder) {
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return {};
  return withSystemMessage("kein Schreibzugriff", std::strerror(errno));
}

}  // namespace fw::posix
