// Internal calls of OrvexEngine.Vector3, Quaternion and Matrix4x4: plain
// functions over the managed values. None raises or allocates; degenerate
// input gives the identity or the input back.

#include "engine/base/Log.h"
#include "engine/base/math/Matrix3x3.h"
#include "engine/base/math/Orientation.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/bindings/ScriptingMathRecords.h"

#include <bit>
#include <cmath>

namespace Orvex
{
namespace
{

// These limits are compared with lengths, not squared lengths. Written as bit patterns, they are
// exact floats that do not depend on how a decimal literal is rounded.
const float kAxisEpsilon = std::bit_cast<float>(0x358637BDu);      // 1e-6
const float kDirectionLimit = std::bit_cast<float>(0x3727C5ACu);   // 1e-5
const float kEulerNormEpsilon = std::bit_cast<float>(0x3727C5ACu); // 1e-5

// Keeps the result within 0 to 1 for every input. NaN fails both comparisons and comes out as 1,
// so it never reaches the interpolation.
float ClampInterpolation(float t)
{
    if (t < 0.0f)
        return 0.0f;
    return t < 1.0f ? t : 1.0f;
}

} // namespace

ORVEX_INTERNAL_CALL ScriptingVector3 OrvexEngine_Vector3_INTERNAL_CALL_Slerp(const ScriptingVector3* from,
                                                                             const ScriptingVector3* to, float t)
{
    Vector3f out;
    SlerpVector3(out, ToNative(*from), ToNative(*to), ClampInterpolation(t));
    return ToScripting(out);
}

ORVEX_INTERNAL_CALL ScriptingQuaternion OrvexEngine_Quaternion_INTERNAL_CALL_AngleAxis(float angle,
                                                                                       const ScriptingVector3* axis)
{
    const float length = std::sqrt(axis->x * axis->x + axis->y * axis->y + axis->z * axis->z);
    // Written as a negated test so that a NaN length also gives the identity; length <=
    // kAxisEpsilon would let it through to the division.
    if (!(length > kAxisEpsilon))
        return {0.0f, 0.0f, 0.0f, 1.0f};
    // Degrees to half the angle in radians: 90 gives 0.25 * 2 * pi * 0.5, about 0.785.
    const float half = ((angle / 360.0f) * 2.0f) * 3.1415927f * 0.5f;
    // Dividing by the length here normalises the axis in the same step, so callers need not pass a
    // unit one. Axis (0, 2, 0) at 90 degrees gives s of about 0.354, hence y and w of about 0.707.
    const float s = std::sin(half) / length;
    return {axis->x * s, axis->y * s, axis->z * s, std::cos(half)};
}

ORVEX_INTERNAL_CALL ScriptingQuaternion
OrvexEngine_Quaternion_INTERNAL_CALL_FromToRotation(const ScriptingVector3* from, const ScriptingVector3* to)
{
    Quaternionf out;
    FromToRotationQuaternion(out, ToNative(*from), ToNative(*to));
    return ToScripting(out);
}

ORVEX_INTERNAL_CALL ScriptingQuaternion
OrvexEngine_Quaternion_INTERNAL_CALL_LookRotation(const ScriptingVector3* forward, const ScriptingVector3* upwards)
{
    const Vector3f f = ToNative(*forward);
    Quaternionf out;
    if (LookRotationToQuaternion(f, ToNative(*upwards), out))
        return ToScripting(out);

    // Reached when no rotation could be built from forward and upwards together. The fallback
    // ignores upwards and takes the rotation that turns +Z onto the forward direction.
    const float length = Magnitude(f);
    // Protects the division by length below. A NaN length fails the test too and ends in the
    // identity.
    if (length > kDirectionLimit)
    {
        Matrix3x3f m;
        m.SetFromToRotation(Vector3f(0.0f, 0.0f, 1.0f), f / length);
        MatrixToQuaternion(m, out);
        return ToScripting(out);
    }
    ReportLogEntry("Look rotation viewing vector is zero", 0, "", 57, kLogModeInfo);
    return {0.0f, 0.0f, 0.0f, 1.0f};
}

ORVEX_INTERNAL_CALL ScriptingQuaternion OrvexEngine_Quaternion_INTERNAL_CALL_Slerp(const ScriptingQuaternion* from,
                                                                                   const ScriptingQuaternion* to,
                                                                                   float t)
{
    Quaternionf out;
    Slerp(out, ToNative(*from), ToNative(*to), ClampInterpolation(t));
    return ToScripting(out);
}

ORVEX_INTERNAL_CALL ScriptingQuaternion OrvexEngine_Quaternion_INTERNAL_CALL_Lerp(const ScriptingQuaternion* from,
                                                                                  const ScriptingQuaternion* to,
                                                                                  float t)
{
    const float clamped = ClampInterpolation(t);
    Quaternionf a = ToNative(*from);
    Quaternionf b = ToNative(*to);
    const float d = b.x * a.x + b.y * a.y + b.z * a.z + b.w * a.w;
    // A quaternion and its negation are the same rotation, so flipping b makes the blend take the
    // shorter way. With a = (0, 0, 0, 1) and b = (0, 0, 0, -1), d is -1 and the flip makes both
    // equal; without it, t = 0.5 would sum to zero.
    if (d < 0.0f)
        b = Quaternionf(-b.x, -b.y, -b.z, -b.w);
    Quaternionf r;
    for (int i = 0; i < 4; ++i)
        r[i] = a[i] + clamped * (b[i] - a[i]);
    // No guard: two zero quaternions give 0 / 0.
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    // A straight blend of unit quaternions falls short of unit length. Halfway from the identity
    // to 90 degrees about z it is (0, 0, 0.354, 0.854) with length 0.924; dividing gives (0, 0,
    // 0.383, 0.924), which is 45 degrees.
    for (int i = 0; i < 4; ++i)
        r[i] /= length;
    return ToScripting(r);
}

// Returns the conjugate, which equals the inverse only for a unit quaternion. There is no division
// by the squared length, so the result has the same length as the input.
ORVEX_INTERNAL_CALL ScriptingQuaternion OrvexEngine_Quaternion_INTERNAL_CALL_Inverse(const ScriptingQuaternion* q)
{
    return {-q->x, -q->y, -q->z, q->w};
}

ORVEX_INTERNAL_CALL ScriptingVector3
OrvexEngine_Quaternion_INTERNAL_CALL_Internal_ToEulerRad(const ScriptingQuaternion* q)
{
    Quaternionf rotation = ToNative(*q);
    const float n = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z +
                              rotation.w * rotation.w);
    // Normalised first, so that scale does not affect the angles: (0, 0, 0, 2) is converted as (0,
    // 0, 0, 1). A norm below the limit is replaced rather than divided by.
    if (n < kEulerNormEpsilon)
        rotation = Quaternionf();
    else
        rotation = Quaternionf(rotation.x / n, rotation.y / n, rotation.z / n, rotation.w / n);
    Vector3f euler;
    QuaternionToEuler(euler, rotation);
    return ToScripting(euler);
}

