#include <gtest/gtest.h>

#include "text/DisplayText.h"
#include "text/SystemMessage.h"
#include "text/Windows1252Literal.h"

namespace fw {
namespace {

// The system's words after a German sentence, for each kind of text a
// system or D-Bus service gives.
TEST(SystemMessage, TheSystemsTextIsQuotedAfterTheSentenceAndShownAsItReads) {
  const std::string_view german = "die Sitzung lässt sich nicht schließen"_cp1252;
  const struct {
    const char* what;
    std::string system;
    std::string bytes;  // what the message holds
    std::string shown;  // UTF-8, as displayed
  } cases[] = {
      {"nothing said", "", "die Sitzung l\xE4sst sich nicht schlie\xDF" "en",
       "die Sitzung lässt sich nicht schließen"},
      {"ASCII", "Permission denied",
       "die Sitzung l\xE4sst sich nicht schlie\xDF" "en (Systemmeldung: \"Permission denied\")",
       "die Sitzung lässt sich nicht schließen (Systemmeldung: \"Permission denied\")"},
      // D-Bus daemons quote names with typographic quotes.
      {"UTF-8 the code page holds",
       "org.freedesktop.DBus.Error.UnknownInterface: No such interface “org.x.Y”",
       "die Sitzung l\xE4sst sich nicht schlie\xDF" "en (Systemmeldung: "
       "\"org.freedesktop.DBus.Error.UnknownInterface: No such interface \x93org.x.Y\x94\")",
       "die Sitzung lässt sich nicht schließen (Systemmeldung: "
       "\"org.freedesktop.DBus.Error.UnknownInterface: No such interface “org.x.Y”\")"},
      {"UTF-8 beyond the code page", "Отказано в доступе",
       "die Sitzung lässt sich nicht schließen (Systemmeldung: \"Отказано в доступе\")",
       "die Sitzung lässt sich nicht schließen (Systemmeldung: \"Отказано в доступе\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string message = withSystemMessage(german, c.system);
    EXPECT_EQ(message, c.bytes);
    EXPECT_EQ(displayText(message), c.shown);
    EXPECT_EQ(displayText(message).find("\xC3\xA2\xE2\x82\xAC"), std::string::npos) << "no â€ in " << c.shown;
  }
}

// A sentence that names a path the system's words are about: path and
// words are converted together, so the message is one encoding throughout.
TEST(SystemMessage, APathAndTheSystemsWordsFollowTheSentenceInOneEncoding) {
  const std::string_view german = "Ordner lässt sich nicht anlegen: "_cp1252;
  const struct {
    const char* what;
    std::string outside;
    std::string system;
    std::string shown;  // UTF-8, as displayed
  } cases[] = {
      {"nothing said", "/home/u", "", "Ordner lässt sich nicht anlegen: /home/u"},
      {"ASCII", "/home/u", "Not a directory",
       "Ordner lässt sich nicht anlegen: /home/u (Systemmeldung: \"Not a directory\")"},
      {"an umlaut in the path", "/home/jürgen", "Not a directory",
       "Ordner lässt sich nicht anlegen: /home/jürgen (Systemmeldung: \"Not a directory\")"},
      {"a path beyond the code page", "/home/юра", "Not a directory",
       "Ordner lässt sich nicht anlegen: /home/юра (Systemmeldung: \"Not a directory\")"},
      {"words beyond the code page", "/home/jürgen", "Это не каталог",
       "Ordner lässt sich nicht anlegen: /home/jürgen (Systemmeldung: \"Это не каталог\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(displayText(withOutsideAndSystemMessage(german, c.outside, c.system)), c.shown);
  }
  EXPECT_EQ(withOutsideAndSystemMessage(german, "/home/jürgen", "Not a directory"),
            "Ordner l\xE4sst sich nicht anlegen: /home/j\xFCrgen (Systemmeldung: \"Not a directory\")");
}

}  // namespace
}  // namespace fw
