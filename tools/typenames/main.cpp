// Lists the types the tree defines twice: a class, struct, union or
// enumeration of one qualified name defined at namespace scope in two files.
// Linked into one program, the two break the one-definition rule with no
// diagnostic, and each file's code sees its own layout.
//   orvex-type-names <source folder>
// Exit status 0 when every name has one definition, 1 when some has more
// (each listed with its places), 2 for bad arguments.

#include "tools/typenames/TypeDefinitions.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

bool IsSource(const fs::path& path)
{
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp" || extension == ".cc" || extension == ".c";
}

// Build folders (a CMake cache inside), hidden folders and the planted trees
// of the build checks are not the tree's code.
bool Skipped(const fs::path& folder, const fs::path& root)
{
    const std::string name = folder.filename().string();
    if (!name.empty() && name[0] == '.')
        return true;
    if (fs::exists(folder / "CMakeCache.txt"))
        return true;
    const std::string relative = fs::relative(folder, root).generic_string();
    return relative == "cmake/tests";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || !fs::is_directory(argv[1]))
    {
        std::fprintf(stderr, "usage: orvex-type-names <source folder>\n");
        return 2;
    }
    const fs::path root = fs::canonical(argv[1]);
    std::map<std::string, std::vector<std::string>> places;
    std::size_t files = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it)
    {
        if (it->is_directory())
        {
            if (Skipped(it->path(), root))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !IsSource(it->path()))
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        const std::string relative = fs::relative(it->path(), root).generic_string();
        for (const Orvex::TypeDefinition& type : Orvex::FindNamespaceScopeTypes(text.str()))
            places[type.name].push_back(relative + ":" + std::to_string(type.line));
    }
    int twice = 0;
    for (auto& [name, where] : places)
    {
        std::sort(where.begin(), where.end());
        std::set<std::string> inFiles;
        for (const std::string& place : where)
            inFiles.insert(place.substr(0, place.rfind(':')));
        if (inFiles.size() < 2)
            continue;
        if (twice++ == 0)
            std::printf("types defined in more than one file:\n");
        std::printf("  %s:", name.c_str());
        for (const std::string& place : where)
            std::printf(" %s", place.c_str());
        std::printf("\n");
    }
    if (twice > 0)
    {
        std::printf("give each concept one definition, or the types that differ names that say what they are\n");
        return 1;
    }
    std::printf("%zu sources read: every type defined at namespace scope has one definition\n", files);
    return 0;
}
