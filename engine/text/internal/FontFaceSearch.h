#pragma once

// Finding a FreeType face that holds a character: the font's own faces, its
// fallback fonts' faces, then the process-wide index of system faces, by
// family name and style; and the index itself, built once on first need (a
// font of system faces loaded from file asks for it then) from the system
// font files (the system font table first, FreeType for
// files the table does not know).

#include "engine/text/Font.h"

#include <map>
#include <string>
#include <vector>

namespace Orvex
{
// The face of a key: own faces (even an entry without face), fallback fonts'
// faces one level deep, then a system face opened into `faces`.
FontFaceHandle FindFontFace(FontFaceMap& faces, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks);
// FindFontFace when that face maps the character; else, for a styled key, the regular face.
FontFaceHandle FindFontFaceWithCharacter(FontFaceMap& faces, const FontFaceKey& key,
                                         const std::vector<PPtr<Font>>& fallbacks, unsigned character);
// Each font name (plain, then with " Bold" / " Italic" turned into style bits), then the default fallback names.
FontFaceHandle FindFaceForCharacter(FontFaceMap& faces, const std::vector<std::string>& names,
                                    const std::vector<PPtr<Font>>& fallbacks, int style, unsigned character);

struct SystemFontLocation
{
    std::string path;
    int faceIndex = 0;
};
using SystemFontIndex = std::map<FontFaceKey, SystemFontLocation>;

// Built on first call; kept until DestroySystemFontIndex.
const SystemFontIndex& GetSystemFontIndex();
bool IsSystemFontIndexBuilt();
void DestroySystemFontIndex();

struct FontFaceInfo
{
    std::string family;
    std::string style;
    int styleFlags = 0;
    int faceFlags = 0;
};
// Describes one face of a file: from the system font table when it knows the
// file (the file is not opened), else by opening it. faceCount is updated.
bool GetFontFaceInfo(const std::string& path, int faceIndex, FontFaceInfo& info, int& faceCount);

} // namespace Orvex
