#pragma once
// A fresh folder under /tmp for one test, removed with everything in it.
#include <string>

namespace fw::desktop::test {

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Makes the folder `name` (one level, any bytes but '/') and returns its path.
  std::string makeFolder(const std::string& name) const;

 private:
  std::string path_;
};

// The whole file, or nothing when it cannot be read.
std::string readFile(const std::string& path);
void writeFile(const std::string& path, const std::string& text, unsigned mode = 0644);
bool exists(const std::string& path);

}  // namespace fw::desktop::test
