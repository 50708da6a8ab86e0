/*
 * Builds managed copies of native hit and collision records by writing fields straight into
 * managed memory. Classes come from the common scripting table, field offsets from the runtime by
 * name, and values go in through the small store helpers, with references passing the runtime's
 * write barrier. Hit records keep their offsets in one shared static layout because hits are
 * written in bulk, while collision records look theirs up on each call. If a class or field is
 * missing, nothing is written and the creating functions return null.
 */
#include "engine/physics2d/internal/ScriptingRecords2D.h"

#include "engine/core/messages/MessageIdentifier.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingObjectPeer.h"

#include <cstring>

namespace Orvex
{
namespace
{

ScriptingClassPtr CommonClass(CommonScriptingSlot slot)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr ? common->Class(slot) : nullptr;
}

// No real field offset can reach this value, so it marks a failed lookup without a separate flag.
constexpr std::size_t kMissing = static_cast<std::size_t>(-1);

// Offset of a field from the start of the instance's data (value types: from
// the start of the value; reference types: from the object header), or
// kMissing when the managed class lacks it.
std::size_t FieldOffset(ScriptingClassPtr klass, const char* name, bool inValue)
{
    MonoClassField* field = mono_class_get_field_from_name(klass, name);
    if (field == nullptr)
        return kMissing;
    const std::size_t offset = mono_field_get_offset(field);
    // The runtime counts a value type's fields as if it were boxed, header included, but an array
    // element holds the bare value. With a 16-byte header, a reported offset of 24 becomes 8.
    return inValue ? offset - sizeof(MonoObject) : offset;
}

template <std::size_t N>
bool AllFound(const std::size_t (&offsets)[N])
{
    for (std::size_t offset : offsets)
    {
        if (offset == kMissing)
            return false;
    }
    return true;
}

void StoreVector(char* base, std::size_t offset, const Vector2f& value)
{
    // Relies on the managed vector holding x and y as two adjacent floats. The copy goes by bytes
    // because the target is an untyped address inside a managed object.
    const float xy[2] = {value.x, value.y};
    std::memcpy(base + offset, xy, sizeof(xy));
}

void StoreFloat(char* base, std::size_t offset, float value)
{
    std::memcpy(base + offset, &value, sizeof(value));
}

// Through the runtime so its write barrier sees the store.
void StoreReference(char* base, std::size_t offset, ScriptingObjectPtr value)
{
    mono_gc_wbarrier_generic_store(base + offset, value);
}

// Indexes the offsets of HitLayout. The order must match the name list in HitLayoutOf, or values
// land in the wrong fields.
enum HitField
{
    kHitCentroid,
    kHitPoint,
    kHitNormal,
    kHitDistance,
    kHitFraction,
    kHitCollider,
    kHitFieldCount
};

// The offsets and element size of one managed hit class. They may be used only when found is true;
// otherwise some offsets can be kMissing.
struct HitLayout
{
    ScriptingClassPtr klass = nullptr;
    std::size_t offsets[kHitFieldCount] = {};
    int size = 0;
    bool found = false;
};

// Kept per class: a domain reload loads the same engine assembly again, so
// even a class at a reused address lays the record out alike.
HitLayout s_HitLayout;

// Looks the fields up only when the class differs from the cached one. A failed lookup is cached
// as well, so the same class keeps giving null without another search. The returned pointer refers
// to the shared static, whose contents change when another class is asked for.
const HitLayout* HitLayoutOf(ScriptingClassPtr klass)
{
    if (klass != s_HitLayout.klass)
    {
        const char* names[kHitFieldCount] = {"m_Centroid", "m_Point", "m_Normal",
                                             "m_Distance", "m_Fraction", "m_Collider"};
        HitLayout layout;
        layout.klass = klass;
        for (int i = 0; i < kHitFieldCount; ++i)
            layout.offsets[i] = FieldOffset(klass, names[i], true);
        layout.size = mono_class_value_size(klass, nullptr);
        layout.found = AllFound(layout.offsets);
        s_HitLayout = layout;
    }
    return s_HitLayout.found ? &s_HitLayout : nullptr;
}

void WriteHits(ScriptingArrayPtr array, const HitLayout& layout, const RaycastHit2D* hits, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // The stride is the managed size of the record, not sizeof(RaycastHit2D), since the two
        // layouts may differ.
        char* element = mono_array_addr_with_size(array, layout.size, static_cast<uintptr_t>(i));
        const RaycastHit2D& hit = hits[i];
        StoreVector(element, layout.offsets[kHitCentroid], hit.centroid);
        StoreVector(element, layout.offsets[kHitPoint], hit.point);
        StoreVector(element, layout.offsets[kHitNormal], hit.normal);
        StoreFloat(element, layout.offsets[kHitDistance], hit.distance);
        StoreFloat(element, layout.offsets[kHitFraction], hit.fraction);
        StoreReference(element, layout.offsets[kHitCollider], ScriptingWrapperFor(hit.collider));
    }
}

} // namespace

