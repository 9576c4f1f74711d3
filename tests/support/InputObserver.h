#pragma once
// Another process that watches the X server's input: every key and button
// event it receives, from any client, as a line ("KeyPress 38").
#include <sys/types.h>

#include <string>
#include <vector>

namespace fw::test {

class InputObserver {
 public:
  InputObserver() = default;
  ~InputObserver();
  InputObserver(const InputObserver&) = delete;
  InputObserver& operator=(const InputObserver&) = delete;

  // Starts watching the server of $DISPLAY; true once it records.
  bool start();
  // The lines seen before `line`, which is consumed; stops short (without
  // it) after a generous time limit.
  std::vector<std::string> linesBefore(const std::string& line);
  // The next `count` lines; fewer when they do not come within the limit.
  std::vector<std::string> take(std::size_t count);

 private:
  bool nextLine(std::string& line);

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string buffer_;
};

}  // namespace fw::test
