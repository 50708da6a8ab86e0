// Internal calls of OrvexEngine.Transform: local and world values, the
// hierarchy, sibling order, path lookup and conversions between spaces.
// Math values cross by address, bit for bit.

#include "engine/base/math/Orientation.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/core/scene/Transform.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <cmath>
#include <string>

namespace Orvex
{
namespace
{
// Forwards each script call on a transform to the native Transform behind the managed object. A
// call first resolves its managed self through Self, which raises instead of returning when there
// is no such object, then converts its math arguments with ToNative and hands results back with
// ToScripting. Getters of properties write through an out address, while space conversions return
// their record by value. Transforms go back to scripts through WrapperOf, and both ways of
// changing the parent meet in ChangeParent. No transform state is kept here; only the last two
// rotation calls do real math, and they share this near-zero limit.
constexpr float kZeroLength = 1e-5f;

// Returns a reference, so callers need no null test of their own. It has to come before any other
// use of the transform, since it is the one check that the managed object still has a native side.
Transform& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Transform>(self);
}

ScriptingObjectPtr WrapperOf(Transform* transform)
{
    // The wrapper is found by instance ID, not made from the pointer. Null passes through as a
    // managed null, which is how a missing parent or a failed path lookup reaches the script.
    return transform != nullptr ? InstanceIDToScriptingObject(transform->GetInstanceID()) : nullptr;
}

// Shared by the parent property and SetParent, which differ only in the mode they pass.
void ChangeParent(ScriptingObjectPtr self, ScriptingObjectPtr parent, SetParentMode mode)
{
    Transform& transform = Self(self);
    // The parent goes through the conversion that does not raise, unlike self, because null is a
    // valid parent: it moves the transform to the top of the hierarchy. The result of SetParent is
    // not passed on to the script.
    transform.SetParent(ScriptingObjectToObject<Transform>(parent), mode);
}

// Rotation by radians about a unit axis.
Quaternionf AxisRotation(const Vector3f& unitAxis, float radians)
{
    // A quaternion holds half the angle. A quarter turn about (0, 1, 0) gives sin and cos of
    // 0.785, both about 0.707, so the result is (0, 0.707, 0, 0.707). The result has length 1 only
    // if the axis has, so callers normalize the axis first.
    const float s = std::sin(radians * 0.5f);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(radians * 0.5f)};
}

// Scales a quaternion back to length 1, so (0, 0, 0, 2) becomes (0, 0, 0, 1).
Quaternionf NormalizedOrIdentity(const Quaternionf& q)
{
    const float length = std::sqrt(Dot(q, q));
    // Dividing by a length near zero would blow up the components, so such input gives the default
    // quaternion instead.
    if (length < kZeroLength)
        return Quaternionf();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}
} // namespace

