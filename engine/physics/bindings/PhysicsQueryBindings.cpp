// Internal calls of OrvexEngine.Physics: ray casts into the main scene. A
// direction of length 0.00001 or less is a miss without a query.

#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/bindings/ScriptRecords.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
constexpr float kMinDirection = 1e-5f;

// The ray with the unit direction; false for a too-short direction.
bool MakeRay(const ScriptingVector3* origin, const ScriptingVector3* direction, PhysicsRay& ray)
{
    const Vector3f d = ToNative(*direction);
    const float length = Magnitude(d);
    // Tested before the division, so a zero vector never divides by zero. On false the caller's
    // ray is left unset and must not be used.
    if (length <= kMinDirection)
        return false;
    // Direction (0, 3, 4) has length 5 and becomes (0, 0.6, 0.8). The cast distance is therefore
    // in world units, however long the script's vector was.
    ray = {ToNative(*origin), d / length};
    return true;
}
} // namespace

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Physics_INTERNAL_CALL_Internal_Raycast(const ScriptingVector3* origin,
                                                                                   const ScriptingVector3* direction,
                                                                                   void* hit, float distance,
                                                                                   std::int32_t layerMask)
{
    // Comes before both early returns, so a rejected direction and a miss alike leave no old
    // collider in the record.
    ClearScriptRaycastHitCollider(hit);
    PhysicsRay ray;
    if (!MakeRay(origin, direction, ray))
        return 0;
    RaycastHit native;
    // The cast keeps the bits of the mask: -1 from the script becomes a mask with all 32 bits set.
    if (!RaycastClosest(ray, distance, native, static_cast<std::uint32_t>(layerMask)))
        return 0;
    WriteScriptRaycastHit(hit, native);
    return 1;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Physics_INTERNAL_CALL_Internal_RaycastTest(
    const ScriptingVector3* origin, const ScriptingVector3* direction, float distance, std::int32_t layerMask)
{
    PhysicsRay ray;
    if (!MakeRay(origin, direction, ray))
        return 0;
    // Only asks whether something is hit, so there is no hit record to clear or fill.
    return RaycastAny(ray, distance, static_cast<std::uint32_t>(layerMask)) ? 1 : 0;
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Physics_INTERNAL_CALL_RaycastAll(const ScriptingVector3* origin,
                                                                                   const ScriptingVector3* direction,
                                                                                   float distance,
                                                                                   std::int32_t layerMask)
{
    // A too-short direction takes the same conversion as a query without hits, with an empty list,
    // so the script gets its result from one place in both cases.
    PhysicsRay ray;
    if (!MakeRay(origin, direction, ray))
        return RaycastHitsToScriptArray({});
    // Copied: converting a hit may run managed code that casts again.
    const std::vector<RaycastHit> hits = RaycastAll(ray, distance, static_cast<std::uint32_t>(layerMask));
    return RaycastHitsToScriptArray(hits);
}

} // namespace Orvex
