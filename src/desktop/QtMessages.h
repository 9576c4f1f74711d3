#pragma once
// What Qt and its plugins say on standard error (a sound server that is not
// there, a platform plugin's trouble) is a library's English: quoted after
// a German sentence of the program's own, as every system text is.
#include <string>

namespace fw::desktop {

// The line standard error shows for one message of Qt's.
std::string qtMessageLine(const std::string& message);
// From now on, Qt's messages go to standard error as qtMessageLine says.
void quoteQtMessages();

}  // namespace fw::desktop
