#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The one folder under which the player writes everything it keeps: the
// device's Documents, Caches and preferences folders live beneath it.
//
// ORVEX_DATA_HOME overrides it (tests point it at a temporary folder);
// otherwise it is $XDG_DATA_HOME/orvex, or ~/.local/share/orvex. Always an
// absolute path: a relative one is taken from the folder the process was
// started in, so every reader of the home finds the same files.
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

enum class KeptFileRead
{
    kRead,
    kMissing,
    kRefused, // not a regular file, larger than allowed, or unreadable
};

// Reads a file the player kept in the data home, when it is a regular file
// of at most `maxBytes` (a FIFO there would hang the reader, a link to a
// device would feed it without end): at most its length at opening. On
// kRefused, `why` says what the file is instead.
KeptFileRead ReadKeptFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text, std::string& why);

// Moves a kept file that could not be read out of the way of the next write,
// so its bytes are not lost: "<file>.unreadable-<UTC time>", with a number
// added when that name is taken. The name it now has (the file's own when it
// was already gone); nullopt when it could not be moved.
std::optional<std::filesystem::path> KeepUnreadableFileAside(const std::filesystem::path& file);

} // namespace platform
