/*
 * Collects the font files of the system folders by file extension and supplies the family names
 * that close a face search. The host's folder list lives on its own, while a lazily created block
 * holds the folders of the last scan and the name list. An empty host list selects a recursive
 * walk of two fixed roots; a filled one is listed folder by folder, exactly as given. Creating or
 * deleting the block also creates or deletes the system font table, so the two share one lifetime.
 */
#include "engine/text/SystemFontFallback.h"

#include "engine/base/Files.h"
#include "engine/text/SystemFontTable.h"

#include <map>
#include <set>

namespace Orvex
{
namespace
{
struct FallbackGlobals
{
    std::vector<std::string> directories;
    std::vector<std::string> defaultNames;
};

FallbackGlobals* g_Fallback = nullptr;
// Kept outside FallbackGlobals, so a host can set it before the class start and a clean-up leaves
// it in place.
std::vector<std::string> g_HostDirectories;

FallbackGlobals& Globals()
{
    // Used before the class start (tools, tests) the lists still exist.
    if (g_Fallback == nullptr)
        InitializeSystemFontFallback();
    return *g_Fallback;
}

// Changes the bytes A to Z alone and ignores the locale, so multi-byte characters in a file name
// pass through intact.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Decides by the text after the last dot, in any letter case: "Arial.TTF" passes, while "Arial"
// and "Arial." do not.
bool IsFontFileName(const std::string& path)
{
    const std::string name = GetLastPathNameComponent(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return false;
    const std::string extension = LowerAscii(name.substr(dot + 1));
    return extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont";
}

// A folder of fonts: its font files, then each folder below it to `depth`
// levels, from one listing per folder.
void WalkFontFolder(const std::string& folder, int depth, std::vector<std::string>& folders,
                    std::vector<std::string>* files)
{
    folders.push_back(folder);
    std::map<std::string, bool> entries;
    if (!ListDirectoryEntries(folder, entries))
        return;
    if (files != nullptr)
        for (const auto& [path, isFolder] : entries)
            if (IsFontFileName(path))
                files->push_back(path);
    if (depth == 0)
        return;
    // The files of this folder are already stored, so they precede those of its sub-folders.
    for (const auto& [path, isFolder] : entries)
        if (isFolder)
            WalkFontFolder(path, depth - 1, folders, files);
}

// The standard folders of this system and every folder below them, and
// the font files they hold when asked.
std::vector<std::string> StandardFontDirectories(std::vector<std::string>* files = nullptr)
{
    std::vector<std::string> folders;
    // Depth 4 covers the root and four levels of folders below it. A root that does not exist is
    // skipped.
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"})
        if (IsDirectoryCreated(root))
            WalkFontFolder(root, 4, folders, files);
    return folders;
}

} // namespace

void InitializeSystemFontFallback()
{
    if (g_Fallback != nullptr)
        return;
    g_Fallback = new FallbackGlobals();
    CreateSystemFontTable();
}

void CleanupSystemFontFallback()
{
    delete g_Fallback;
    g_Fallback = nullptr;
    DestroySystemFontTable();
}

const std::vector<std::string>& GetDefaultFallbackFontNames()
{
    std::vector<std::string>& names = Globals().defaultNames;
    if (names.empty())
        names = {"Arial",
                 "Arial Unicode MS",
                 "Microsoft Sans Serif",
                 "Microsoft YaHei",
                 "Gulim",
                 "MS Gothic",
                 "Hiragino Kaku Gothic ProN",
                 "Heiti TC",
                 "AppleGothic",
                 ".LastResort",
                 "LastResort"};
    return names;
}

void SetSystemFontDirectories(std::vector<std::string> folders)
{
    g_HostDirectories = std::move(folders);
}

// Without a host list each call walks the disk again, as the result is not kept.
std::vector<std::string> GetSystemFontDirectories()
{
    return g_HostDirectories.empty() ? StandardFontDirectories() : g_HostDirectories;
}

std::string SystemFontBaseName(const std::string& path)
{
    const std::string name = GetLastPathNameComponent(path);
    const std::size_t dot = name.rfind('.');
    // Cuts at the last dot: "Foo.Bar.ttf" gives "Foo.Bar".
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void FindSystemFontFiles(std::vector<std::string>& out)
{
    out.clear();
    std::vector<std::string>& directories = Globals().directories;
    if (g_HostDirectories.empty())
    {
        // One walk fills both the folder list and the files, so no folder is listed twice.
        directories = StandardFontDirectories(&out);
        return;
    }
    directories = g_HostDirectories;
    for (const std::string& folder : directories)
    {
        // The ordered set is what gives the files of a folder their ascending order.
        std::set<std::string> entries;
        if (!ListDirectoryEntries(folder, entries))
            continue;
        for (const std::string& path : entries)
            if (IsFontFileName(path))
                out.push_back(path);
    }
}

} // namespace Orvex
