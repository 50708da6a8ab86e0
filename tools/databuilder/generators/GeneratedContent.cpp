/*
 * Finds the generator that fits the object's class and hands it the text, returning its result and
 * error unchanged.
 */
#include "tools/databuilder/generators/GeneratedContent.h"

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/mesh/Mesh.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainGenerator.h"
#include "engine/textures/Texture2D.h"
#include "tools/databuilder/generators/AnimationContent.h"
#include "tools/databuilder/generators/AnimatorControllerContent.h"
#include "tools/databuilder/generators/AvatarContent.h"
#include "tools/databuilder/generators/MeshContent.h"
#include "tools/databuilder/generators/TextureContent.h"

namespace Orvex
{
// On false the object may already be partly filled, since the clip generator adds curves while it
// reads.
bool GenerateObjectContent(Object& object, const std::string& generator, std::string& error)
{
    if (auto* clip = dynamic_cast<AnimationClip*>(&object))
        return FillClipFromGenerator(*clip, generator, error);
    // The controller and the avatar are found by class ID: their generators
    // keep the animation headers to their own files.
    if (object.IsDerivedFrom(kAnimatorControllerClassID))
        return FillControllerFromGenerator(object, generator, error);
    // This test has to come before the call, because the avatar generator casts without checking;
    // the controller generator checks the type again itself.
    if (object.IsDerivedFrom(kAvatarClassID))
        return FillAvatarFromGenerator(object, generator, error);
    if (auto* texture = dynamic_cast<Texture2D*>(&object))
        return FillTextureFromGenerator(*texture, generator, error);
    if (auto* terrain = dynamic_cast<TerrainData*>(&object))
        return FillTerrainFromGenerator(*terrain, generator, error);
    // The last class to try, so a null pointer here means that no generator fits. A new class
    // needs its own branch above this line and a place in the error text.
    Mesh* mesh = dynamic_cast<Mesh*>(&object);
    if (mesh == nullptr)
    {
        error = "only a Mesh, a Texture2D, an AnimationClip, an AnimatorController, an Avatar or a TerrainData can be generated";
        return false;
    }
    return FillMeshFromGenerator(*mesh, generator, error);
}

} // namespace Orvex
