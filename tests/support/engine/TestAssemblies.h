#pragma once

// Lays out the managed folder of a test player: the build's assemblies
// copied in under the names the player looks for.

#include <string>
#include <vector>

namespace Orvex
{
namespace engine_test
{

struct AssemblyCopy
{
    std::string source; // a file of the build
    std::string name;   // its name in the managed folder
};

// Makes the folder and copies each file into it. On failure says which file
// could not be copied (on stderr) and returns false.
bool CopyAssemblies(const std::string& managedFolder, const std::vector<AssemblyCopy>& copies);

} // namespace engine_test

} // namespace Orvex
