/*
 * Converts quaternions to and from matrices and Euler angles, and interpolates and compares them.
 * Angles are in radians, and the Euler order is z first, then x, then y, in both directions.
 * Inputs are taken to be unit quaternions and are not normalised here.
 */
#include "engine/base/math/QuaternionMath.h"

#include <cmath>

namespace Orvex
{
namespace
{

constexpr float kTwoPi = 6.2831855f;

// Writes the rotation of q through a row/column accessor shared by 3x3 and 4x4.
template <class Matrix>
void WriteRotation(const Quaternionf& q, Matrix& m)
{
    // Holds for a unit q only. A quarter turn about z has z = w = 0.7071, so z2 = 1.4142, the (0,
    // 0) entry is 0 and (1, 0) is 1: x turns to y.
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    m.Get(0, 0) = 1.0f - (q.y * y2 + q.z * z2);
    m.Get(1, 0) = q.x * y2 + q.w * z2;
    m.Get(2, 0) = q.x * z2 - y2 * q.w;
    m.Get(0, 1) = q.x * y2 - q.w * z2;
    m.Get(1, 1) = 1.0f - (q.x * x2 + q.z * z2);
    m.Get(2, 1) = x2 * q.w + q.y * z2;
    m.Get(0, 2) = y2 * q.w + q.x * z2;
    m.Get(1, 2) = q.y * z2 - x2 * q.w;
    m.Get(2, 2) = 1.0f - (q.x * x2 + q.y * y2);
}

float WrapAngle(float v)
{
    // Adds or removes a single turn, enough for asin and atan2 results: -pi / 2 becomes 3 pi / 2.
    // The small margin keeps rounding noise just below zero from jumping to almost a full turn.
    if (v < -0.0001f)
        return v + kTwoPi;
    if (v > 6.2830853f)
        return v - kTwoPi;
    return v;
}

} // namespace

void QuaternionToMatrix(const Quaternionf& q, Matrix4x4f& out)
{
    WriteRotation(q, out);
    out.Get(3, 0) = out.Get(3, 1) = out.Get(3, 2) = 0.0f;
    out.Get(0, 3) = out.Get(1, 3) = out.Get(2, 3) = 0.0f;
    out.Get(3, 3) = 1.0f;
}

void QuaternionToMatrix3x3(const Quaternionf& q, Matrix3x3f& out)
{
    WriteRotation(q, out);
}

bool MatrixToEuler(const Matrix3x3f& m, Vector3f& out)
{
    // In this rotation order the entry is -sin(x), and the other entries read below hold cos(x) as
    // a common factor that cancels in atan2.
    float a = m.Get(1, 2);
    if (a > -0.999f && a < 0.999f)
    {
        out.x = WrapAngle(std::asin(-a));
        out.y = WrapAngle(std::atan2(m.Get(0, 2), m.Get(2, 2)));
        out.z = WrapAngle(std::atan2(m.Get(1, 0), m.Get(1, 1)));
        return true;
    }
    // Within about 2.6 degrees of x = +-90 that factor nears zero and y and z turn about the same
    // axis. The whole turn goes to y, z is 0, and false tells the caller.
    if (a <= -0.999f)
    {
        out.x = 1.5707964f;
        out.y = WrapAngle(std::atan2(m.Get(0, 1), m.Get(0, 0)));
    }
    else // a >= 0.999 or NaN
    {
        out.x = 4.712389f;
        out.y = WrapAngle(std::atan2(-m.Get(0, 1), m.Get(0, 0)));
    }
    out.z = 0.0f;
    return false;
}

bool QuaternionToEuler(Vector3f& out, const Quaternionf& q)
{
    out = Vector3f(0.0f, 0.0f, 0.0f);
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return MatrixToEuler(m, out);
}

void EulerToQuaternion(Quaternionf& out, const Vector3f& euler)
{
    float sx = std::sin(euler.x * 0.5f), cx = std::cos(euler.x * 0.5f);
    float sy = std::sin(euler.y * 0.5f), cy = std::cos(euler.y * 0.5f);
    float sz = std::sin(euler.z * 0.5f), cz = std::cos(euler.z * 0.5f);
    Quaternionf qx(sx, 0.0f, 0.0f, cx);
    Quaternionf qy(0.0f, sy, 0.0f, cy);
    Quaternionf qz(0.0f, 0.0f, sz, cz);
    // The rightmost factor acts first, and the order must match MatrixToEuler for a round trip.
    out = (qy * qx) * qz;
}

void Slerp(Quaternionf& out, const Quaternionf& q1, const Quaternionf& q2In, float t)
{
    Quaternionf q2 = q2In;
    float d = Dot(q1, q2);
    // q and -q are the same rotation, so flipping one takes the shorter way round.
    if (d < 0.0f)
    {
        d = -d;
        q2 = Quaternionf(-q2.x, -q2.y, -q2.z, -q2.w);
    }
    // Below this limit sin(angle) is above 0.31, so the division is well behaved.
    if (d < 0.95f)
    {
        float angle = std::acos(d);
        float s1 = std::sin((1.0f - t) * angle);
        float s2 = std::sin(t * angle);
        float inv = 1.0f / std::sin(angle);
        for (int i = 0; i < 4; ++i)
            out[i] = (q1[i] * s1 + q2[i] * s2) * inv;
        return;
    }
    // Nearly parallel (or NaN): normalised linear blend.
    Quaternionf l;
    for (int i = 0; i < 4; ++i)
        l[i] = q1[i] + t * (q2[i] - q1[i]);
    float length = std::sqrt(l.w * l.w + (l.z * l.z + (l.y * l.y + l.x * l.x)));
    for (int i = 0; i < 4; ++i)
        out[i] = l[i] / length;
}

float QuaternionAngle(const Quaternionf& q1, const Quaternionf& q2)
{
    float d = std::fabs(Dot(q1, q2));
    // Rounding can push the dot product past 1, where acos gives NaN; a NaN input ends as angle 0.
    if (!(d < 1.0f))
        d = 1.0f;
    // The dot product is the cosine of half the angle: 0.7071 gives 90 degrees. With the absolute
    // value the result stays within 0 to pi.
    return 2.0f * std::acos(d);
}

} // namespace Orvex
