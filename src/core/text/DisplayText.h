#pragma once
// How a byte string of the core becomes text on screen. Russian captions are
// held as UTF-8; German messages and stored tokens are Windows-1252 bytes.
// A string that is valid UTF-8 is shown as UTF-8, any other as Windows-1252:
// a Windows-1252 umlaut followed by ASCII is never valid UTF-8, so the two
// never meet in one string.
#include <string>
#include <string_view>

namespace fw {

bool isValidUtf8(std::string_view bytes);
std::string windows1252ToUtf8(std::string_view bytes);
std::string displayText(std::string_view bytes);
// A log entry as text for a terminal: shown as above, each carriage
// return a line break, no line break at its end. A log entry may hold what
// a phone sent, so every other control character (C0, DEL, C1) is written
// as the bytes it came as, `\x1B`: none reaches the terminal to act there.
std::string terminalLogLine(std::string_view message);

}  // namespace fw
