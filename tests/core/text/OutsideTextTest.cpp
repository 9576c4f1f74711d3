#include <gtest/gtest.h>

#include "text/DisplayText.h"
#include "text/OutsideText.h"
#include "text/Windows1252Literal.h"

namespace fw {
namespace {

// The message as the user reads it, for each kind of path put into it.
TEST(OutsideText, AMessageWithAPathInItIsShownAsItReads) {
  const std::string_view before = "Die Datei \""_cp1252;
  const std::string_view after = "\" ist keine gültige KeyMap-Datei."_cp1252;
  const struct {
    const char* what;
    std::string path;
    std::string bytes;  // what the message holds
    std::string shown;  // UTF-8, as displayed
  } cases[] = {
      {"ASCII", "/home/a/x.kmap", "Die Datei \"/home/a/x.kmap\" ist keine g\xFCltige KeyMap-Datei.",
       "Die Datei \"/home/a/x.kmap\" ist keine gültige KeyMap-Datei."},
      {"UTF-8 the code page holds", "/home/jürgen/€.kmap",
       "Die Datei \"/home/j\xFCrgen/\x80.kmap\" ist keine g\xFCltige KeyMap-Datei.",
       "Die Datei \"/home/jürgen/€.kmap\" ist keine gültige KeyMap-Datei."},
      {"UTF-8 beyond the code page", "/home/иван/x.kmap",
       "Die Datei \"/home/иван/x.kmap\" ist keine gültige KeyMap-Datei.",
       "Die Datei \"/home/иван/x.kmap\" ist keine gültige KeyMap-Datei."},
      {"Windows-1252 already", "C:\\J\xFCrgen\\x.kmap",
       "Die Datei \"C:\\J\xFCrgen\\x.kmap\" ist keine g\xFCltige KeyMap-Datei.",
       "Die Datei \"C:\\Jürgen\\x.kmap\" ist keine gültige KeyMap-Datei."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = withOutsideText(before, c.path, after);
    EXPECT_EQ(message, c.bytes);
    EXPECT_EQ(displayText(message), c.shown);
  }
}

}  // namespace
}  // namespace fw
