#pragma once
// The input backends this program has, in auto's order.
#include <vector>

#include "linux/input/BackendRow.h"

namespace fw::input {

// The first row is also what auto falls back to when the session offers
// none of them.
const std::vector<BackendRow>& backendTable();

}  // namespace fw::input
