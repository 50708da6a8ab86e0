/*
 * Turns native physics results into managed objects and values by writing straight into their
 * memory. For each managed class a cached layout holds the class and its field offsets; the public
 * functions fetch the layout, allocate where needed, and pass the offsets to the small write
 * helpers. Plain values are copied as bytes, while references go through the runtime's write
 * barrier. A class that cannot be found makes the functions that allocate return null, and a
 * missing field is skipped.
 */
#include "engine/physics/bindings/ScriptRecords.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>

namespace Orvex
{
namespace
{
// Offset of a field from the start of the value's data (value types) or of the object (classes); -1 when missing.
int FieldOffset(ScriptingClassPtr klass, const char* name)
{
    // A null class counts as a missing field, so a layout built without the class holds -1
    // throughout.
    MonoClassField* field = klass != nullptr ? mono_class_get_field_from_name(klass, name) : nullptr;
    if (field == nullptr)
        return -1;
    const int offset = static_cast<int>(mono_field_get_offset(field));
    // Mono counts the object header in the offset even for value types, but array elements hold
    // the bare value. With a 16-byte header, a field reported at 28 lies 12 bytes into the
    // element. Without the subtraction each write would land one header too far.
    return mono_class_is_valuetype(klass) ? offset - static_cast<int>(sizeof(MonoObject)) : offset;
}

// Null as long as the table of common classes does not exist; the layouts then keep their null
// class.
ScriptingClassPtr CommonClass(CommonScriptingSlot slot)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr ? common->Class(slot) : nullptr;
}

// Offsets found for one class, with klass as the key that tells whether they still apply. The
// member order must match the initializer list in HitLayout, which fills them by position.
struct RaycastHitLayout
{
    ScriptingClassPtr klass = nullptr;
    int point = -1, normal = -1, faceID = -1, distance = -1, uv = -1, collider = -1;
};

struct ContactPointLayout
{
    ScriptingClassPtr klass = nullptr;
    int point = -1, normal = -1, thisCollider = -1, otherCollider = -1;
};

struct CollisionLayout
{
    ScriptingClassPtr klass = nullptr;
    int relativeVelocity = -1, rigidbody = -1, collider = -1, contacts = -1;
};

struct ControllerHitLayout
{
    ScriptingClassPtr klass = nullptr;
    int controller = -1, collider = -1, point = -1, normal = -1, direction = -1, length = -1;
};

// The caches start with a null class. While the lookup also gives null the two compare equal, so
// nothing is resolved and the offsets stay at -1.
RaycastHitLayout s_Hit;
ControllerHitLayout s_ControllerHit;
ContactPointLayout s_Contact;
CollisionLayout s_Collision;

const RaycastHitLayout& HitLayout()
{
    ScriptingClassPtr klass = CommonClass(kCommonRaycastHit);
    // Fields are looked up by name just when the class pointer differs from the cached one, as
    // after the scripting classes were loaded anew. Other calls cost one comparison.
    if (klass != s_Hit.klass)
        s_Hit = {klass,
                 FieldOffset(klass, "m_Point"),
                 FieldOffset(klass, "m_Normal"),
                 FieldOffset(klass, "m_FaceID"),
                 FieldOffset(klass, "m_Distance"),
                 FieldOffset(klass, "m_UV"),
                 FieldOffset(klass, "m_Collider")};
    return s_Hit;
}

const ContactPointLayout& ContactLayout()
{
    ScriptingClassPtr klass = CommonClass(kCommonContactPoint);
    if (klass != s_Contact.klass)
        s_Contact = {klass, FieldOffset(klass, "m_Point"), FieldOffset(klass, "m_Normal"),
                     FieldOffset(klass, "m_ThisCollider"), FieldOffset(klass, "m_OtherCollider")};
    return s_Contact;
}

const CollisionLayout& ScriptCollisionLayout()
{
    ScriptingClassPtr klass = CommonClass(kCommonCollision);
    // Collision is instantiated as an object, so its offsets count from the object's start, unlike
    // those of the contact elements.
    if (klass != s_Collision.klass)
        s_Collision = {klass, FieldOffset(klass, "m_RelativeVelocity"), FieldOffset(klass, "m_Rigidbody"),
                       FieldOffset(klass, "m_Collider"), FieldOffset(klass, "m_Contacts")};
    return s_Collision;
}

const ControllerHitLayout& ScriptControllerHitLayout()
{
    ScriptingClassPtr klass = CommonClass(kCommonControllerColliderHit);
    if (klass != s_ControllerHit.klass)
        s_ControllerHit = {klass,
                           FieldOffset(klass, "m_Controller"),
                           FieldOffset(klass, "m_Collider"),
                           FieldOffset(klass, "m_Point"),
                           FieldOffset(klass, "m_Normal"),
                           FieldOffset(klass, "m_MoveDirection"),
                           FieldOffset(klass, "m_MoveLength")};
    return s_ControllerHit;
}

template <class T>
void WriteValue(void* base, int offset, const T& value)
{
    // An offset of -1 must not reach the copy, as it would write in front of the record. The bytes
    // are copied because the target is an untyped address.
    if (offset >= 0)
        std::memcpy(static_cast<char*>(base) + offset, &value, sizeof(T));
}

void WriteVector(void* base, int offset, const Vector3f& v)
{
    // Packs the components into 12 bytes, so the result does not depend on how the native vector
    // is laid out; T becomes float[3] and the whole array is copied.
    const float values[3] = {v.x, v.y, v.z};
    WriteValue(base, offset, values);
}

// Through the runtime's barrier: the record may live on the managed heap.
void WriteReference(void* base, int offset, ScriptingObjectPtr value)
{
    if (offset >= 0)
        mono_gc_wbarrier_generic_store(static_cast<char*>(base) + offset, value);
}
} // namespace

