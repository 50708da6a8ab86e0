#include "engine/text/internal/FontFaceSearch.h"

#include "engine/text/SystemFontFallback.h"
#include "engine/text/SystemFontTable.h"
#include "engine/text/internal/FreeTypeLibrary.h"

#include <optional>
#include <system_error>
#include <thread>

namespace Orvex
{
namespace
{
SystemFontIndex* g_SystemIndex = nullptr;

// One face of a font file, as the system font table or FreeType describes it.
struct FontFaceInfo
{
    std::string family;
    std::string style;
    int styleFlags = 0;
    int faceFlags = 0;
};

// What FreeType says of each face of a file the system font table does not
// know, by face number; no value for a face it cannot describe.
using DescribedFaces = std::vector<std::optional<FontFaceInfo>>;
using DescribedFiles = std::map<std::string, DescribedFaces>;

// Opens the files with a FreeType library of its own: it runs on any thread,
// beside the glyph rendering on the process's library.
DescribedFiles DescribeFontFiles(const std::vector<std::string>& paths)
{
    DescribedFiles described;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return described;
    for (const std::string& path : paths)
    {
        DescribedFaces& faces = described[path];
        int faceCount = 1;
        for (int index = 0; index < faceCount; ++index)
        {
            FT_Face face = nullptr;
            if (FT_New_Face(library, path.c_str(), index, &face) != 0)
            {
                faces.emplace_back();
                continue;
            }
            faceCount = static_cast<int>(face->num_faces);
            if (face->family_name != nullptr)
                faces.emplace_back(FontFaceInfo{face->family_name, face->style_name != nullptr ? face->style_name : "",
                                                static_cast<int>(face->style_flags),
                                                static_cast<int>(face->face_flags)});
            else
                faces.emplace_back();
            FT_Done_Face(face);
        }
    }
    FT_Done_FreeType(library);
    return described;
}

// The system font files, and the ones among them the table does not know.
// Main thread: the table fills itself at its first look-up.
void ListSystemFontFiles(std::vector<std::string>& files, std::vector<std::string>& unknown)
{
    FindSystemFontFiles(files);
    for (const std::string& path : files)
    {
        SystemFontFaceInfo row;
        int faceCount = 0;
        bool found = false;
        if (!LookupSystemFontTable(SystemFontBaseName(path), 0, row, faceCount, found))
            unknown.push_back(path);
    }
}

// A build started ahead: the files listed then, described on a thread of its own.
struct PendingIndex
{
    std::thread thread;
    std::vector<std::string> files;
    DescribedFiles described;
    // Waits for the thread; true when a build was pending.
    bool Finish()
    {
        if (!thread.joinable())
            return false;
        thread.join();
        return true;
    }
    ~PendingIndex() { Finish(); }
};
PendingIndex g_Pending;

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

// The face of a file as the table or, for a file it does not know, FreeType described it.
bool DescribedFaceInfo(const DescribedFiles& described, const std::string& path, int faceIndex, FontFaceInfo& info,
                       int& faceCount)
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
    const auto file = described.find(path);
    if (file == described.end() || faceIndex >= static_cast<int>(file->second.size()))
        return false;
    faceCount = static_cast<int>(file->second.size());
    if (!file->second[faceIndex])
        return false;
    info = *file->second[faceIndex];
    return true;
}

void BuildSystemFontIndex(const std::vector<std::string>& files, const DescribedFiles& described)
{
    g_SystemIndex = new SystemFontIndex();
    for (const std::string& path : files)
    {
        int faceCount = 1;
        for (int face = 0; face < faceCount; ++face)
        {
            FontFaceInfo info;
            if (!DescribedFaceInfo(described, path, face, info, faceCount) ||
                (info.faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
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

void StartSystemFontIndexBuild()
{
    if (g_SystemIndex != nullptr || g_Pending.thread.joinable())
        return;
    std::vector<std::string> unknown;
    ListSystemFontFiles(g_Pending.files, unknown);
    try
    {
        g_Pending.thread =
            std::thread([unknown = std::move(unknown)] { g_Pending.described = DescribeFontFiles(unknown); });
    }
    catch (const std::system_error&)
    {
        // Then the first look-up builds it.
    }
}

const SystemFontIndex& GetSystemFontIndex()
{
    if (g_SystemIndex != nullptr)
        return *g_SystemIndex;
    if (g_Pending.Finish())
        BuildSystemFontIndex(g_Pending.files, g_Pending.described);
    else
    {
        std::vector<std::string> files, unknown;
        ListSystemFontFiles(files, unknown);
        BuildSystemFontIndex(files, DescribeFontFiles(unknown));
    }
    g_Pending.files.clear();
    g_Pending.described.clear();
    return *g_SystemIndex;
}

bool IsSystemFontIndexBuilt()
{
    return g_SystemIndex != nullptr;
}

void DestroySystemFontIndex()
{
    g_Pending.Finish();
    g_Pending.files.clear();
    g_Pending.described.clear();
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
