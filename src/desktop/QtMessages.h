#pragma once
// What Qt and its plugins say on standard error (a sound server that is not
// there, a platform plugin's trouble) is a library's English: quoted after
// a German sentence of the program's own, as every system text is.
#include <functional>
#include <string>

namespace fw::desktop {

// The line standard error shows for one message of Qt's.
std::string qtMessageLine(const std::string& message);
// From now on, Qt's messages go to standard error as qtMessageLine says.
void quoteQtMessages();
// Runs before each of Qt's messages on the main thread is written (the
// log lines that wait go first); empty: nothing.
void setBeforeQtMessage(std::function<void()> before);

}  // namespace fw::desktop
