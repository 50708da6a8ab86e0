#pragma once

// The managed math value types as internal calls see them: plain records
// with the managed field order, passed by address and returned by value
// under the platform's C calling convention. Each mirrors a native type of
// engine/base/math bit for bit; the conversions below copy field by field.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector3.h"

#include <cstring>

namespace Orvex
{
struct ScriptingVector3 // OrvexEngine.Vector3, 12 bytes
{
    float x, y, z;
};
struct ScriptingQuaternion // OrvexEngine.Quaternion, 16 bytes
{
    float x, y, z, w;
};
struct ScriptingMatrix4x4 // OrvexEngine.Matrix4x4, 64 bytes, column-major
{
    float m[16];
};
struct ScriptingColor // OrvexEngine.Color, 16 bytes
{
    float r, g, b, a;
};

struct ScriptingVector2 // OrvexEngine.Vector2, 8 bytes
{
    float x, y;
};
struct ScriptingVector4 // OrvexEngine.Vector4, 16 bytes
{
    float x, y, z, w;
};
struct ScriptingRect // OrvexEngine.Rect, 16 bytes: x, y, width, height
{
    float x, y, width, height;
};
struct ScriptingRay // OrvexEngine.Ray, 24 bytes
{
    ScriptingVector3 origin, direction;
};
struct ScriptingBounds // OrvexEngine.Bounds, 24 bytes
{
    ScriptingVector3 center, extents;
};

static_assert(sizeof(ScriptingVector3) == 12 && sizeof(ScriptingQuaternion) == 16);
static_assert(sizeof(ScriptingVector2) == 8 && sizeof(ScriptingVector4) == 16 && sizeof(ScriptingRect) == 16);
static_assert(sizeof(ScriptingRay) == 24 && sizeof(ScriptingBounds) == 24);
static_assert(sizeof(ScriptingMatrix4x4) == 64 && sizeof(ScriptingColor) == 16);

inline Vector3f ToNative(const ScriptingVector3& v)
{
    return {v.x, v.y, v.z};
}
inline Quaternionf ToNative(const ScriptingQuaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Matrix4x4f ToNative(const ScriptingMatrix4x4& m)
{
    Matrix4x4f out;
    std::memcpy(out.m_Data, m.m, sizeof(m.m));
    return out;
}
inline ScriptingVector3 ToScripting(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}
inline ScriptingQuaternion ToScripting(const Quaternionf& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline ScriptingMatrix4x4 ToScripting(const Matrix4x4f& m)
{
    ScriptingMatrix4x4 out;
    std::memcpy(out.m, m.m_Data, sizeof(out.m));
    return out;
}

} // namespace Orvex
