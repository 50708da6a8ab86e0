#include "engine/text/internal/FontFaceSearch.h"

#include "engine/text/SystemFontFallback.h"
#include "engine/text/SystemFontTable.h"
#include "engine/text/internal/FreeTypeLibrary.h"

namespace Orvex
{
namespace
{
SystemFontIndex* g_SystemIndex = nullptr;

const char* CanonicalStyleName(int style)
{
    static const char* const kNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};
    return kNames[style & 3];
}

bool MapsCharacter(FontFaceHandle face, unsigned character)
{
    return face != nullptr && FT_Get_Char_Index(face, character) != 0;
}

// Removes the first occurrence of `word` and sets `bit` when found.
void DeriveStyle(std::string& name, int& style, const char* word, int bit)
{
    const std::size_t at = name.find(word);
    if (at == std::string::npos)
        return;
    name.erase(at, std::char_traits<char>::length(word));
    style |= bit;
}

void BuildSystemFontIndex()
{
    g_SystemIndex = new SystemFontIndex();
    std::vector<std::string> files;
    FindSystemFontFiles(files);
    for (const std::string& path : files)
    {
        int faceCount = 1;
        for (int face = 0; face < faceCount; ++face)
        {
            FontFaceInfo info;
            if (!GetFontFaceInfo(path, face, info, faceCount) || (info.faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
                continue;
            FontFaceKey key{info.family, ((info.styleFlags & FT_STYLE_FLAG_BOLD) ? 1 : 0) |
                                             ((info.styleFlags & FT_STYLE_FLAG_ITALIC) ? 2 : 0)};
            auto [it, inserted] = g_SystemIndex->emplace(key, SystemFontLocation{path, face});
            if (!inserted && info.style == CanonicalStyleName(key.style))
                it->second = SystemFontLocation{path, face};
        }
    }
}
} // namespace

bool GetFontFaceInfo(const std::string& path, int faceIndex, FontFaceInfo& info, int& faceCount)
{
    SystemFontFaceInfo row;
    bool found = false;
    if (LookupSystemFontTable(SystemFontBaseName(path), faceIndex, row, faceCount, found))
    {
        if (!found)
            return false;
        info = FontFaceInfo{row.family, row.style, row.styleFlags, row.faceFlags};
        return true;
    }
    FT_Library library = GetFontFreeTypeLibrary();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, path.c_str(), faceIndex, &face) != 0)
        return false;
    faceCount = static_cast<int>(face->num_faces);
    const bool described = face->family_name != nullptr;
    if (described)
        info = FontFaceInfo{face->family_name, face->style_name != nullptr ? face->style_name : "",
                            static_cast<int>(face->style_flags), static_cast<int>(face->face_flags)};
    FT_Done_Face(face);
    return described;
}

const SystemFontIndex& GetSystemFontIndex()
{
    if (g_SystemIndex == nullptr)
        BuildSystemFontIndex();
    return *g_SystemIndex;
}

bool IsSystemFontIndexBuilt()
{
    return g_SystemIndex != nullptr;
}

void DestroySystemFontIndex()
{
    delete g_SystemIndex;
    g_SystemIndex = nullptr;
}

FontFaceHandle FindFontFace(FontFaceMap& faces, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks)
{
    auto own = faces.find(key);
    if (own != faces.end())
        return own->second;
    for (const PPtr<Font>& reference : fallbacks)
    {
        Font* fallback = reference.GetInstanceID() != 0 ? reference.Get() : nullptr;
        if (fallback == nullptr)
            continue;
        auto it = fallback->GetFaces().find(key);
        if (it != fallback->GetFaces().end())
            return it->second;
    }
    const SystemFontIndex& index = GetSystemFontIndex();
    auto location = index.find(key);
    if (location == index.end())
        return nullptr;
    FT_Face face = nullptr;
    FT_Library library = GetFontFreeTypeLibrary();
    if (library == nullptr ||
        FT_New_Face(library, location->second.path.c_str(), location->second.faceIndex, &face) != 0)
        face = nullptr;
    // An entry without face keeps the file from being tried again for this font.
    faces[key] = face;
    return face;
}

FontFaceHandle FindFontFaceWithCharacter(FontFaceMap& faces, const FontFaceKey& key,
                                         const std::vector<PPtr<Font>>& fallbacks, unsigned character)
{
    FontFaceHandle face = FindFontFace(faces, key, fallbacks);
    if (MapsCharacter(face, character))
        return face;
    if (key.style != 0)
    {
        face = FindFontFace(faces, FontFaceKey{key.family, 0}, fallbacks);
        if (MapsCharacter(face, character))
            return face;
    }
    return nullptr;
}

FontFaceHandle FindFaceForCharacter(FontFaceMap& faces, const std::vector<std::string>& names,
                                    const std::vector<PPtr<Font>>& fallbacks, int style, unsigned character)
{
    for (const std::string& name : names)
    {
        if (FontFaceHandle face = FindFontFaceWithCharacter(faces, FontFaceKey{name, style}, fallbacks, character))
            return face;
        FontFaceKey derived{name, style};
        DeriveStyle(derived.family, derived.style, " Bold", 1);
        DeriveStyle(derived.family, derived.style, " Italic", 2);
        if (FontFaceHandle face = FindFontFaceWithCharacter(faces, derived, fallbacks, character))
            return face;
    }
    for (const std::string& name : GetDefaultFallbackFontNames())
        if (FontFaceHandle face = FindFontFaceWithCharacter(faces, FontFaceKey{name, style}, fallbacks, character))
            return face;
    return nullptr;
}

} // namespace Orvex
