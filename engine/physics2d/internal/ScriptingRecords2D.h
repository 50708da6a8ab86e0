#pragma once

// The managed twins of the 2D records that cross to scripts: the hit record
// (OrvexEngine.RaycastHit2D) and the collision message argument
// (OrvexEngine.Collision2D with its ContactPoint2D array). Fields are written
// at the offsets the script runtime reports, so the native and managed
// layouts need not agree byte for byte; a missing managed class gives null.

#include "engine/physics2d/CollisionListener2D.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/scripting/ScriptingTypes.h"

namespace Orvex
{
struct MessageData;

// A new managed RaycastHit2D array of the hits, colliders as their managed objects.
ScriptingArrayPtr NewScriptingRaycastHit2DArray(const RaycastHit2D* hits, int count);
// Writes the hits into the first elements of a managed RaycastHit2D array.
void WriteScriptingRaycastHit2Ds(ScriptingArrayPtr array, const RaycastHit2D* hits, int count);

// The Collision2D the receiving side of the record sees.
ScriptingObjectPtr CreateCollision2D(const ContactRecord2D& record);
// The converter of collision messages (argument: the contact record).
ScriptingObjectPtr CreateCollision2DForMessage(const MessageData& data);

} // namespace Orvex
