/*
 * Tests Euler conversion, spherical interpolation and the angle between quaternions. Expected
 * rotations come from a local axis-angle builder, which keeps them independent of the Euler code
 * being checked. Angles are in radians throughout. Where q and -q are both acceptable, the tests
 * compare rotated vectors or absolute dots; elsewhere they compare components, so the sign counts
 * too.
 */
#include "engine/base/math/QuaternionMath.h"

#include "MathTestSupport.h"

#include <cmath>
#include <numbers>

namespace Orvex
{
namespace
{

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

Vector3f Rotate(const Quaternionf& q, const Vector3f& v)
{
    Matrix3x3f m;
    QuaternionToMatrix3x3(q, m);
    return m.MultiplyVector3(v);
}

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

void ExpectNear(const Quaternionf& a, const Quaternionf& b, float tolerance)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "component " << i;
}

// Expects a unit axis; the angle is halved as quaternions require. A quarter turn about x gives
// about (0.7071, 0, 0, 0.7071).
Quaternionf AxisAngle(const Vector3f& axis, float angle)
{
    float s = std::sin(angle * 0.5f);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f)};
}

} // namespace

TEST(Euler, AnglesAreRadiansAppliedZThenXThenY)
{
    Quaternionf identity;
    EulerToQuaternion(identity, Vector3f(0, 0, 0));
    EXPECT_EQ(identity, Quaternionf(0, 0, 0, 1));

    // 90 deg about Z maps x to y; then 90 about X maps y to z; then 90 about Y maps z to x.
    Quaternionf q;
    EulerToQuaternion(q, Vector3f(kHalfPi, kHalfPi, kHalfPi));
    ExpectNear(Rotate(q, Vector3f(1, 0, 0)), Vector3f(1, 0, 0), 1e-6f);

    std::mt19937 rng(2);
    std::uniform_real_distribution<float> angle(-3.0f, 3.0f);
    for (int trial = 0; trial < 20; ++trial)
    {
        Vector3f e(angle(rng), angle(rng), angle(rng));
        EulerToQuaternion(q, e);
        // The rightmost factor acts first, so this product turns about Z, then X, then Y.
        Quaternionf composed = AxisAngle({0, 1, 0}, e.y) * AxisAngle({1, 0, 0}, e.x) * AxisAngle({0, 0, 1}, e.z);
        ExpectNear(q, composed, 1e-6f);
    }
}

TEST(Euler, QuaternionToEulerRoundTripsAndWraps)
{
    std::mt19937 rng(8);
    std::uniform_real_distribution<float> angle(-1.4f, 1.4f);
    for (int trial = 0; trial < 50; ++trial)
    {
        // X stays within 1.4, short of the pole at pi/2 where Y and Z can no longer be told apart.
        // Y and Z reach 2.8, still under pi.
        Vector3f e(angle(rng), angle(rng) * 2.0f, angle(rng) * 2.0f);
        Quaternionf q, back;
        EulerToQuaternion(q, e);
        Vector3f recovered;
        ASSERT_TRUE(QuaternionToEuler(recovered, q));
        for (int i = 0; i < 3; ++i)
        {
            // Angles are wrapped into a full turn whose start is shifted down by 0.0001, so the
            // top is 2 * pi - 0.0001.
            EXPECT_GE(recovered[i], -0.0001f);
            EXPECT_LE(recovered[i], 6.2830853f);
        }
        EulerToQuaternion(back, recovered);
        // Recovered angles can differ from the input by a full turn, -1 coming back as about
        // 5.283, so rotations are compared instead.
        EXPECT_NEAR(std::fabs(Dot(q, back)), 1.0f, 1e-5f);
    }

    Vector3f out;
    EXPECT_TRUE(QuaternionToEuler(out, Quaternionf(0, 0, 0, 1)));
    EXPECT_EQ(out, Vector3f(0, 0, 0));

    // At a pitch of a quarter turn the call returns false but still writes usable angles, with the
    // free one set to zero.
    EXPECT_FALSE(QuaternionToEuler(out, AxisAngle({1, 0, 0}, kHalfPi)));
    ExpectNear(out, Vector3f(kHalfPi, 0, 0), 1e-6f);

    EXPECT_TRUE(QuaternionToEuler(out, AxisAngle({1, 0, 0}, -0.5f)));
    EXPECT_NEAR(out.x, 6.2831855f - 0.5f, 1e-5f);

    // This angle lies above the -0.0001 wrap limit, so it stays slightly negative instead of
    // jumping to nearly a full turn.
    EXPECT_TRUE(QuaternionToEuler(out, AxisAngle({1, 0, 0}, -0.00005f)));
    EXPECT_LT(out.x, 0.0f);
}

