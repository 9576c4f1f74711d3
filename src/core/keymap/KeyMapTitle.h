#pragma once
// The unsaved-changes state of the KeyMap: the flag keyMapModified and the
// "*" that ends the main window's title while it is set.
#include <string>
#include <string_view>

namespace fw {

class TForm1;
struct StateFlags;

// "Fernwink - " and the file name.
std::string keyMapTitle(std::string_view fileName);

// Sets keyMapModified and appends "*" unless the title ends in one already.
void markKeyMapModified(TForm1& form, StateFlags& state);

// Clears keyMapModified and drops a trailing "*"; the file name stays.
void clearKeyMapModified(TForm1& form, StateFlags& state);

}  // namespace fw
