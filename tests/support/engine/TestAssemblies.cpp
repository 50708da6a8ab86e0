/*
 * Fills a managed folder by reading each listed file whole into memory and writing it out under
 * its new name, stopping at the first failure.
 */
#include "tests/support/engine/TestAssemblies.h"

#include "engine/base/Files.h"

#include <cstdio>

namespace Orvex
{
namespace engine_test
{

bool CopyAssemblies(const std::string& managedFolder, const std::vector<AssemblyCopy>& copies)
{
    MakeDirectoryTree(managedFolder);
    for (const AssemblyCopy& copy : copies)
    {
        std::string bytes;
        // A failed read skips the write; files copied earlier stay in the folder.
        if (!ReadFileToString(bytes, copy.source) ||
            !WriteFileBytes(bytes.data(), bytes.size(), managedFolder + "/" + copy.name))
        {
            std::fprintf(stderr, "cannot copy %s into the test player\n", copy.source.c_str());
            return false;
        }
    }
    return true;
}

} // namespace engine_test

} // namespace Orvex