ORVEX_INTERNAL_CALL ScriptingQuaternion
OrvexEngine_Quaternion_INTERNAL_CALL_Internal_FromEulerRad(const ScriptingVector3* euler)
{
    Quaternionf out;
    EulerToQuaternion(out, ToNative(*euler));
    return ToScripting(out);
}

ORVEX_INTERNAL_CALL ScriptingMatrix4x4 OrvexEngine_Matrix4x4_INTERNAL_CALL_Inverse(const ScriptingMatrix4x4* m)
{
    // A singular matrix comes back unchanged; the script is not told.
    const Matrix4x4f in = ToNative(*m);
    Matrix4x4f out;
    // The assignment discards whatever a failed InvertFull may have left in out.
    if (!Matrix4x4f::InvertFull(in, out))
        out = in;
    return ToScripting(out);
}

// The rotation is handed on as given; unlike Internal_ToEulerRad, nothing here normalises it.
ORVEX_INTERNAL_CALL ScriptingMatrix4x4 OrvexEngine_Matrix4x4_INTERNAL_CALL_TRS(const ScriptingVector3* position,
                                                                               const ScriptingQuaternion* rotation,
                                                                               const ScriptingVector3* scale)
{
    Matrix4x4f out;
    out.SetTRS(ToNative(*position), ToNative(*rotation), ToNative(*scale));
    return ToScripting(out);
}

} // namespace Orvex
