#pragma once
// Real files, with every successful write recorded by its name in the
// program's folder.
#include "platform/Files.h"

namespace fw::fake {

class Transcript;

class RecordingFiles : public Files {
 public:
  RecordingFiles(Files& real, Transcript& transcript) : real_(real), transcript_(transcript) {}
  std::optional<std::string> read(const std::string& path, std::string& reason) override;
  bool write(const std::string& path, std::string_view bytes, std::string& reason) override;

 private:
  Files& real_;
  Transcript& transcript_;
};

}  // namespace fw::fake
