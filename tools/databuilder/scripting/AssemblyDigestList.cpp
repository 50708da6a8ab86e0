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
    std::vector<AssemblyDigest> digests;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, code))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".dll")
            continue;
        std::string bytes;
        if (!ReadFileToString(bytes, entry.path().string()))
        {
            error = "cannot read " + entry.path().string();
            return false;
        }
        digests.push_back(AssemblyDigest{entry.path().filename().string(), Sha256Hex(bytes.data(), bytes.size())});
    }
    if (code)
    {
        error = "cannot list " + folder + ": " + code.message();
        return false;
    }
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
