#pragma once

// The managed records physics hands to scripts (RaycastHit, Collision,
// ContactPoint), filled field by field at the offsets the script runtime
// reports for the engine assembly's classes, so they stay right whatever
// the platform's layout.

#include "engine/physics/PhysicsEvents.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/scripting/ScriptingTypes.h"

#include <vector>

namespace Orvex
{
class Collider;
class Object;

// Writes a native hit into a managed RaycastHit value at `record` (the
// collider becomes its script wrapper).
void WriteScriptRaycastHit(void* record, const RaycastHit& hit);
// Sets only the collider of a managed RaycastHit value to null.
void ClearScriptRaycastHitCollider(void* record);
// A new managed RaycastHit array, one element per hit.
ScriptingArrayPtr RaycastHitsToScriptArray(const std::vector<RaycastHit>& hits);
// A new managed Collision for the side that receives the record (its flipped byte).
ScriptingObjectPtr MakeScriptCollision(const CollisionRecord& record);
// A new managed ControllerColliderHit; null without the script runtime.
ScriptingObjectPtr MakeScriptControllerColliderHit(Object& controller, Collider* collider, const Vector3f& point,
                                                   const Vector3f& normal, const Vector3f& direction, float length);

} // namespace Orvex
