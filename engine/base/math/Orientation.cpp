/*
 * Converts between directions, rotation matrices and quaternions, and offers vector helpers that
 * cope with very short or parallel input. The quaternion builders first make a 3x3 rotation and
 * pass it to MatrixToQuaternion. Lengths are tested against kDirectionEpsilon before dividing, and
 * the degenerate cases get a fixed or perpendicular substitute direction, or a plain linear blend.
 */
#include "engine/base/math/Orientation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvex
{
bool LookRotationMatrix(const Vector3f& forward, const Vector3f& up, Matrix3x3f& out)
{
    float forwardLength = Magnitude(forward);
    if (forwardLength < kDirectionEpsilon)
    {
        out.SetIdentity();
        return false;
    }
    Vector3f z = forward / forwardLength;
    // Cross(up, z) then Cross(z, x) gives a right-handed basis. Forward (1, 0, 0) with up (0, 1,
    // 0) yields x = (0, 0, -1) and y = (0, 1, 0).
    Vector3f x = Cross(up, z);
    float xLength = Magnitude(x);
    // The length is that of up times the sine of its angle to forward, so a very short up ends
    // here as well as a parallel one.
    if (xLength < kDirectionEpsilon)
    {
        out.SetIdentity();
        return false;
    }
    x /= xLength;
    Vector3f y = Cross(z, x);
    // y is unit when x and z are unit and perpendicular. The negated test also catches NaN from
    // the input; out is not written on this path.
    if (!(std::fabs(SqrMagnitude(y) - 1.0f) < 1e-6f))
        return false;
    const Vector3f* columns[3] = {&x, &y, &z};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            out.Get(r, c) = (*columns[c])[r];
    return true;
}

bool LookRotationToQuaternion(const Vector3f& forward, const Vector3f& up, Quaternionf& out)
{
    Matrix3x3f m;
    // out keeps its old value when no rotation can be built.
    if (!LookRotationMatrix(forward, up, m))
        return false;
    MatrixToQuaternion(m, out);
    return true;
}

void MatrixToQuaternion(const Matrix3x3f& m, Quaternionf& out)
{
    float trace = (m.Get(0, 0) + m.Get(1, 1)) + m.Get(2, 2);
    // A positive trace means w is above 0.5, so dividing by s is well conditioned. The identity
    // has trace 3: s = 2 and w = 1.
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f);
        out.w = s * 0.5f;
        float k = 0.5f / s;
        out.x = (m.Get(2, 1) - m.Get(1, 2)) * k;
        out.y = (m.Get(0, 2) - m.Get(2, 0)) * k;
        out.z = (m.Get(1, 0) - m.Get(0, 1)) * k;
    }
    else
    {
        static constexpr int kNext[3] = {1, 2, 0};
        // Otherwise the largest diagonal entry picks the largest of x, y and z, again to avoid a
        // small divisor. A half turn about x, diag(1, -1, -1), has trace -1 and picks i = 0: s =
        // 2, x = 1 and w = 0.
        int i = m.Get(1, 1) > m.Get(0, 0) ? 1 : 0;
        if (m.Get(2, 2) > m.Get(i, i))
            i = 2;
        int j = kNext[i];
        int k = kNext[j];
        float s = std::sqrt((m.Get(i, i) - m.Get(j, j)) - m.Get(k, k) + 1.0f);
        out[i] = s * 0.5f;
        float r = 0.5f / s;
        out.w = (m.Get(k, j) - m.Get(j, k)) * r;
        out[j] = (m.Get(j, i) + m.Get(i, j)) * r;
        out[k] = (m.Get(k, i) + m.Get(i, k)) * r;
    }
    // Removes the length error that rounding in m leaves behind.
    float length = std::sqrt(((out.x * out.x + out.y * out.y) + out.z * out.z) + out.w * out.w);
    for (int c = 0; c < 4; ++c)
        out[c] /= length;
}

