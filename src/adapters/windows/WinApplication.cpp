#include "WinApplication.h"

#include <windows.h>

namespace fw::windows {

void WinApplication::quit() { PostQuitMessage(0); }

}  // namespace fw::windows