// A count of 0 gives an empty array, while null means that the class or one of its fields is
// missing. The count must not be negative, because the cast to an unsigned length would make it
// huge.
ScriptingArrayPtr NewScriptingRaycastHit2DArray(const RaycastHit2D* hits, int count)
{
    ScriptingClassPtr klass = CommonClass(kCommonRaycastHit2D);
    if (klass == nullptr)
        return nullptr;
    const HitLayout* layout = HitLayoutOf(klass);
    if (layout == nullptr)
        return nullptr;
    ScriptingArrayPtr array = mono_array_new(mono_domain_get(), klass, static_cast<uintptr_t>(count));
    WriteHits(array, *layout, hits, count);
    return array;
}

// The array must hold at least count elements, since the element address is computed without a
// bounds check. Elements past count keep their old values, and a missing class or field leaves the
// whole array unchanged.
void WriteScriptingRaycastHit2Ds(ScriptingArrayPtr array, const RaycastHit2D* hits, int count)
{
    ScriptingClassPtr klass = CommonClass(kCommonRaycastHit2D);
    if (klass == nullptr || array == nullptr)
        return;
    const HitLayout* layout = HitLayoutOf(klass);
    if (layout != nullptr)
        WriteHits(array, *layout, hits, count);
}

ScriptingObjectPtr CreateCollision2D(const ContactRecord2D& record)
{
    ScriptingClassPtr collisionClass = CommonClass(kCommonCollision2D);
    ScriptingClassPtr pointClass = CommonClass(kCommonContactPoint2D);
    if (collisionClass == nullptr || pointClass == nullptr)
        return nullptr;
    // The positions in these two lists are the indices used by the stores below. Point fields are
    // counted from the start of the value, collision fields from the object header, because one is
    // a value type and the other a class.
    const std::size_t point[] = {FieldOffset(pointClass, "m_Point", true), FieldOffset(pointClass, "m_Normal", true),
                                 FieldOffset(pointClass, "m_Collider", true),
                                 FieldOffset(pointClass, "m_OtherCollider", true)};
    const std::size_t collision[] = {
        FieldOffset(collisionClass, "m_Rigidbody", false), FieldOffset(collisionClass, "m_Collider", false),
        FieldOffset(collisionClass, "m_Contacts", false), FieldOffset(collisionClass, "m_RelativeVelocity", false)};
    // Checked before anything is allocated, so a partly filled collision never reaches a script.
    if (!AllFound(point) || !AllFound(collision))
        return nullptr;

    const Collision2DView view = ViewCollision2D(record);
    MonoDomain* domain = mono_domain_get();
    ScriptingObjectPtr collider = ScriptingWrapperFor(view.collider);
    ScriptingObjectPtr other = ScriptingWrapperFor(view.otherCollider);
    // A contact between two shapes has at most two points in the library, so the count is held to
    // 0..2: -1 gives an empty array and 3 gives two points.
    const int pointCount = view.pointCount < 0 ? 0 : (view.pointCount > 2 ? 2 : view.pointCount);
    ScriptingArrayPtr contacts = mono_array_new(domain, pointClass, static_cast<uintptr_t>(pointCount));
    const int pointSize = mono_class_value_size(pointClass, nullptr);
    for (int i = 0; i < pointCount; ++i)
    {
        char* element = mono_array_addr_with_size(contacts, pointSize, static_cast<uintptr_t>(i));
        StoreVector(element, point[0], view.points[i]);
        // The contact has a single normal, which is repeated in each point.
        StoreVector(element, point[1], view.normal);
        StoreReference(element, point[2], collider);
        StoreReference(element, point[3], other);
    }

    // The runtime allocates the object zeroed and runs no constructor, so the four stores below
    // are its whole initialisation.
    ScriptingObjectPtr result = mono_object_new(domain, collisionClass);
    char* base = reinterpret_cast<char*>(result);
    StoreReference(base, collision[0], ScriptingWrapperFor(view.rigidbody));
    StoreReference(base, collision[1], collider);
    StoreReference(base, collision[2], reinterpret_cast<ScriptingObjectPtr>(contacts));
    StoreVector(base, collision[3], view.relativeVelocity);
    return result;
}

// A message without a record converts to null instead of an empty collision.
ScriptingObjectPtr CreateCollision2DForMessage(const MessageData& data)
{
    const auto* record = data.GetObject<ContactRecord2D>();
    return record != nullptr ? CreateCollision2D(*record) : nullptr;
}

} // namespace Orvex