void FromToRotationQuaternion(Quaternionf& out, const Vector3f& from, const Vector3f& to)
{
    float fromLength = Magnitude(from), toLength = Magnitude(to);
    if (fromLength < kDirectionEpsilon || toLength < kDirectionEpsilon)
    {
        out = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    Matrix3x3f m;
    m.SetFromToRotation(from / fromLength, to / toLength);
    MatrixToQuaternion(m, out);
}

void OrthonormaliseVectors(Vector3f& a, Vector3f& b)
{
    // a keeps its direction and b gives way. a must be unit before the projection: a = (2, 0, 0)
    // and b = (3, 4, 0) become (1, 0, 0) and (0, 1, 0).
    float aLength = Magnitude(a);
    a = aLength > kDirectionEpsilon ? a / aLength : Vector3f(1.0f, 0.0f, 0.0f);
    b -= a * Dot(a, b);
    float bLength = Magnitude(b);
    // Nothing of b is left when it was parallel to a or zero, so a perpendicular is chosen.
    if (bLength < kDirectionEpsilon)
        PerpendicularUnitVector(b, a);
    else
        b /= bLength;
}

Vector3f& PerpendicularUnitVector(Vector3f& out, const Vector3f& n)
{
    // n must be unit. The branch then keeps the sum under the root at about 0.5 or more, so the
    // division never nears zero.
    if (std::fabs(n.z) > 0.70710677f)
        out = Vector3f(0.0f, -n.z, n.y) / std::sqrt(n.y * n.y + n.z * n.z);
    else
        out = Vector3f(-n.y, n.x, 0.0f) / std::sqrt(n.x * n.x + n.y * n.y);
    return out;
}

void SlerpVector3(Vector3f& out, const Vector3f& from, const Vector3f& to, float t)
{
    float fromLength = Magnitude(from), toLength = Magnitude(to);
    Vector3f linear = from * (1.0f - t) + to * t;
    if (fromLength < kDirectionEpsilon || toLength < kDirectionEpsilon)
    {
        out = linear;
        return;
    }
    float c = Dot(from, to) / (fromLength * toLength);
    // Nearly the same direction: the cross product is too short to give a reliable axis, and the
    // straight blend is close enough.
    if (c > 0.99999f)
    {
        out = linear;
        return;
    }
    float length = t * toLength + (1.0f - t) * fromLength;
    Vector3f d = from / fromLength;
    Vector3f axis;
    float angle;
    // Opposite directions fix no plane of rotation, so a perpendicular axis is picked and the turn
    // covers t of a half circle.
    if (c < -0.99999f)
    {
        PerpendicularUnitVector(axis, d);
        angle = t * std::numbers::pi_v<float>;
    }
    else
    {
        axis = Normalize(Cross(from, to));
        angle = t * std::acos(c);
    }
    Matrix3x3f r;
    r.SetAxisAngle(axis, angle);
    // From (1, 0, 0) to (0, 3, 0) at t = 0.5, the unit start direction turns by 45 degrees and
    // gets length 2.
    out = r.MultiplyVector3(d) * length;
}

Vector3f& StableNormalise(Vector3f& out, const Vector3f& v, float& invScaledLength, float& majorMagnitude)
{
    // A copy, so v may be the same object as out.
    Vector3f c = v;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(c[i]) < kDirectionEpsilon)
            c[i] = 0.0f;
    int major = 0;
    if (std::fabs(c.y) > std::fabs(c[major]))
        major = 1;
    if (std::fabs(c.z) > std::fabs(c[major]))
        major = 2;
    float magnitude = std::fabs(c[major]);
    if (magnitude == 0.0f)
    {
        out = Vector3f(0.0f, 1.0f, 0.0f);
        // These two values make the inverse length 0 / 1 = 0 for a zero vector.
        invScaledLength = 0.0f;
        majorMagnitude = 1.0f;
        return out;
    }
    int p = (major + 1) % 3, q = (major + 2) % 3;
    // Dividing by the largest component keeps the sum between 1 and 3, so the squares cannot
    // overflow. For (3, 0, 4): ps = 0.75, g = 0.8 and out = (0.6, 0, 0.8); the inverse length is
    // 0.8 / 4 = 0.2.
    float ps = c[p] / magnitude, qs = c[q] / magnitude;
    float g = 1.0f / std::sqrt(ps * ps + qs * qs + 1.0f);
    out[major] = std::copysign(g, c[major]);
    out[p] = ps * g;
    out[q] = qs * g;
    invScaledLength = g;
    majorMagnitude = magnitude;
    return out;
}

Vector3f& StableNormaliseWithInverseLength(Vector3f& out, const Vector3f& v, float& invLength)
{
    float invScaledLength, majorMagnitude;
    StableNormalise(out, v, invScaledLength, majorMagnitude);
    invLength = invScaledLength / majorMagnitude;
    return out;
}

double Determinant4x4(const Matrix4x4f& m)
{
    // Leibniz expansion over the 24 permutations of the columns.
    static constexpr int kPermutations[24][4] = {
        {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1}, {1, 0, 2, 3}, {1, 0, 3, 2},
        {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0}, {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 1, 0, 3}, {2, 1, 3, 0},
        {2, 3, 0, 1}, {2, 3, 1, 0}, {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 1, 0}};
    double sum = 0.0;
    for (const auto& p : kPermutations)
    {
        // An odd number of out-of-order pairs makes the term negative: {1, 0, 2, 3} has one and is
        // subtracted.
        int inversions = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                inversions += p[i] > p[j];
        double product = 1.0;
        for (int r = 0; r < 4; ++r)
            product *= static_cast<double>(m.Get(r, p[r]));
        sum += (inversions & 1) ? -product : product;
    }
    return sum;
}

} // namespace Orvex