TEST(Slerp, EndpointsShorterArcAndBranches)
{
    Quaternionf q1 = AxisAngle({0, 1, 0}, 0.3f);
    Quaternionf q2 = AxisAngle({1, 0, 0}, 2.5f);
    Quaternionf out;
    // The dot of q1 and q2 is about 0.31: positive, so no sign flip, and below 0.95, so the
    // spherical branch runs.
    Slerp(out, q1, q2, 0.0f);
    ExpectNear(out, q1, 1e-6f);
    Slerp(out, q1, q2, 1.0f);
    ExpectNear(out, q2, 1e-6f);

    // q2 on the far side: the result is -q2, the same rotation on q1's side.
    Quaternionf far(-q2.x, -q2.y, -q2.z, -q2.w);
    Slerp(out, q1, far, 1.0f);
    ExpectNear(out, q2, 1e-6f);

    // Halfway lies on the arc: equal angles to both ends.
    Slerp(out, q1, q2, 0.5f);
    EXPECT_NEAR(QuaternionAngle(out, q1), QuaternionAngle(out, q2), 1e-5f);

    // q2 = -q1: the same rotation, so q1 for every t.
    Quaternionf negated(-q1.x, -q1.y, -q1.z, -q1.w);
    for (float t : {0.0f, 0.3f, 1.0f})
    {
        Slerp(out, q1, negated, t);
        ExpectNear(out, q1, 1e-6f);
    }

    // A dot of exactly 0.95 takes the normalised linear branch.
    Quaternionf a(0, 0, 0, 1), b(0.3122499f, 0, 0, 0.95f);
    ASSERT_EQ(Dot(a, b), 0.95f);
    Slerp(out, a, b, 0.5f);
    // Traced by hand: x = 0.156125, w = 0.975 and len = sqrt(0.975), giving about (0.1581, 0, 0,
    // 0.9874).
    float lx = 0.5f * b.x, lw = 1.0f + 0.5f * (b.w - 1.0f);
    float len = std::sqrt(lw * lw + lx * lx);
    EXPECT_FLOAT_EQ(out.x, lx / len);
    EXPECT_FLOAT_EQ(out.w, lw / len);

    // t outside [0, 1] extrapolates along the arc.
    Quaternionf start(0, 0, 0, 1), end = AxisAngle({0, 0, 1}, 1.0f);
    Slerp(out, start, end, 2.0f);
    ExpectNear(out, AxisAngle({0, 0, 1}, 2.0f), 1e-5f);
}

TEST(QuaternionAngle, IdentityAndDoubleCover)
{
    Quaternionf id(0, 0, 0, 1), negId(0, 0, 0, -1);
    EXPECT_EQ(QuaternionAngle(id, id), 0.0f);
    EXPECT_EQ(QuaternionAngle(id, negId), 0.0f);
    Quaternionf q = AxisAngle(Normalize(Vector3f(1, 2, 3)), 1.2f);
    // Near a dot of 1 the angle grows with the square root of the error: a dot short by 6e-8
    // already means about 7e-4 radians, hence the loose tolerance.
    EXPECT_NEAR(QuaternionAngle(q, q), 0.0f, 1e-3f);
    EXPECT_NEAR(QuaternionAngle(id, q), 1.2f, 1e-5f);
}

} // namespace Orvex
