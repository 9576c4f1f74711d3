#pragma once

namespace fw {

inline constexpr const char* kProductName = "Fernwink";
// The version text the about panel shows and the update check compares.
inline constexpr const char* kVersionText = "2.1";

// The maker's web site and the host of the update script where nothing
// else names them: the desktop programs start from the build's settings
// (empty: none configured), the stand-in world of the tests from these.
// Names under ".invalid" never resolve, so the update check fails at once
// instead of asking a stranger.
inline constexpr const char* kDefaultWebsite = "http://fernwink.invalid/";
inline constexpr const char* kDefaultUpdateHost = "fernwink.invalid";
// The update script on that host; it answers with its version text.
inline constexpr const char* kUpdatePath = "/fernwinkupdate.php";

}  // namespace fw
