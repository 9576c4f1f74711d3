#pragma once

namespace fw {

// The running program as the toolkit sees it.
class Application {
 public:
  virtual ~Application() = default;
  // The main window has closed: leave the message loop and end.
  virtual void quit() = 0;
};

}  // namespace fw
