/*
 * Tests conversions between matrices, quaternions and direction pairs, plus the vector helpers and
 * determinant they sit beside. Most cases build a rotation one way, convert it, and compare
 * matrices or rotated vectors. Degenerate inputs such as zero, parallel or opposite vectors get
 * their own checks, because there the fallback result is part of the contract. Random cases use
 * fixed seeds, so a failing trial number can be reproduced.
 */
#include "engine/base/math/Orientation.h"

#include "engine/base/math/QuaternionMath.h"

#include "MathTestSupport.h"

#include <cmath>
#include <numbers>

namespace Orvex
{
using namespace mathtest;

namespace
{

void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

Matrix3x3f Diagonal(float x, float y, float z)
{
    Matrix3x3f m;
    return m.SetScale(Vector3f(x, y, z));
}

} // namespace

TEST(MatrixToQuaternion, RoundTripsThroughEveryBranch)
{
    struct Case
    {
        const char* name;
        Matrix3x3f m;
        Quaternionf expected;
    };
    // A half turn has trace -1 and w = 0, so a conversion that divides by w cannot handle it. Each
    // matrix has its single +1 at a different diagonal position, which makes x, y and z in turn
    // the largest component.
    const Case halfTurns[] = {
        {"diag(1, -1, -1)", Diagonal(1, -1, -1), {1, 0, 0, 0}},
        {"diag(-1, 1, -1)", Diagonal(-1, 1, -1), {0, 1, 0, 0}},
        {"diag(-1, -1, 1)", Diagonal(-1, -1, 1), {0, 0, 1, 0}},
    };
    for (const auto& c : halfTurns)
    {
        Quaternionf q;
        MatrixToQuaternion(c.m, q);
        EXPECT_EQ(q, c.expected) << c.name;
        Matrix3x3f back;
        QuaternionToMatrix3x3(q, back);
        for (int i = 0; i < 9; ++i)
            EXPECT_FLOAT_EQ(back[i], c.m[i]) << c.name;
    }

    std::mt19937 rng(6);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int trial = 0; trial < 200; ++trial)
    {
        Quaternionf q(dist(rng), dist(rng), dist(rng), dist(rng));
        // The length is taken once before the loop, since dividing q in place would change a
        // length computed inside it.
        float len = std::sqrt(Dot(q, q));
        for (int i = 0; i < 4; ++i)
            q[i] /= len;
        Matrix3x3f m;
        QuaternionToMatrix3x3(q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        // q and -q are the same rotation and the conversion may return either, so the absolute dot
        // is compared with 1.
        EXPECT_NEAR(std::fabs(Dot(q, back)), 1.0f, 1e-5f) << trial;
    }
}

TEST(Matrix3x3, InvertAndInvertTranspose)
{
    Matrix3x3f singular;
    // The second row is twice the first, so the determinant is 0. Invert then reports false and
    // leaves all nine elements at zero, not at their old values.
    singular.SetRows(Vector3f(1, 2, 3), Vector3f(2, 4, 6), Vector3f(0, 1, 1));
    EXPECT_FALSE(singular.Invert());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(singular[i], 0.0f);

    Matrix3x3f rotation;
    rotation.SetAxisAngle(Normalize(Vector3f(1, 1, 0)), 0.7f);
    Matrix3x3f it = rotation;
    // The inverse of a rotation is its transpose, so inverting and transposing must give the
    // rotation back.
    EXPECT_TRUE(it.InvertTranspose());
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(it[i], rotation[i], 1e-6f);

    Matrix3x3f a;
    // The determinant is 2 * 3 - 3 = 3, well away from singular, so the product with the inverse
    // should be the identity to within rounding.
    a.SetRows(Vector3f(2, 0, 1), Vector3f(0, 3, 0), Vector3f(1, 0, 1));
    Matrix3x3f inv = a;
    ASSERT_TRUE(inv.Invert());
    a *= inv;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(a.Get(r, c), r == c ? 1.0f : 0.0f, 1e-6f);
}

TEST(FromToRotation, MapsFromOntoToIncludingOppositeDirections)
{
    Matrix3x3f m;
    m.SetFromToRotation(Vector3f(0, 1, 0), Vector3f(0, 1, 0));
    // Indices 0, 4 and 8 are the diagonal of the nine stored elements.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], i % 4 == 0 ? 1.0f : 0.0f);

    // Opposite directions have a zero cross product and so define no axis. Any perpendicular axis
    // would do; for x to -x the expected choice is a half turn about y.
    m.SetFromToRotation(Vector3f(1, 0, 0), Vector3f(-1, 0, 0));
    Matrix3x3f halfTurn = Diagonal(-1, 1, -1);
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(m[i], halfTurn[i], 1e-6f);

    std::mt19937 rng(12);
    std::uniform_real_distribution<float> dist(-1.0f, 1.0f);
    for (int trial = 0; trial < 50; ++trial)
    {
        Vector3f f = Normalize(Vector3f(dist(rng), dist(rng), dist(rng)));
        Vector3f g = Normalize(Vector3f(dist(rng), dist(rng), dist(rng)));
        // Every random direction is also paired with its negation, so the opposite case is tried
        // off the coordinate axes too.
        for (Vector3f to : {g, -f})
        {
            m.SetFromToRotation(f, to);
            ExpectNear(m.MultiplyVector3(f), to, 1e-5f);
        }
        Quaternionf q;
        // The quaternion form takes directions of any length; the factors 3 and 0.5 must not
        // change the rotation from f to g.
        FromToRotationQuaternion(q, f * 3.0f, g * 0.5f);
        Matrix3x3f fromQ;
        QuaternionToMatrix3x3(q, fromQ);
        ExpectNear(fromQ.MultiplyVector3(f), g, 1e-5f);
    }

    // Starts from a non-identity value to show that a zero-length direction overwrites the output
    // with the identity.
    Quaternionf q(1, 2, 3, 4);
    FromToRotationQuaternion(q, Vector3f(), Vector3f(1, 0, 0));
    EXPECT_EQ(q, Quaternionf(0, 0, 0, 1));
}

TEST(LookRotation, Cases)
{
    Matrix3x3f m;
    Matrix3x3f identity;
    identity.SetIdentity();
    EXPECT_TRUE(LookRotationMatrix(Vector3f(0, 0, 1), Vector3f(0, 1, 0), m));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], identity[i]);

    // Forward parallel to up leaves no sideways axis, so the call returns false and m reads as the
    // identity.
    EXPECT_FALSE(LookRotationMatrix(Vector3f(0, 2, 0), Vector3f(0, 1, 0), m));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(m[i], identity[i]);
    EXPECT_FALSE(LookRotationMatrix(Vector3f(), Vector3f(0, 1, 0), m));

    // Unlike the matrix form, a failed quaternion call must leave its output alone; the nines
    // would reveal a write.
    Quaternionf q(9, 9, 9, 9);
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(), Vector3f(0, 1, 0), q));
    EXPECT_EQ(q, Quaternionf(9, 9, 9, 9));

    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(1, 0, 0), Vector3f(0, 1, 0), q));
    Matrix3x3f r;
    QuaternionToMatrix3x3(q, r);
    // The rotation carries local z to the forward direction and local y to up.
    ExpectNear(r.MultiplyVector3(Vector3f(0, 0, 1)), Vector3f(1, 0, 0), 1e-6f);
    ExpectNear(r.MultiplyVector3(Vector3f(0, 1, 0)), Vector3f(0, 1, 0), 1e-6f);
}

