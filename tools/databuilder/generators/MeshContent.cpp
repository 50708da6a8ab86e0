/*
 * Builds a primitive mesh from a shape word and its sizes, or passes a text that starts with
 * "bone" on to the skinned mesh generator. The shape and the number of sizes together choose the
 * builder.
 */
#include "tools/databuilder/generators/MeshContent.h"

#include "engine/mesh/Mesh.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "tools/databuilder/generators/SkinnedMeshContent.h"

#include <cmath>
#include <sstream>
#include <vector>

namespace Orvex
{
namespace
{
// The sizes after the shape name; false on anything that is not a positive number.
bool ReadSizes(std::istringstream& words, std::vector<float>& sizes)
{
    std::string word;
    while (words >> word)
    {
        char* end = nullptr;
        const float size = std::strtof(word.c_str(), &end);
        // The whole word must be a number: "2m" stops at the m and is refused, as are infinity and
        // NaN.
        if (end == word.c_str() || *end != '\0' || !std::isfinite(size) || size <= 0.0f)
            return false;
        sizes.push_back(size);
    }
    return true;
}
} // namespace

bool FillMeshFromGenerator(Mesh& mesh, const std::string& generator, std::string& error)
{
    std::istringstream words(generator);
    std::string shape;
    words >> shape;
    // Tested before the sizes are read, since bone commands contain names. The full text is passed
    // on, first word included.
    if (shape == "bone")
        return FillSkinnedMeshFromGenerator(mesh, generator, error);
    std::vector<float> sizes;
    if (!ReadSizes(words, sizes))
    {
        error = "sizes of '" + generator + "' must be positive numbers";
        return false;
    }
    // A wrong count matches no branch, so "box 1 2" ends in the error below. The divisions of a
    // plane arrive as a float and must be whole and at most 255 before the cast to int: "plane 10
    // 10 4" passes, "plane 10 10 4.5" does not.
    if (shape == "box" && sizes.size() == 3)
        BuildBoxMesh(mesh, sizes[0], sizes[1], sizes[2]);
    else if (shape == "plane" && sizes.size() == 2)
        BuildPlaneMesh(mesh, sizes[0], sizes[1]);
    else if (shape == "plane" && sizes.size() == 3 && sizes[2] == std::floor(sizes[2]) && sizes[2] <= 255.0f)
        BuildPlaneMesh(mesh, sizes[0], sizes[1], static_cast<int>(sizes[2]));
    else if (shape == "sphere" && sizes.size() == 1)
        BuildSphereMesh(mesh, sizes[0]);
    else if (shape == "capsule" && sizes.size() == 2)
        BuildCapsuleMesh(mesh, sizes[0], sizes[1]);
    else if (shape == "cylinder" && sizes.size() == 2)
        BuildCylinderMesh(mesh, sizes[0], sizes[1]);
    else if (shape == "quad" && sizes.size() == 2)
        BuildQuadMesh(mesh, sizes[0], sizes[1]);
    else
    {
        error = "unknown generated mesh '" + generator +
                "' (box <x> <y> <z>, plane <x> <z> [<divisions>, a whole number up to 255], sphere <radius>, "
                "capsule <radius> <height>, cylinder <radius> <height>, quad <x> <y> or bone and box commands)";
        return false;
    }
    return true;
}

} // namespace Orvex
