#pragma once
// The files adapter of the system the tests run on, for the tests that every
// files adapter must pass (FilesContractTest.cpp). Each system's test
// program links its own definition.
#include <memory>
#include <string>

#include "platform/Files.h"

namespace fw::files_contract {

std::unique_ptr<Files> makeFiles();
void removeStaleTemporaries(const std::string& folder);
std::string folderUnwritableReason(const std::string& folder);
// The system's reason for a file that is not there, as the adapter tells it.
std::string missingFileReason();

}  // namespace fw::files_contract
