// Internal calls of OrvexEngine.SkinnedMeshRenderer: bones, root bone,
// quality, shared mesh, bounds, baking and blend-shape weights.

#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
// Has the same name as the helper in the Renderer bindings but sits in this file's unnamed
// namespace, so the two do not clash. It resolves to the derived type, which the calls below need.
SkinnedMeshRenderer& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<SkinnedMeshRenderer>(self);
}
} // namespace

// One element per stored bone; a bone that no longer resolves is null.
ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_SkinnedMeshRenderer_get_bones(ScriptingObjectPtr self)
{
    const std::vector<PPtr<Transform>>& bones = Self(self).GetBones();
    ScriptingArrayPtr array =
        mono_array_new(mono_domain_get(), GetEngineScriptingClass("Transform"), static_cast<uintptr_t>(bones.size()));
    // Unresolved bones are written as null instead of being skipped, so element i of the array is
    // always stored bone i.
    for (std::size_t i = 0; i < bones.size(); ++i)
        SetScriptingArrayObjectElement(array, static_cast<int>(i), ScriptingWrapperFor(bones[i].Get()));
    return array;
}

// Collects the complete list first and hands it over in one SetBones call, so the renderer never
// holds a half-replaced set of bones.
ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_set_bones(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    SkinnedMeshRenderer& renderer = Self(self);
    std::vector<PPtr<Transform>> bones(static_cast<std::size_t>(GetScriptingArrayLength(value)));
    // Bones are kept as references, not resolved pointers, and every array element takes a place
    // in the vector. Positions therefore survive a round trip through the getter.
    for (std::size_t i = 0; i < bones.size(); ++i)
        bones[i] = ScriptingObjectToPPtr<Transform>(GetScriptingArrayObjectElement(value, static_cast<int>(i)));
    renderer.SetBones(bones);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_SkinnedMeshRenderer_get_rootBone(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Self(self).GetRootBone().Get());
}

ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_set_rootBone(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    // Resolves the transform to a pointer first, unlike set_bones, which passes references on.
    Self(self).SetRootBone(ScriptingObjectToObject<Transform>(value));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_SkinnedMeshRenderer_get_quality(ScriptingObjectPtr self)
{
    return Self(self).GetQuality();
}

ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_set_quality(ScriptingObjectPtr self, std::int32_t value)
{
    Self(self).SetQuality(value);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_SkinnedMeshRenderer_get_sharedMesh(ScriptingObjectPtr self)
{
    // GetMesh already returns a pointer, so there is no reference to resolve as there is for the
    // root bone.
    return ScriptingWrapperFor(Self(self).GetMesh());
}

ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_set_sharedMesh(ScriptingObjectPtr self,
                                                                        ScriptingObjectPtr value)
{
    Self(self).SetSharedMesh(ScriptingObjectToObject<Mesh>(value));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_SkinnedMeshRenderer_get_updateWhenOffscreen(ScriptingObjectPtr self)
{
    return Self(self).GetUpdateWhenOffscreen() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_set_updateWhenOffscreen(ScriptingObjectPtr self,
                                                                                 MonoBoolean value)
{
    // Any nonzero byte counts as true; the getter returns exactly 0 or 1.
    Self(self).SetUpdateWhenOffscreen(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_INTERNAL_get_localBounds(ScriptingObjectPtr self,
                                                                                  ScriptingBounds* out)
{
    // Centre and extent are passed on unchanged, with no conversion to corners or to a full size.
    // The setter below rebuilds the box from the same two vectors.
    const AABB bounds = Self(self).GetLocalBounds();
    *out = {ToScripting(bounds.m_Center), ToScripting(bounds.m_Extent)};
}

ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_INTERNAL_set_localBounds(ScriptingObjectPtr self,
                                                                                  const ScriptingBounds* value)
{
    Self(self).SetLocalBounds(AABB(ToNative(value->center), ToNative(value->extents)));
}

// Bakes into a mesh the script supplies; this call creates none. The mesh is therefore resolved
// with the raising conversion, which yields the reference that BakeMesh takes.
ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_BakeMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    // Resolving the renderer in its own statement fixes the order: a bad self is reported before
    // the mesh argument is looked at.
    SkinnedMeshRenderer& renderer = Self(self);
    renderer.BakeMesh(ScriptingObjectToObjectOrRaise<Mesh>(mesh));
}

ORVEX_INTERNAL_CALL float OrvexEngine_SkinnedMeshRenderer_GetBlendShapeWeight(ScriptingObjectPtr self,
                                                                              std::int32_t index)
{
    // The cast turns a negative index into a very large one, so -1 reaches the renderer as
    // 4294967295. The setter below converts its index in the same way.
    return Self(self).GetBlendShapeWeight(static_cast<std::uint32_t>(index));
}

ORVEX_INTERNAL_CALL void OrvexEngine_SkinnedMeshRenderer_SetBlendShapeWeight(ScriptingObjectPtr self,
                                                                             std::int32_t index, float value)
{
    Self(self).SetBlendShapeWeight(static_cast<std::uint32_t>(index), value);
}

} // namespace Orvex
