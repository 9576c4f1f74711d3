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

// A log line of the program's words, a port's name and the system's reason,
// which may itself be a message of both languages: one encoding, read as
// each part read alone.
TEST(OutsideText, JoinedPartsReadAsEachReadAlone) {
  const std::string_view german = "COM-Port nicht ge\xF6" "ffnet: ";
  const struct {
    const char* what;
    std::string reason;
    std::string bytes;  // what the line holds
    std::string shown;  // UTF-8, as displayed
  } cases[] = {
      {"ASCII", "No such file or directory", "COM-Port nicht ge\xF6" "ffnet: No such file or directory",
       "COM-Port nicht geöffnet: No such file or directory"},
      {"Windows-1252", "Ger\xE4t nicht vorhanden", "COM-Port nicht ge\xF6" "ffnet: Ger\xE4t nicht vorhanden",
       "COM-Port nicht geöffnet: Gerät nicht vorhanden"},
      {"UTF-8 the code page holds", "Gerät fehlt", "COM-Port nicht ge\xF6" "ffnet: Ger\xE4t fehlt",
       "COM-Port nicht geöffnet: Gerät fehlt"},
      {"UTF-8 beyond the code page", "Нет такого файла", "COM-Port nicht geöffnet: Нет такого файла",
       "COM-Port nicht geöffnet: Нет такого файла"},
      {"a UTF-8 message already", "Gerät nicht vorhanden (Systemmeldung: \"Нет\")",
       "COM-Port nicht geöffnet: Gerät nicht vorhanden (Systemmeldung: \"Нет\")",
       "COM-Port nicht geöffnet: Gerät nicht vorhanden (Systemmeldung: \"Нет\")"},
      {"nothing", "", "COM-Port nicht ge\xF6" "ffnet: ", "COM-Port nicht geöffnet: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string line = joinedText({german, c.reason, "\r"});
    EXPECT_EQ(line, c.bytes + "\r");
    EXPECT_EQ(displayText(line), c.shown + "\r");
  }
  // A UTF-8 part anywhere makes every Windows-1252 part UTF-8.
  EXPECT_EQ(joinedText({"Иван", german, "Ger\xE4t"}), "ИванCOM-Port nicht geöffnet: Gerät");
}

}  // namespace
}  // namespace fw
