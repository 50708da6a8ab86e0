#pragma once

// Finding a FreeType face that holds a character: the font's own faces, its
// fallback fonts' faces, then the process-wide index of system faces, by
// family name and style; and the index itself, built once on first need (a
// font of system faces loaded from file asks for it then) from the system
// font files (the system font table first, FreeType for
// files the table does not know), or started ahead on a thread of its own.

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
// Lists the system font files now and opens the ones the system font table
// does not know (tens of files on a desktop) on a thread of its own, so the
// first GetSystemFontIndex only waits for what is left of it. Does nothing
// once the index is built or a build is pending. Folders set afterwards count
// from the next DestroySystemFontIndex on.
void StartSystemFontIndexBuild();
bool IsSystemFontIndexBuilt();
void DestroySystemFontIndex();

} // namespace Orvex
