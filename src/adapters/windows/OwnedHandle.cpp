#include "OwnedHandle.h"

#include <windows.h>

namespace fw::windows {

OwnedHandle::~OwnedHandle() {
  if (handle_) CloseHandle(handle_);
}

}  // namespace fw::windows
