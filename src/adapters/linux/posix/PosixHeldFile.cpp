#include "linux/posix/PosixHeldFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "text/Windows1252Literal.h"

namespace fw::posix {

namespace {

std::string systemReason(int error) { return std::strerror(error); }

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The bytes of an open regular file of at most the cap; none with a
// reason otherwise.
std::optional<std::string> readCapped(int fd, std::string& reason) {
  struct stat status {};
  if (fstat(fd, &status) != 0) return reason = systemReason(errno), std::nullopt;
  if (!S_ISREG(status.st_mode)) return reason = "keine gewöhnliche Datei"_cp1252, std::nullopt;
  std::string bytes(portable::kHeldFileCap + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return reason = systemReason(errno), std::nullopt;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > portable::kHeldFileCap)
    return reason = "größer als "_cp1252 + std::to_string(portable::kHeldFileCap) + " Bytes", std::nullopt;
  bytes.resize(got);
  return bytes;
}

// "x11-:0" and a path of the program folder fit in one file name.
std::string safeName(std::string_view name) {
  std::string safe;
  for (char c : name) safe += (c == '/' || c == '\0') ? '_' : c;
  return safe;
}

}  // namespace

std::optional<std::string> PosixHeldFile::read(std::string& reason) {
  reason.clear();
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno != ENOENT) reason = errno == ELOOP ? "eine symbolische Verknüpfung" : systemReason(errno);
    return std::nullopt;
  }
  std::optional<std::string> bytes = readCapped(fd, reason);
  ::close(fd);
  return bytes;
}

bool PosixHeldFile::write(std::string_view bytes, std::string& reason) {
  const std::string folder = folderOf(path_);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return reason = systemReason(errno), false;
  const std::string temporary = path_ + ".new";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return reason = systemReason(errno), false;
  const bool written = writeAll(fd, bytes);
  const int writeError = errno;
  if (::close(fd) != 0 || !written || ::rename(temporary.c_str(), path_.c_str()) != 0) {
    reason = systemReason(written ? errno : writeError);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool PosixHeldFile::remove(std::string& reason) {
  if (::unlink(path_.c_str()) == 0 || errno == ENOENT) return true;
  reason = systemReason(errno);
  return false;
}

std::unique_ptr<portable::HeldFileStore> heldFileIn(const std::string& runtimeFolder, const std::string& device,
                                                    const std::string& programFolder, const std::string& what) {
  if (runtimeFolder.empty() || runtimeFolder.front() != '/' || programFolder.empty()) return nullptr;
  // Two spellings of one folder are one program (it runs once a folder).
  char canonical[PATH_MAX];
  const std::string folder = ::realpath(programFolder.c_str(), canonical) ? canonical : programFolder;
  return std::make_unique<PosixHeldFile>(runtimeFolder + "/fernwink/" + safeName(device) + "-" +
                                         portable::folderKey(folder) + "." + what);
}

}  // namespace fw::posix
