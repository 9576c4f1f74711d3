#pragma once
// A German sentence with the system's own words as its cause: an error text
// of the C library, D-Bus or a toolkit is English (or in the desktop's
// language) and UTF-8, so it is quoted after the sentence, not spliced into
// it, and its bytes are made to fit the message (OutsideText.h).
#include <string>
#include <string_view>

namespace fw {

// `german (Systemmeldung: "system")`; `german` alone when the system said
// nothing.
std::string withSystemMessage(std::string_view german, std::string_view system);

// `outside (Systemmeldung: "system")` for a text from outside (a path, an
// address) that the system's words are about: the two are converted
// together, as one outside text.
std::string outsideWithSystemMessage(std::string_view outside, std::string_view system);

// `german outside (Systemmeldung: "system")`: a German sentence that ends
// in the path or name the system's words are about; the two outside texts
// are converted together, and `german` follows them when they stay UTF-8.
std::string withOutsideAndSystemMessage(std::string_view german, std::string_view outside,
                                        std::string_view system);

}  // namespace fw
