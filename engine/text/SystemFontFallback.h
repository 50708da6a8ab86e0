#pragma once

// What the face search falls back on when a font lacks a character: the
// fixed list of default fallback family names that closes every search, and
// the font files of the system font folders. The folder list is the host's
// to set; without one the standard font folders of this system and their
// sub-folders are used. Main thread only.

#include <string>
#include <vector>

namespace Orvex
{
// Class start and clean-up of the three process-wide lists (folders, font table, names).
void InitializeSystemFontFallback();
void CleanupSystemFontFallback();

// "Arial", "Arial Unicode MS", ... ".LastResort", "LastResort".
const std::vector<std::string>& GetDefaultFallbackFontNames();

// The folders scanned for system fonts, in order; each is listed without
// recursion. An empty list means the standard folders (the default).
void SetSystemFontDirectories(std::vector<std::string> folders);
std::vector<std::string> GetSystemFontDirectories();

// The .ttf, .ttc, .otf and .dfont files of the folders: folders in order,
// files of one folder in ascending byte order of their paths.
void FindSystemFontFiles(std::vector<std::string>& out);

// The name a file is looked up by in the system font table: no folder, no last extension.
std::string SystemFontBaseName(const std::string& path);

} // namespace Orvex
