#pragma once
// The file of the keys or buttons an input adapter holds down, on Windows:
// in the user's temporary folder (%TEMP%, as a rule %LOCALAPPDATA%\Temp),
// which outlives a killed program and is the user's alone.
#include <memory>
#include <string>

#include "portable/HeldRecord.h"

namespace fw::windows {

class WinHeldFile : public portable::HeldFileStore {
 public:
  explicit WinHeldFile(std::wstring path);

  const std::wstring& path() const { return path_; }
  const std::string& name() const override { return name_; }
  // Neither a link nor anything but a file on a disk is read.
  std::optional<std::string> read(std::string& reason) override;
  bool write(std::string_view bytes, std::string& reason) override;
  bool remove(std::string& reason) override;

 private:
  std::wstring path_;
  std::string name_;
};

// Where the program of `programFolder` keeps its list of `what` held in
// this session: %TEMP%\Fernwink\SESSION-KEY.WHAT (a user's two sessions
// have a keyboard each). Null when there is no temporary folder.
std::unique_ptr<WinHeldFile> heldFileIn(const std::string& programFolder, const std::string& what);

}  // namespace fw::windows
