// Native bodies of the managed 2D colliders: the attached rigidbody and the
// material of every collider, the box's size and centre, the edge and
// polygon points.

#include "engine/base/Log.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PhysicsMaterial2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/ObjectConversion.h"

namespace Orvex
{
namespace
{
// Has the memory layout of the managed struct, so pointers from scripts can be read directly.
struct ScriptingVector2 // OrvexEngine.Vector2
{
    float x, y;
};
// Vector2Elements reinterprets managed elements as Vector2f; a difference in size would make it
// read every point after the first from the wrong place.
static_assert(sizeof(ScriptingVector2) == sizeof(Vector2f));

// The elements of a managed Vector2 array (none for null).
const Vector2f* Vector2Elements(ScriptingArrayPtr array, int& count)
{
    count = GetScriptingArrayLength(array);
    if (count == 0)
        return nullptr;
    // Points into the managed array itself, not at a copy, so use it within the call and do not
    // keep it.
    return static_cast<const Vector2f*>(GetScriptingArrayElementAddress(array, 0, sizeof(ScriptingVector2)));
}

} // namespace

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Collider2D_get_attachedRigidbody(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(ScriptingObjectToObjectOrRaise<Collider2D>(self).GetAttachedRigidbody());
}

// Assigning null clears the material, and so does an object of another class, without an error.
ORVEX_INTERNAL_CALL void OrvexEngine_Collider2D_set_sharedMaterial(ScriptingObjectPtr self, ScriptingObjectPtr value)
{
    Collider2D& collider = ScriptingObjectToObjectOrRaise<Collider2D>(self);
    Object* material = ScriptingObjectToObject(value);
    // The conversion above yields a plain Object, so the class has to be checked before the
    // static_cast below.
    if (material != nullptr && !material->IsDerivedFrom(kPhysicsMaterial2DClassID))
        material = nullptr;
    collider.SetMaterial(static_cast<PhysicsMaterial2D*>(material));
}

// The vector arrives by pointer and is rebuilt as a native Vector2f; its values are passed to
// SetSize unchanged.
ORVEX_INTERNAL_CALL void OrvexEngine_BoxCollider2D_INTERNAL_set_size(ScriptingObjectPtr self,
                                                                     const ScriptingVector2* value)
{
    ScriptingObjectToObjectOrRaise<BoxCollider2D>(self).SetSize(Vector2f(value->x, value->y));
}

ORVEX_INTERNAL_CALL void OrvexEngine_BoxCollider2D_INTERNAL_set_center(ScriptingObjectPtr self,
                                                                       const ScriptingVector2* value)
{
    ScriptingObjectToObjectOrRaise<BoxCollider2D>(self).SetCenter(Vector2f(value->x, value->y));
}

ORVEX_INTERNAL_CALL void OrvexEngine_EdgeCollider2D_set_points(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    EdgeCollider2D& collider = ScriptingObjectToObjectOrRaise<EdgeCollider2D>(self);
    int count = 0;
    const Vector2f* points = Vector2Elements(value, count);
    // A refused point list is logged with the collider's instance ID and raises no exception, so
    // the calling script carries on. A null or empty array gets here as a null pointer with count
    // 0.
    if (!collider.SetPoints(points, count))
        ErrorStringObject("Invalid points assigned to 2D edge collider.", collider.GetInstanceID());
}

ORVEX_INTERNAL_CALL void OrvexEngine_PolygonCollider2D_set_points(ScriptingObjectPtr self, ScriptingArrayPtr value)
{
    PolygonCollider2D& collider = ScriptingObjectToObjectOrRaise<PolygonCollider2D>(self);
    int count = 0;
    const Vector2f* points = Vector2Elements(value, count);
    // No outcome is reported to the script here, unlike in the edge setter. A null or empty array
    // is passed on as a null pointer with count 0.
    collider.SetPoints(points, count);
}

} // namespace Orvex
