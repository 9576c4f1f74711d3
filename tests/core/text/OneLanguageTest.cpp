#include <gtest/gtest.h>

#include "OneLanguage.h"

namespace fw::one_language {
namespace {

// The check the adapters' messages go through finds the program's own
// English and nothing of what it quotes or names.
TEST(OneLanguage, FindsTheProgramsOwnEnglishWordsOnly) {
  const struct {
    const char* message;
    std::vector<std::string> english;
  } cases[] = {
      {"no port selected", {"no", "selected"}},
      {"cannot write /home/u/.config/autostart/Fernwink.desktop: Is a directory", {"cannot", "write", "Is", "a"}},
      {"GET http://x/y: status 302, redirect to /fernwinkupdate.php not followed", {"redirect", "to", "not", "followed"}},
      {"fernwink: not shown, the program is ending: a file dialog to save",
       {"not", "shown", "the", "program", "is", "ending", "a", "file", "to"}},
      {"Tray nicht verfügbar: this desktop shows no tray icons", {"this", "no"}},
      // German with the system's English quoted, paths and calls named.
      {"kein Port gewählt", {}},
      {"Autostart-Eintrag l\xE4sst sich nicht schreiben: /home/the-user/no such folder/x "
       "(Systemmeldung: \"Is a directory\")",
       {}},
      {"Ger\xE4t nicht vorhanden (Systemmeldung: \"No such file or directory\")", {}},
      {"Shell_NotifyIconW NIM_MODIFY schlug fehl: Fehler 5", {}},
      {"Bluetooth: bthprops.cpl nicht geladen", {}},
      {"Status 302, Weiterleitung nach /fernwinkupdate.php nicht befolgt", {}},
      {"die Verbindung ist in Ordnung, was an dem Port liegt", {}},
      // A quote that is never closed hides the rest, as the reader would.
      {"kein Port (Systemmeldung: \"no such port", {}},
      {"(Systemmeldung: \"x\") and (Systemmeldung: \"y\") or", {"and", "or"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(englishWordsIn(c.message), c.english);
  }
}

}  // namespace
}  // namespace fw::one_language
