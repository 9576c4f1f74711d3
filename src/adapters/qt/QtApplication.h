#pragma once
// The running program: quit leaves the application's event loop once the
// current handler has returned (QCoreApplication::quit).
#include "platform/Application.h"

namespace fw::qt {

class QtApplication : public Application {
 public:
  void quit() override;
};

}  // namespace fw::qt
