#include <gtest/gtest.h>

#include "text/Bytes.h"
#include "text/DisplayText.h"

namespace fw {
namespace {

TEST(ParseDecimal, AcceptsTheOptionValueForms) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  } cases[] = {
      {"2000", 2000},
      {"0", 0},
      {"  500", 500},
      {"+15", 15},
      {"-7", -7},
      {"2147483647", 2147483647},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"-", std::nullopt},
      {"12a", std::nullopt},
      {"12 ", std::nullopt},
      {"1 2", std::nullopt},
      {"\t5", std::nullopt},
      {"0x10", std::nullopt},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(TailFrom, IsEmptyWhenTheTextIsShorter) {
  EXPECT_EQ(tailFrom("stopsound2000", 9), "2000");
  EXPECT_EQ(tailFrom("stopsound", 9), "");
  EXPECT_EQ(tailFrom("stop", 9), "");
}

TEST(EqualsIgnoreCase, FoldsAsciiOnly) {
  EXPECT_TRUE(equalsIgnoreCase("com4", "COM4"));
  EXPECT_FALSE(equalsIgnoreCase("COM4", "COM41"));
  EXPECT_FALSE(equalsIgnoreCase("\xE4", "\xC4"));
}

TEST(DisplayText, ShowsUtf8AsItIsAndAnythingElseAsWindows1252) {
  EXPECT_EQ(displayText("Связать с"), "Связать с");
  EXPECT_EQ(displayText("Ver\xE4nderungen"), "Veränderungen");
  EXPECT_EQ(displayText("Spa\xDF \x80 \x9F"), "Spaß € Ÿ");
  EXPECT_EQ(displayText("plain"), "plain");
}

// Log entries start with a carriage return and may hold CR LF (received
// serial text): on a terminal each is a line, none left over at the end.
TEST(TerminalLogLine, EachCarriageReturnIsALineBreakAndNoneEndsIt) {
  EXPECT_EQ(terminalLogLine("\rRX: +CKEV: 1,1\r\n"), "\nRX: +CKEV: 1,1");
  EXPECT_EQ(terminalLogLine("auswertung:   5"), "auswertung:   5");
  EXPECT_EQ(terminalLogLine("\rVer\xE4nderungen\r\r"), "\nVeränderungen");
  EXPECT_EQ(terminalLogLine("\r\n"), "");
}

// What a phone sends is logged: terminal escapes (a window title, a cleared
// screen, a cursor move), C1 controls and DEL come out as their bytes
// written out, in UTF-8 and in Windows-1252 text alike; line breaks and
// tabs stay, and so does everything printable.
TEST(TerminalLogLine, WritesControlCharactersOutAsTheirBytes) {
  const struct {
    const char* name;
    std::string message;
    std::string line;
  } cases[] = {
      {"window title (OSC)", "\rRX: \x1B]0;owned\x07\r\n", "\nRX: \\x1B]0;owned\\x07"},
      {"clear screen", "RX: \x1B[2J\x1B[H+CKEV: 1,1", "RX: \\x1B[2J\\x1B[H+CKEV: 1,1"},
      {"NUL, backspace, DEL", std::string("a\0b\x08" "c\x7F", 6), "a\\x00b\\x08" "c\\x7F"},
      {"C1 CSI in UTF-8", "RX: \xC2\x9B" "2J \xC3\xA4", "RX: \\xC2\\x9B" "2J \xC3\xA4"},
      {"an unassigned Windows-1252 byte, which reads as C1 OSC", "Ver\xE4nd \x9D" "0;x", "Ver\xC3\xA4nd \\x9D" "0;x"},
      {"Windows-1252 euro stays", "\x80 \xE4", "\xE2\x82\xAC \xC3\xA4"},
      {"tab and line breaks stay", "a\tb\r\nc\nd", "a\tb\n\nc\nd"},
      {"a four-byte character stays", "\xF0\x9D\x84\x9E", "\xF0\x9D\x84\x9E"},
      {"an escape at the end", "x\x1B", "x\\x1B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(terminalLogLine(c.message), c.line);
  }
}

TEST(IsValidUtf8, RejectsBrokenSequences) {
  EXPECT_TRUE(isValidUtf8("ä€𝄞"));
  EXPECT_FALSE(isValidUtf8("\xC3"));          // cut off
  EXPECT_FALSE(isValidUtf8("\xE4nd"));        // Windows-1252 umlaut before ASCII
  EXPECT_FALSE(isValidUtf8("\xC0\x80"));      // overlong
  EXPECT_FALSE(isValidUtf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(isValidUtf8("\xE2\x82"));      // cut off at the end
}

}  // namespace
}  // namespace fw
