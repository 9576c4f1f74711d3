#pragma once
// A test program of this folder started as a child process, and the files
// it records into.
#include <windows.h>

#include <string>
#include <vector>

namespace fw::test {

// The folder of the running test executable, with a trailing backslash.
std::wstring testFolder();
// A fresh file name in the temporary folder.
std::wstring temporaryFile(const wchar_t* prefix);
// The file's bytes; empty when it cannot be read.
std::string fileBytes(const std::wstring& path);
std::vector<std::string> fileLines(const std::wstring& path);

class ChildProgram {
 public:
  // Starts `program` (a file of the test folder) with `arguments`.
  ChildProgram(const std::wstring& program, const std::wstring& arguments);
  ~ChildProgram();
  ChildProgram(const ChildProgram&) = delete;
  ChildProgram& operator=(const ChildProgram&) = delete;

  bool started() const { return process_.hProcess != nullptr; }
  // Ends it at once, as a kill does: nothing of its own runs any more.
  void kill();
  // Waits for the end; false when it did not come in time.
  bool waitForExit(DWORD milliseconds);
  DWORD exitCode() const;

 private:
  PROCESS_INFORMATION process_{};
};

}  // namespace fw::test
