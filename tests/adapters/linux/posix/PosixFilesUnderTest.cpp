// The POSIX files adapter under the tests every files adapter passes.
#include <cstring>

#include "FilesUnderTest.h"
#include "linux/posix/PosixFiles.h"

namespace fw::files_contract {

std::unique_ptr<Files> makeFiles() { return std::make_unique<posix::PosixFiles>(); }
void removeStaleTemporaries(const std::string& folder) { posix::removeStaleTemporaries(folder); }
std::string folderUnwritableReason(const std::string& folder) { return posix::folderUnwritableReason(folder); }
std::string missingFileReason() { return std::strerror(ENOENT); }

}  // namespace fw::files_contract
