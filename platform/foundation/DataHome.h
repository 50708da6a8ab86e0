#pragma once

#include <cstddef>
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

// Writes `size` bytes to `file` for the user alone (mode 0600, whatever the
// umask): written beside it and renamed, so a reader never sees half a file.
bool WritePrivateFile(const std::filesystem::path& file, const void* bytes, std::size_t size);

} // namespace platform