TEST(VectorOrientation, OrthonormalisePerpendicularAndSlerp)
{
    Vector3f a, b(0, 3, 0);
    // A first vector without a direction becomes the x axis, while the second just gets unit
    // length.
    OrthonormaliseVectors(a, b);
    EXPECT_EQ(a, Vector3f(1, 0, 0));
    EXPECT_EQ(b, Vector3f(0, 1, 0));

    // With both vectors along z, nothing of b remains once its part along a is removed, yet b must
    // still come out as a unit vector perpendicular to a.
    a = Vector3f(0, 0, 2);
    b = Vector3f(0, 0, 5);
    OrthonormaliseVectors(a, b);
    EXPECT_NEAR(Magnitude(b), 1.0f, 1e-6f);
    EXPECT_NEAR(Dot(a, b), 0.0f, 1e-6f);

    Vector3f p;
    // Many unit vectors are perpendicular to a given one. Exact comparison fixes which is chosen,
    // including its sign, so code relying on the resulting frame stays stable.
    EXPECT_EQ(PerpendicularUnitVector(p, Vector3f(0, 0, 1)), Vector3f(0, -1, 0));
    EXPECT_EQ(PerpendicularUnitVector(p, Vector3f(1, 0, 0)), Vector3f(0, 1, 0));

    Vector3f out;
    SlerpVector3(out, Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.5f);
    // Length and direction are interpolated separately: lengths 1 and 2 give 1.5, and the
    // direction lies at 45 degrees, so x equals y.
    EXPECT_NEAR(Magnitude(out), 1.5f, 1e-6f);
    EXPECT_NEAR(out.x, out.y, 1e-6f);

    // Plain interpolation would pass through zero here. Halfway along the turn, the result must
    // keep unit length and be perpendicular to x.
    SlerpVector3(out, Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5f);
    EXPECT_NEAR(Magnitude(out), 1.0f, 1e-6f);
    EXPECT_NEAR(out.x, 0.0f, 1e-6f);

    // A zero vector has no direction to turn from, so the result is linear: 0.25 * 4 = 1.
    SlerpVector3(out, Vector3f(), Vector3f(4, 0, 0), 0.25f);
    EXPECT_EQ(out, Vector3f(1, 0, 0));
}

