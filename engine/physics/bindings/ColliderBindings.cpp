// Internal calls of OrvexEngine.Collider and its subclasses. A script
// object that is not a live collider of the expected class raises the
// null-reference exception and changes nothing.

#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bindings/ScriptRecords.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <cstdint>

namespace Orvex
{
namespace
{
// Common entry of the calls below for their script object. It returns a reference, so callers use
// the result without a null check. T cannot be deduced from the argument and has to be named; it
// decides which class is accepted.
template <class T>
T& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<T>(self);
}
} // namespace

// --- Collider

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Collider_get_enabled(ScriptingObjectPtr self)
{
    return Self<Collider>(self).GetEnabled() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Collider_set_enabled(ScriptingObjectPtr self, MonoBoolean value)
{
    // Any nonzero byte counts as true, here and in the other boolean setters.
    Self<Collider>(self).SetEnabled(value != 0);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Collider_get_attachedRigidbody(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Self<Collider>(self).GetRigidbody());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Collider_set_isTrigger(ScriptingObjectPtr self, MonoBoolean value)
{
    Self<Collider>(self).SetIsTrigger(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Collider_set_sharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr material)
{
    // The material goes through the plain conversion, not the raising one used for self, so this
    // call does not itself reject a missing material.
    Self<Collider>(self).SetMaterial(ScriptingObjectToObject<PhysicMaterial>(material));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Collider_INTERNAL_get_bounds(ScriptingObjectPtr self, ScriptingBounds* out)
{
    Vector3f center, extents;
    // Self is resolved before the output is written, so a raised exception leaves the caller's
    // record as it was.
    Self<Collider>(self).GetBounds(center, extents);
    *out = {ToScripting(center), ToScripting(extents)};
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Collider_INTERNAL_CALL_Internal_Raycast(ScriptingObjectPtr self,
                                                                                    const ScriptingRay* ray, void* hit,
                                                                                    float maxDistance)
{
    // Resolved before the hit record is touched: if this raises, the record keeps its old content.
    const Collider& collider = Self<Collider>(self);
    // Cleared ahead of the cast, so that a miss does not leave the collider of an earlier hit in a
    // reused record.
    ClearScriptRaycastHitCollider(hit);
    RaycastHit native;
    // The direction is passed as the script gave it; this call neither normalizes it nor tests its
    // length, unlike the ray casts of the Physics class.
    if (!collider.Raycast(ToNative(ray->origin), ToNative(ray->direction), maxDistance, native))
        return 0;
    // This collider, whatever the kit named.
    native.collider = const_cast<Collider*>(&collider);
    // Reached only on a hit, so after a miss the script must go by the returned 0 and not read the
    // other fields.
    WriteScriptRaycastHit(hit, native);
    return 1;
}

// --- BoxCollider

ORVEX_INTERNAL_CALL void OrvexEngine_BoxCollider_INTERNAL_get_center(ScriptingObjectPtr self, ScriptingVector3* out)
{
    *out = ToScripting(Self<BoxCollider>(self).GetCenter());
}

// Vectors cross the script boundary by pointer, in their script layout, and are converted to the
// native type before the collider sees them.
ORVEX_INTERNAL_CALL void OrvexEngine_BoxCollider_INTERNAL_set_center(ScriptingObjectPtr self,
                                                                     const ScriptingVector3* value)
{
    Self<BoxCollider>(self).SetCenter(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_BoxCollider_INTERNAL_get_size(ScriptingObjectPtr self, ScriptingVector3* out)
{
    *out = ToScripting(Self<BoxCollider>(self).GetSize());
}

ORVEX_INTERNAL_CALL void OrvexEngine_BoxCollider_INTERNAL_set_size(ScriptingObjectPtr self,
                                                                   const ScriptingVector3* value)
{
    Self<BoxCollider>(self).SetSize(ToNative(*value));
}

// --- SphereCollider

ORVEX_INTERNAL_CALL float OrvexEngine_SphereCollider_get_radius(ScriptingObjectPtr self)
{
    return Self<SphereCollider>(self).GetRadius();
}

ORVEX_INTERNAL_CALL void OrvexEngine_SphereCollider_set_radius(ScriptingObjectPtr self, float value)
{
    // Passed on unchecked: zero and negative values reach the collider, and any limit has to be
    // applied there. The same holds for the capsule's height.
    Self<SphereCollider>(self).SetRadius(value);
}

// --- CapsuleCollider

ORVEX_INTERNAL_CALL void OrvexEngine_CapsuleCollider_INTERNAL_set_center(ScriptingObjectPtr self,
                                                                         const ScriptingVector3* value)
{
    Self<CapsuleCollider>(self).SetCenter(ToNative(*value));
}

ORVEX_INTERNAL_CALL float OrvexEngine_CapsuleCollider_get_height(ScriptingObjectPtr self)
{
    return Self<CapsuleCollider>(self).GetHeight();
}

ORVEX_INTERNAL_CALL void OrvexEngine_CapsuleCollider_set_height(ScriptingObjectPtr self, float value)
{
    Self<CapsuleCollider>(self).SetHeight(value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_CapsuleCollider_set_direction(ScriptingObjectPtr self, std::int32_t direction)
{
    // The integer is not range-checked here; SetDirection receives whatever the script passed.
    Self<CapsuleCollider>(self).SetDirection(direction);
}

// --- MeshCollider

ORVEX_INTERNAL_CALL void OrvexEngine_MeshCollider_set_convex(ScriptingObjectPtr self, MonoBoolean value)
{
    Self<MeshCollider>(self).SetConvex(value != 0);
}

// The mesh by instance ID: a mesh not yet loaded is loaded when it is read.
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_MeshCollider_get_sharedMesh(ScriptingObjectPtr self)
{
    // The collider hands out an instance ID, not a pointer. The ID is wrapped in a PPtr, resolved
    // by Get, and the result is turned into its script object.
    return ScriptingWrapperFor(PPtr<Object>::FromInstanceID(Self<MeshCollider>(self).GetSharedMesh()).Get());
}

ORVEX_INTERNAL_CALL void OrvexEngine_MeshCollider_set_sharedMesh(ScriptingObjectPtr self, ScriptingObjectPtr mesh)
{
    // Only the instance ID is handed to the collider, the same form the getter reads back. The
    // reference is typed as plain Object, so this call does not check that it names a mesh.
    Self<MeshCollider>(self).SetSharedMesh(ScriptingObjectToPPtr<Object>(mesh).GetInstanceID());
}

ORVEX_INTERNAL_CALL void OrvexEngine_MeshCollider_set_smoothSphereCollisions(ScriptingObjectPtr self, MonoBoolean value)
{
    // Like the other setters here, this only converts the argument; the effect on an existing
    // shape is up to the collider.
    Self<MeshCollider>(self).SetSmoothSphereCollisions(value != 0);
}

} // namespace Orvex
