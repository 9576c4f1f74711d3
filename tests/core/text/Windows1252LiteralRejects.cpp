// Compiled by the tests once for each case: every case but `accepted` must
// stop the compiler, for the reason the test names.
#include <string_view>

#include "text/Windows1252Literal.h"

using fw::operator""_cp1252;

#if defined(CASE_accepted)
static_assert(std::string_view("geöffnet"_cp1252) == "ge\xF6" "ffnet");
#elif defined(CASE_cyrillic)
constexpr const char* kText = "Связать"_cp1252;
#elif defined(CASE_beyond_plane_0)
constexpr const char* kText = "𝄞"_cp1252;
#elif defined(CASE_c1_control)
constexpr const char* kText = "a\xC2\x81"_cp1252;
#elif defined(CASE_windows1252_escape)
constexpr const char* kText = "ge\xF6" "ffnet"_cp1252;
#elif defined(CASE_cut_off)
constexpr const char* kText = "abc\xC3"_cp1252;
#elif defined(CASE_overlong)
constexpr const char* kText = "\xC0\xAE"_cp1252;
#elif defined(CASE_surrogate)
constexpr const char* kText = "\xED\xA0\x80"_cp1252;
#elif defined(CASE_prefixed)
constexpr const auto& kText = u8"grün"_cp1252;
#else
#error no such case
#endif
