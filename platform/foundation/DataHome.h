#pragma once

#include <filesystem>

// The one folder under which the player writes everything it keeps: the
// device's Documents, Caches and preferences folders live beneath it.
//
// ORVEX_DATA_HOME overrides it (tests point it at a temporary folder);
// otherwise it is $XDG_DATA_HOME/orvex, or ~/.local/share/orvex.
namespace platform
{

std::filesystem::path DataHome();
std::filesystem::path DocumentsFolder();   // <home>/Documents
std::filesystem::path CachesFolder();      // <home>/Caches
std::filesystem::path PreferencesFolder(); // <home>/Preferences

// Creates `folder` (and its parents) when missing; false when it cannot.
bool EnsureFolder(const std::filesystem::path& folder);

} // namespace platform
