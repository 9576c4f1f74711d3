#pragma once
// Whether the toolkit will find the display it is about to use. Qt ends the
// process (and advises reinstalling) when it cannot connect; the program
// asks first, so that it can say what is wrong and exit as a command does.
#include <string>

namespace fw::desktop {

// Empty when the display can be reached; else the message for the user.
std::string displayProblem();

}  // namespace fw::desktop
