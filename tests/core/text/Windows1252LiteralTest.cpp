#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "text/Windows1252.h"
#include "text/Windows1252Literal.h"

namespace fw {
namespace {

// The whole array, terminating zero excepted, so that a stray byte after
// the converted text shows.
template <std::size_t N>
constexpr std::string_view whole(const char (&bytes)[N]) {
  return {bytes, N - 1};
}

// The expected bytes are written as hex escapes, independently of the
// conversion under test.
TEST(Windows1252Literal, GivesTheBytesOfTheCodePage) {
  struct Case {
    std::string_view converted;
    std::string_view expected;
  } cases[] = {
      {whole(""_cp1252), ""},
      {whole("plain ASCII 0-9 ~"_cp1252), "plain ASCII 0-9 ~"},
      {whole("\r\n\t\"\\ \x04 \x7F"_cp1252), "\r\n\t\"\\ \x04 \x7F"},
      {whole("ä"_cp1252), "\xE4"},
      {whole("ö"_cp1252), "\xF6"},
      {whole("ü"_cp1252), "\xFC"},
      {whole("Ä"_cp1252), "\xC4"},
      {whole("Ö"_cp1252), "\xD6"},
      {whole("Ü"_cp1252), "\xDC"},
      {whole("ß"_cp1252), "\xDF"},
      {whole("€‚ƒ„…†‡ˆ‰Š‹ŒŽ"_cp1252), "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E"},
      {whole("‘’“”•–—˜™š›œžŸ"_cp1252), "\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B\x9C\x9E\x9F"},
      {whole("\u00A0¡¢£¤¥¦§¨©ª«¬\u00AD®¯°±²³´µ¶·¸¹º»¼½¾¿"_cp1252),
       "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB\xAC\xAD\xAE\xAF"
       "\xB0\xB1\xB2\xB3\xB4\xB5\xB6\xB7\xB8\xB9\xBA\xBB\xBC\xBD\xBE\xBF"},
      {whole("ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖ×ØÙÚÛÜÝÞß"_cp1252),
       "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
       "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"},
      {whole("àáâãäåæçèéêëìíîïðñòóôõö÷øùúûüýþÿ"_cp1252),
       "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
       "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"},
      // A literal concatenated of pieces takes the suffix as a whole.
      {whole("Der gewählte COM-Port konnte nicht geöffnet werden!\r"
             "Zum Übernehmen Speichern drücken!"_cp1252),
       "Der gew\xE4hlte COM-Port konnte nicht ge\xF6" "ffnet werden!\r"
       "Zum \xDC" "bernehmen Speichern dr\xFC" "cken!"},
      {whole("kein gültiger status zum 5. mal ; trenne com..."_cp1252),
       "kein g\xFCltiger status zum 5. mal ; trenne com..."},
      {whole("PC neustarten (ohne Rückfragen)"_cp1252), "PC neustarten (ohne R\xFC" "ckfragen)"},
      {whole("Und jetzt viel Spaß! - M.f.G. Quarnel\r"_cp1252), "Und jetzt viel Spa\xDF! - M.f.G. Quarnel\r"},
      {whole("die Sitzung lässt sich nicht schließen: "_cp1252),
       "die Sitzung l\xE4sst sich nicht schlie\xDF" "en: "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.converted, c.expected) << c.expected;
}

// The forms in which the program uses its German texts.
constexpr std::string_view kService = "Lautstärke"_cp1252;
constexpr const char* kPointer = "Signaltöne"_cp1252;
struct Row {
  std::string_view name;
  int id;
};
constexpr Row kRows[] = {{"Nächster Titel"_cp1252, 1}, {"Lautstärke hoch"_cp1252, 2}};
static_assert(kService == "Lautst\xE4rke");
static_assert(kRows[0].name == "N\xE4" "chster Titel" && kRows[1].id == 2);

TEST(Windows1252Literal, ServesWhereTheByteLiteralsServed) {
  const std::string port = "COM4";
  EXPECT_EQ("COM-Port \"" + port + "\" nicht geöffnet: "_cp1252 + port, "COM-Port \"COM4\" nicht ge\xF6" "ffnet: COM4");
  EXPECT_EQ("Update-Server ungültig: \""_cp1252 + port, "Update-Server ung\xFC" "ltig: \"COM4");
  EXPECT_EQ(std::string(kPointer), "Signalt\xF6ne");
  const bool press = true;
  EXPECT_STREQ(press ? " gedrückt"_cp1252 : " losgelassen", " gedr\xFC" "ckt");
  EXPECT_TRUE(std::string("oh \xE4hm.. comport is schon zu.") == "oh ähm.. comport is schon zu."_cp1252);
  static const std::vector<std::string> lines = {"COM4", "Bitte hier nichts drinn ändern!"_cp1252};
  EXPECT_EQ(lines[1], "Bitte hier nichts drinn \xE4ndern!");
}

TEST(Windows1252ByteOf, HasNoByteForC1ControlsOrCharactersBeyondTheCodePage) {
  struct Case {
    char32_t cp;
    int byte;
  } cases[] = {
      {0x00, 0x00},   {0x7F, 0x7F},    {0x80, -1},     {0x81, -1},     {0x9F, -1},
      {0xA0, 0xA0},   {0xFF, 0xFF},    {0x100, -1},    {0x20AC, 0x80}, {0x0153, 0x9C},
      {0x0178, 0x9F}, {0x0410, -1},    {0x2028, -1},   {0xFFFD, -1},   {0x1D11E, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(windows1252ByteOf(c.cp), c.byte) << std::hex << static_cast<std::uint32_t>(c.cp);
}

}  // namespace
}  // namespace fw
