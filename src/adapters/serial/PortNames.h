#pragma once
// The order in which port names are listed: as a user counts (ttyS2 before
// ttyS10, COM2 before COM10), each name once.
#include <string>
#include <string_view>
#include <vector>

namespace fw::serial {

// Compares runs of digits by value, everything else byte by byte.
bool naturalLess(std::string_view a, std::string_view b);

// Sorts in natural order and drops repeats.
void sortPortNames(std::vector<std::string>& names);

}  // namespace fw::serial