// --- Positions, rotations, scale

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_position(ScriptingObjectPtr self, ScriptingVector3* out)
{
    *out = ToScripting(Self(self).GetPosition());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_set_position(ScriptingObjectPtr self,
                                                                     const ScriptingVector3* value)
{
    // The address is read without a null test, here and in the other calls that take a record: the
    // managed side must always pass a real one.
    Self(self).SetPosition(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_localPosition(ScriptingObjectPtr self,
                                                                          ScriptingVector3* out)
{
    *out = ToScripting(Self(self).GetLocalPosition());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_set_localPosition(ScriptingObjectPtr self,
                                                                          const ScriptingVector3* value)
{
    Self(self).SetLocalPosition(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_localEulerAngles(ScriptingObjectPtr self,
                                                                             ScriptingVector3* out)
{
    *out = ToScripting(Self(self).GetLocalEulerAngles());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_set_localEulerAngles(ScriptingObjectPtr self,
                                                                             const ScriptingVector3* value)
{
    Self(self).SetLocalEulerAngles(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_rotation(ScriptingObjectPtr self, ScriptingQuaternion* out)
{
    *out = ToScripting(Self(self).GetRotation());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_set_rotation(ScriptingObjectPtr self,
                                                                     const ScriptingQuaternion* value)
{
    // The quaternion is passed on as the script gave it; nothing on this side brings it to length
    // 1.
    Self(self).SetRotation(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_localRotation(ScriptingObjectPtr self,
                                                                          ScriptingQuaternion* out)
{
    *out = ToScripting(Self(self).GetLocalRotation());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_set_localRotation(ScriptingObjectPtr self,
                                                                          const ScriptingQuaternion* value)
{
    Self(self).SetLocalRotation(ToNative(*value));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_localScale(ScriptingObjectPtr self, ScriptingVector3* out)
{
    *out = ToScripting(Self(self).GetLocalScale());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_set_localScale(ScriptingObjectPtr self,
                                                                       const ScriptingVector3* value)
{
    Self(self).SetLocalScale(ToNative(*value));
}

// Read only from scripts, as there is no matching setter here; scale is changed through
// localScale. A rotated child under an unevenly scaled parent can be sheared, which three factors
// can't express, hence the lossy value.
ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_lossyScale(ScriptingObjectPtr self, ScriptingVector3* out)
{
    *out = ToScripting(Self(self).GetWorldScaleLossy());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_worldToLocalMatrix(ScriptingObjectPtr self,
                                                                               ScriptingMatrix4x4* out)
{
    *out = ToScripting(Self(self).GetWorldToLocalMatrix());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_get_localToWorldMatrix(ScriptingObjectPtr self,
                                                                               ScriptingMatrix4x4* out)
{
    *out = ToScripting(Self(self).GetLocalToWorldMatrix());
}

// --- Hierarchy

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Transform_get_parentInternal(ScriptingObjectPtr self)
{
    return WrapperOf(Self(self).GetParent());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_set_parentInternal(ScriptingObjectPtr self, ScriptingObjectPtr parent)
{
    // Assigning the property behaves like SetParent with worldPositionStays set: the world
    // placement is kept and the local values have to change for it.
    ChangeParent(self, parent, kWorldPositionStays);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_SetParent(ScriptingObjectPtr self, ScriptingObjectPtr parent,
                                                         MonoBoolean worldPositionStays)
{
    // Any non-zero byte counts as true. With zero the local values are kept instead, so the object
    // may jump in the world when the new parent is placed differently.
    ChangeParent(self, parent, worldPositionStays != 0 ? kWorldPositionStays : kLocalPositionStays);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Transform_get_root(ScriptingObjectPtr self)
{
    // GetRoot returns a reference, so unlike the parent the root is never null here.
    return WrapperOf(&Self(self).GetRoot());
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Transform_get_childCount(ScriptingObjectPtr self)
{
    return Self(self).GetChildrenCount();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Transform_GetChildCount(ScriptingObjectPtr self)
{
    // Same answer as the childCount property; both entries must stay in step.
    return Self(self).GetChildrenCount();
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Transform_GetChild(ScriptingObjectPtr self, std::int32_t index)
{
    Transform& transform = Self(self);
    // Valid indices run from 0 to the count less one: with three children 0, 1 and 2 pass, while
    // -1 and 3 raise. The signed index needs both tests before it reaches the native GetChild.
    if (index < 0 || index >= transform.GetChildrenCount())
        RaiseOrvexException("Transform child out of bounds");
    return WrapperOf(transform.GetChild(index));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_DetachChildren(ScriptingObjectPtr self)
{
    Transform& transform = Self(self);
    // A refused move (a child being destroyed or activated) would leave the
    // child in place for ever: stop instead.
    while (transform.GetChildrenCount() > 0)
    {
        // Index 0 is taken every time because each successful move shortens the list. With
        // children A, B and C, moving A out puts B first; a counting index would step over B and
        // take C.
        Transform* child = transform.GetChild(0);
        if (child == nullptr || !child->SetParent(nullptr, kWorldPositionStays))
            break;
    }
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Transform_GetSiblingIndex(ScriptingObjectPtr self)
{
    return Self(self).GetSiblingIndex();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_SetAsFirstSibling(ScriptingObjectPtr self)
{
    Self(self).SetAsFirstSibling();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_SetAsLastSibling(ScriptingObjectPtr self)
{
    Self(self).SetAsLastSibling();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_SetSiblingIndex(ScriptingObjectPtr self, std::int32_t index)
{
    // The index is not range-checked here, in contrast to GetChild; what happens to one outside
    // the sibling list is decided by Transform.
    Self(self).SetSiblingIndex(index);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Transform_Find(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Transform& transform = Self(self);
    // The native copy must outlive the lookup, since Find receives only a pointer to its
    // characters.
    const std::string path = ScriptingStringToStdString(name);
    return WrapperOf(transform.Find(path.c_str()));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Transform_IsChildOf(ScriptingObjectPtr self, ScriptingObjectPtr other)
{
    Transform& transform = Self(self);
    // Here the other transform is required: null raises, while a null parent in ChangeParent is
    // accepted.
    return transform.IsChildOf(ScriptingObjectToObjectOrRaise<Transform>(other)) ? 1 : 0;
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Transform_get_hasChanged(ScriptingObjectPtr self)
{
    return Self(self).GetHasChanged() ? 1 : 0;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_set_hasChanged(ScriptingObjectPtr self, MonoBoolean value)
{
    // Scripts can write the flag both ways; writing false re-arms it so that a later change can be
    // noticed.
    Self(self).SetHasChanged(value != 0);
}

// --- Conversions between spaces

ORVEX_INTERNAL_CALL ScriptingVector3 OrvexEngine_Transform_INTERNAL_CALL_TransformPoint(ScriptingObjectPtr self,
                                                                                        const ScriptingVector3* point)
{
    return ToScripting(Self(self).TransformPoint(ToNative(*point)));
}

ORVEX_INTERNAL_CALL ScriptingVector3
OrvexEngine_Transform_INTERNAL_CALL_InverseTransformPoint(ScriptingObjectPtr self, const ScriptingVector3* point)
{
    return ToScripting(Self(self).InverseTransformPoint(ToNative(*point)));
}

ORVEX_INTERNAL_CALL ScriptingVector3
OrvexEngine_Transform_INTERNAL_CALL_TransformDirection(ScriptingObjectPtr self, const ScriptingVector3* direction)
{
    return ToScripting(Self(self).TransformDirection(ToNative(*direction)));
}

ORVEX_INTERNAL_CALL ScriptingVector3 OrvexEngine_Transform_INTERNAL_CALL_InverseTransformDirection(
    ScriptingObjectPtr self, const ScriptingVector3* direction)
{
    return ToScripting(Self(self).InverseTransformDirection(ToNative(*direction)));
}

ORVEX_INTERNAL_CALL ScriptingVector3 OrvexEngine_Transform_INTERNAL_CALL_TransformVector(ScriptingObjectPtr self,
                                                                                         const ScriptingVector3* vector)
{
    return ToScripting(Self(self).TransformVector(ToNative(*vector)));
}

ORVEX_INTERNAL_CALL ScriptingVector3
OrvexEngine_Transform_INTERNAL_CALL_InverseTransformVector(ScriptingObjectPtr self, const ScriptingVector3* vector)
{
    return ToScripting(Self(self).InverseTransformVector(ToNative(*vector)));
}

// --- Relative rotation and looking at targets

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_CALL_RotateAround(ScriptingObjectPtr self,
                                                                          const ScriptingVector3* axis, float radians)
{
    // Axis and angle go on unchanged, with the angle in radians; a caller holding degrees must
    // convert first, so 90 degrees is passed as about 1.571.
    Self(self).RotateAround(ToNative(*axis), radians);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_CALL_RotateAroundInternal(ScriptingObjectPtr self,
                                                                                  const ScriptingVector3* axis,
                                                                                  float radians)
{
    // A second entry name for the same operation, so a change to RotateAround applies to both.
    OrvexEngine_Transform_INTERNAL_CALL_RotateAround(self, axis, radians);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_CALL_RotateAroundLocal(ScriptingObjectPtr self,
                                                                               const ScriptingVector3* axis,
                                                                               float radians)
{
    Transform& transform = Self(self);
    const Vector3f local = ToNative(*axis);
    // The limit is compared with the squared length here, so axes up to about 0.0032 long are
    // ignored: (0.003, 0, 0) squares to 0.000009 and leaves the rotation alone, while (0.004, 0,
    // 0) squares to 0.000016 and turns it.
    if (SqrMagnitude(local) <= kZeroLength)
        return;
    // The order of the product matters: with the new turn on the right, the axis is read in the
    // transform's own rotated frame. Swapping the factors would turn about the parent's axes.
    const Quaternionf turned = transform.GetLocalRotation() * AxisRotation(Normalize(local), radians);
    // Rounding errors in the product would add up over many small turns, for instance one each
    // frame, so the length is restored before storing.
    transform.SetLocalRotation(NormalizedOrIdentity(turned));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Transform_INTERNAL_CALL_LookAt(ScriptingObjectPtr self,
                                                                    const ScriptingVector3* worldPosition,
                                                                    const ScriptingVector3* worldUp)
{
    Transform& transform = Self(self);
    // Points from the transform to the target in world space: from (1, 0, 0) to (1, 0, 5) it is
    // (0, 0, 5). It is not normalized yet, so its length still tells whether the target coincides
    // with the position.
    const Vector3f forward = ToNative(*worldPosition) - transform.GetPosition();
    Quaternionf rotation;
    if (!LookRotationToQuaternion(forward, ToNative(*worldUp), rotation))
    {
        // A target at the transform's own position gives no direction to face, so the current
        // rotation stays.
        if (Magnitude(forward) <= kZeroLength)
            return;
        // Forward is usable but could not be combined with the up vector. The z axis is then
        // turned straight onto it and worldUp is ignored, which leaves the roll to that turn.
        FromToRotationQuaternion(rotation, Vector3f(0.0f, 0.0f, 1.0f), Normalize(forward));
    }
    // Sets the world rotation, matching the world-space inputs, so it holds under a rotated parent
    // too.
    transform.SetRotation(rotation);
}

} // namespace Orvex
