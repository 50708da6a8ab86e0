// Native bodies of OrvexEngine.Physics2D: the two ray-intersection queries
// that pick 2D colliders with a 3D ray.

#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/internal/ScriptingRecords2D.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <algorithm>
#include <vector>

namespace Orvex
{
// Returns a new managed array holding exactly the hits found. Without a manager the list stays
// empty and the script gets an array of length 0.
ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_Physics2D_INTERNAL_CALL_GetRayIntersectionAll(const ScriptingRay* ray,
                                                                                                float distance,
                                                                                                std::int32_t layerMask)
{
    std::vector<RaycastHit2D> hits;
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->GetRayIntersectionAll(ToNative(ray->origin), ToNative(ray->direction), distance, layerMask, hits);
    return NewScriptingRaycastHit2DArray(hits.data(), static_cast<int>(hits.size()));
}

// Fills the script's own array, so no managed array is created; the array's length caps the number
// of hits.
ORVEX_INTERNAL_CALL std::int32_t
OrvexEngine_Physics2D_INTERNAL_CALL_GetRayIntersectionNonAlloc(const ScriptingRay* ray, ScriptingArrayPtr results,
                                                               float distance, std::int32_t layerMask)
{
    const int capacity = GetScriptingArrayLength(results);
    Physics2DManager* manager = GetPhysics2DManager();
    // Returning here leaves the script's array untouched.
    if (capacity == 0 || manager == nullptr)
        return 0;
    // The query writes native records, which differ in type from the managed ones, so they go
    // through a temporary buffer with one slot per array element.
    std::vector<RaycastHit2D> hits(static_cast<std::size_t>(capacity));
    const int count = manager->GetRayIntersectionNonAlloc(ToNative(ray->origin), ToNative(ray->direction), distance,
                                                          layerMask, hits.data(), capacity);
    // Passes on just the hits found: with 8 slots and 3 hits, 3 records are written and 3 is
    // returned.
    WriteScriptingRaycastHit2Ds(results, hits.data(), count);
    return count;
}

} // namespace Orvex
