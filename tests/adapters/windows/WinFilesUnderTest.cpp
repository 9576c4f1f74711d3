// The Win32 files adapter under the tests every files adapter passes.
#include "FilesUnderTest.h"
#include "windows/WinFiles.h"
#include "wintext/CodePageText.h"

namespace fw::files_contract {

std::unique_ptr<Files> makeFiles() { return std::make_unique<windows::WinFiles>(); }
void removeStaleTemporaries(const std::string& folder) { windows::removeStaleTemporaries(folder); }
std::string folderUnwritableReason(const std::string& folder) { return windows::folderUnwritableReason(folder); }
std::string missingFileReason() { return windows::systemErrorText(ERROR_FILE_NOT_FOUND); }

}  // namespace fw::files_contract
