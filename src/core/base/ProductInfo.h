#pragma once

namespace fw {

inline constexpr const char* kProductName = "Fernwink";
// The version text the about panel shows and the update check compares.
inline constexpr const char* kVersionText = "2.1";

// The maker's web site and the host of the update script until the user
// names real ones (FERNWINK_WEBSITE, FERNWINK_UPDATE_HOST). Names under
// ".invalid" never resolve: the about panel shows plainly that no site is
// set, and the update check fails at once instead of asking a stranger.
inline constexpr const char* kDefaultWebsite = "http://fernwink.invalid/";
inline constexpr const char* kDefaultUpdateHost = "fernwink.invalid";
// The update script on that host; it answers with its version text.
inline constexpr const char* kUpdatePath = "/fernwinkupdate.php";

}  // namespace fw
