/*
 * Hashes a folder's ".dll" files and ahead-of-time images with SHA-256 and writes the digests as
 * one list into the same folder. The names are gathered first and the list is written last, so a
 * file that cannot be read ends the work before the list is touched.
 */
#include "tools/databuilder/scripting/AssemblyDigestList.h"

#include "engine/base/Files.h"
#include "engine/scripting/AssemblyDigests.h"

#include <algorithm>
#include <filesystem>

namespace Orvex
{
bool WriteAssemblyDigestList(const std::string& folder, std::string& error)
{
    namespace fs = std::filesystem;
    std::error_code code;
    std::vector<std::string> names;
    // Given an error code, opening a bad folder yields an empty loop instead of an exception,
    // hence the check after the loop.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code))
    {
        if (entry.is_regular_file() && entry.path().extension() == ".dll")
            names.push_back(entry.path().filename().string());
    }
    if (code)
    {
        error = "cannot list " + folder + ": " + code.message();
        return false;
    }
    // The runtime maps the ahead-of-time images' code as it is: they are checked as the assemblies are.
    for (const std::string& image : ListAheadOfTimeImages(folder))
        names.push_back(image);
    std::vector<AssemblyDigest> digests;
    for (const std::string& name : names)
    {
        const std::string path = (fs::path(folder) / name).string();
        std::string bytes;
        if (!ReadFileToString(bytes, path))
        {
            error = "cannot read " + path;
            return false;
        }
        digests.push_back(AssemblyDigest{name, Sha256Hex(bytes.data(), bytes.size())});
    }
    // Directory order is unspecified; sorting by name makes the same files give the same list.
    std::sort(digests.begin(), digests.end(),
              [](const AssemblyDigest& a, const AssemblyDigest& b) { return a.fileName < b.fileName; });
    const std::string text = FormatAssemblyDigestList(digests);
    const std::string path = (fs::path(folder) / kAssemblyDigestListName).string();
    if (!WriteFileBytes(text.data(), text.size(), path))
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace Orvex
