#pragma once

// Face information of the font files that ship with each range of the
// mobile system's versions, so that building the system face index need not
// open those files. Kept as data: the rows that matter to the face search
// (the default fallback families, multi-face files, faces whose style flags
// differ from their style names). Files without rows are opened with FreeType
// instead, with the same result. Main thread only.

#include <cstdint>
#include <string>

namespace Orvex
{
struct SystemFontFaceInfo
{
    const char* family = nullptr; // program constant, never freed
    const char* style = nullptr;
    std::int32_t styleFlags = 0; // bit 0 italic, bit 1 bold
    std::int32_t faceFlags = 0;  // bit 0 scalable
};

// Which system versions the running system is at least (set by the host once).
struct SystemVersionFlags
{
    bool v4_2 = false, v4_3 = false, v5_0 = false, v6_0 = false;
    bool v7_0 = false, v8_0 = false, v8_1 = false, v8_2 = false;
};
void SetSystemFontVersionFlags(const SystemVersionFlags& flags);

// The table's life, with the system font fallback's globals.
void CreateSystemFontTable();
void DestroySystemFontTable();

// Writes the rows of the variant the version flags pick, once.
void FillSystemFontTable();
void AddSystemFontTableRow(const char* baseName, int faceIndex, const char* family, const char* style, int styleFlags,
                           int faceFlags);
// True when the table knows the file (the caller must not open it); faceCount
// is then the file's face count and found says whether the face has a row.
bool LookupSystemFontTable(const std::string& baseName, int faceIndex, SystemFontFaceInfo& info, int& faceCount,
                           bool& found);
// Number of files the table holds (0 before the first look-up).
int CountSystemFontTableFiles();

} // namespace Orvex