void WriteScriptRaycastHit(void* record, const RaycastHit& hit)
{
    // The record must point at the bare value, not at a boxed object, because the offsets leave
    // out the header.
    const RaycastHitLayout& layout = HitLayout();
    WriteVector(record, layout.point, hit.point);
    WriteVector(record, layout.normal, hit.normal);
    WriteValue(record, layout.faceID, hit.faceIndex);
    WriteValue(record, layout.distance, hit.distance);
    const float uv[2] = {hit.u, hit.v};
    WriteValue(record, layout.uv, uv);
    WriteReference(record, layout.collider, ScriptingWrapperFor(hit.collider));
}

void ClearScriptRaycastHitCollider(void* record)
{
    // Goes through the same barrier with null; the other fields of the hit keep their values.
    WriteReference(record, HitLayout().collider, nullptr);
}

ScriptingArrayPtr RaycastHitsToScriptArray(const std::vector<RaycastHit>& hits)
{
    const RaycastHitLayout& layout = HitLayout();
    // Null here means the class is missing. An empty hit list still gives an array, of length 0.
    if (layout.klass == nullptr)
        return nullptr;
    ScriptingArrayPtr array = mono_array_new(mono_domain_get(), layout.klass, hits.size());
    // The element size is the distance between neighbouring values, padding included, so it is
    // asked of the runtime instead of being summed from the fields.
    const std::size_t size = static_cast<std::size_t>(mono_class_array_element_size(layout.klass));
    for (std::size_t i = 0; i < hits.size(); ++i)
        WriteScriptRaycastHit(GetScriptingArrayElementAddress(array, static_cast<int>(i), size), hits[i]);
    return array;
}

ScriptingObjectPtr MakeScriptCollision(const CollisionRecord& record)
{
    const CollisionLayout& layout = ScriptCollisionLayout();
    const ContactPointLayout& contact = ContactLayout();
    // Both classes are checked before the first allocation, so no collision without its contacts
    // is built.
    if (layout.klass == nullptr || contact.klass == nullptr)
        return nullptr;
    // A set byte means that side 1 receives the record. The other body and collider are then at
    // index 0, otherwise at index 1.
    const bool side1 = record.flipped != 0;
    ScriptingObjectPtr collision = ScriptingInstantiateObject(layout.klass);
    if (collision == nullptr)
        return nullptr;
    // Seen from side 0 the other side is 1 and the velocity turns round.
    WriteVector(collision, layout.relativeVelocity, side1 ? record.relativeVelocity : -record.relativeVelocity);
    WriteReference(collision, layout.rigidbody, ScriptingWrapperFor(record.rigidbodies[side1 ? 0 : 1]));
    WriteReference(collision, layout.collider, ScriptingWrapperFor(record.colliders[side1 ? 0 : 1]));

    ScriptingArrayPtr contacts = mono_array_new(mono_domain_get(), contact.klass, record.points.size());
    const std::size_t size = static_cast<std::size_t>(mono_class_array_element_size(contact.klass));
    for (std::size_t i = 0; i < record.points.size(); ++i)
    {
        const ContactPointRecord& point = record.points[i];
        void* element = GetScriptingArrayElementAddress(contacts, static_cast<int>(i), size);
        WriteVector(element, contact.point, point.point);
        // Stored normals fit side 0 and turn round for side 1, the reverse of the velocity rule
        // above: (0, 1, 0) reaches side 1 as (0, -1, 0). The two colliders swap along with it, so
        // both sides read the contact from their own view.
        WriteVector(element, contact.normal, side1 ? -point.normal : point.normal);
        WriteReference(element, contact.thisCollider,
                       ScriptingWrapperFor(side1 ? point.otherCollider : point.thisCollider));
        WriteReference(element, contact.otherCollider,
                       ScriptingWrapperFor(side1 ? point.thisCollider : point.otherCollider));
    }
    // A managed array is itself an object, so the cast just changes the pointer type for the
    // barrier.
    WriteReference(collision, layout.contacts, reinterpret_cast<ScriptingObjectPtr>(contacts));
    return collision;
}

ScriptingObjectPtr MakeScriptControllerColliderHit(Object& controller, Collider* collider, const Vector3f& point,
                                                   const Vector3f& normal, const Vector3f& direction, float length)
{
    const ControllerHitLayout& layout = ScriptControllerHitLayout();
    if (layout.klass == nullptr)
        return nullptr;
    ScriptingObjectPtr hit = ScriptingInstantiateObject(layout.klass);
    if (hit == nullptr)
        return nullptr;
    // The hit is an object on the managed heap, so the controller and collider wrappers are stored
    // through the barrier, while the vectors and the length are plain bytes.
    WriteReference(hit, layout.controller, ScriptingWrapperFor(&controller));
    WriteReference(hit, layout.collider, ScriptingWrapperFor(collider));
    WriteVector(hit, layout.point, point);
    WriteVector(hit, layout.normal, normal);
    WriteVector(hit, layout.direction, direction);
    WriteValue(hit, layout.length, length);
    return hit;
}

} // namespace Orvex
