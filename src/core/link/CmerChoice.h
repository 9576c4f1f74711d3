#pragma once
// The phone's answer to AT+CMER=? and the enable command chosen from it,
// for phones that refuse both of the handshake's fixed commands.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The supported values of mode, keyp, disp, ind and bfr, each in the order
// the phone lists them.
using CmerLists = std::array<std::vector<int>, 5>;

// The lists of the last "+CMER:" line in the text: five groups, each in
// parentheses or a bare value, of values and ranges ("(0-3)", "(0,2)"),
// blanks anywhere between. Nothing when a group is missing or unreadable.
std::optional<CmerLists> parseCmerLists(std::string_view answer);

// The enable command, without its CR: the mode 3, else 2, else 1, else 0
// (a phone that lists only 0 may still forward its key lines, as published
// for the Motorola G24); keyp 1, else 2; 0 for disp, ind and bfr when listed,
// else the first value listed. Nothing when no keyp reports keys.
std::optional<std::string> chooseCmer(const CmerLists& lists);

}  // namespace fw
