#include "tools/databuilder/generators/MeshContent.h"

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainGenerator.h"
#include "engine/textures/Texture2D.h"
#include "tools/databuilder/generators/AnimationContent.h"
#include "tools/databuilder/generators/AnimatorControllerContent.h"
#include "tools/databuilder/generators/AvatarContent.h"
#include "tools/databuilder/generators/SkinnedMeshContent.h"
#include "tools/databuilder/generators/TextureContent.h"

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
    if (shape == "bone")
        return FillSkinnedMeshFromGenerator(mesh, generator, error);
    std::vector<float> sizes;
    if (!ReadSizes(words, sizes))
    {
        error = "sizes of '" + generator + "' must be positive numbers";
        return false;
    }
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

bool GenerateObjectContent(Object& object, const std::string& generator, std::string& error)
{
    if (auto* clip = dynamic_cast<AnimationClip*>(&object))
        return FillClipFromGenerator(*clip, generator, error);
    // The controller and the avatar are found by class ID: their generators
    // keep the animation headers to their own files.
    if (object.IsDerivedFrom(kAnimatorControllerClassID))
        return FillControllerFromGenerator(object, generator, error);
    if (object.IsDerivedFrom(kAvatarClassID))
        return FillAvatarFromGenerator(object, generator, error);
    if (auto* texture = dynamic_cast<Texture2D*>(&object))
        return FillTextureFromGenerator(*texture, generator, error);
    if (auto* terrain = dynamic_cast<TerrainData*>(&object))
        return FillTerrainFromGenerator(*terrain, generator, error);
    Mesh* mesh = dynamic_cast<Mesh*>(&object);
    if (mesh == nullptr)
    {
        error = "only a Mesh, a Texture2D, an AnimationClip, an AnimatorController, an Avatar or a TerrainData can be generated";
        return false;
    }
    return FillMeshFromGenerator(*mesh, generator, error);
}

} // namespace Orvex
