#pragma once

namespace fw {

inline constexpr const char* kProductName = "Fernwink";
// The version text the about panel shows and the update check compares.
inline constexpr const char* kVersionText = "2.1";

}  // namespace fw
