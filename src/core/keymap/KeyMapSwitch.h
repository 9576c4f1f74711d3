#pragma once
// The KeyMap switch of an entry: the named file replaces the KeyMap.
#include <string>

namespace fw {

class Files;
class TForm1;

// Shortens the repeat timer's interval by 10 ms (not below 0), then reads
// the file into ListView1. False, with the text of the error box in
// `error`, when the file cannot be read; the KeyMap is then untouched.
bool loadekeymap(TForm1& form, Files& files, const std::string& path, std::string& error);

}  // namespace fw