TEST(StableNormalise, IgnoresTinyComponentsAndHandlesZero)
{
    Vector3f out;
    float invScaled, major, invLength;
    StableNormalise(out, Vector3f(1e-6f, 3, 4), invScaled, major);
    ExpectNear(out, Vector3f(0, 0.6f, 0.8f), 1e-6f);
    // Relative to the largest component, x is 1e-6 / 4 = 2.5e-7, small enough to be dropped to
    // exactly zero.
    EXPECT_EQ(out.x, 0.0f);
    EXPECT_EQ(major, 4.0f);

    StableNormaliseWithInverseLength(out, Vector3f(0, -3, 4), invLength);
    ExpectNear(out, Vector3f(0, -0.6f, 0.8f), 1e-6f);
    EXPECT_NEAR(invLength, 0.2f, 1e-7f);

    // Zero input yields the fallback direction y, and an inverse length of 0 lets a caller tell it
    // from a real result.
    StableNormaliseWithInverseLength(out, Vector3f(), invLength);
    EXPECT_EQ(out, Vector3f(0, 1, 0));
    EXPECT_EQ(invLength, 0.0f);
}

TEST(Determinant4x4, DoublePrecision)
{
    Matrix4x4f m;
    EXPECT_EQ(Determinant4x4(m.SetIdentity()), 1.0);
    // Rows one and three are equal, so the determinant is zero; the next matrix is upper
    // triangular, so its determinant is the diagonal product 2 * 3 * 4 * 5.
    EXPECT_EQ(Determinant4x4(FromRows({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 2, 7, 1, 8})), 0.0);
    EXPECT_EQ(Determinant4x4(FromRows({2, 0, 0, 1, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 5})), 120.0);

    std::mt19937 rng(13);
    Matrix4x4f r = RandomMatrix(rng), inv;
    ASSERT_TRUE(Matrix4x4f::InvertFull(r, inv));
    EXPECT_NEAR(Determinant4x4(r) * Determinant4x4(inv), 1.0, 1e-4);
}

} // namespace Orvex
