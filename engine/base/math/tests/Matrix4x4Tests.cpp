/*
 * Checks the matrix class and its helper functions: inversion, setters, projections, scale
 * classification and the batch transforms. Expected values come from double-precision references,
 * from formulas written out in place or from small rotations worked by hand. Several tests put
 * junk into row 3 after taking the reference, to prove that affine code does not read it. Others
 * fill the output beforehand, so that a result the callee forgot to write cannot pass.
 */
#include "engine/base/math/Matrix4x4.h"

#include "engine/base/math/QuaternionMath.h"

#include "MathTestSupport.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace Orvex
{
using namespace mathtest;

namespace
{

void ExpectAllZero(const Matrix4x4f& m)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m[i], 0.0f) << i;
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    return m.SetIdentity();
}

} // namespace

TEST(MatrixInverse, FullInverseAgreesWithDoublePrecisionReference)
{
    std::mt19937 rng(1);
    for (int trial = 0; trial < 100; ++trial)
    {
        Matrix4x4f m = RandomMatrix(rng), inv;
        Matrix4d expected;
        ASSERT_TRUE(Invert(ToDouble(m), expected));
        // The largest entry of the inverse sets the tolerance, because float error grows with it:
        // a scale of 50 allows 0.005.
        double scale = 0;
        for (double e : expected)
            scale = std::max(scale, std::fabs(e));
        if (scale > 1e3)
            continue; // badly conditioned: float cannot be expected to agree closely
        ASSERT_TRUE(Matrix4x4f::InvertFull(m, inv));
        ExpectNear(inv, expected, 1e-4 * scale);

        Matrix4x4f inPlace = m;
        ASSERT_TRUE(Matrix4x4f::InvertFull(inPlace, inPlace));
        // Zero tolerance: inverting in place must give the same values as a separate output.
        ExpectNear(inPlace, inv, 0.0);
    }
}

TEST(MatrixInverse, FullInversePivotsPastZeroAndFailsOnSingular)
{
    // An axis permutation has m(0,0) = 0 but is its own transpose inverse.
    Matrix4x4f permutation = FromRows({0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1});
    Matrix4x4f inv;
    ASSERT_TRUE(Matrix4x4f::InvertFull(permutation, inv));
    Matrix4x4f transposed = permutation;
    ExpectNear(inv, transposed.Transpose(), 0.0);

    // The zero column offers no pivot at all, while the equal rows cancel only during elimination,
    // so both an early and a later failure are covered.
    Matrix4x4f zeroColumn = FromRows({1, 0, 2, 3, 4, 0, 5, 6, 7, 0, 8, 9, 1, 0, 1, 1});
    Matrix4x4f equalRows = FromRows({1, 2, 3, 4, 1, 2, 3, 4, 0, 1, 5, 2, 3, 3, 1, 0});
    for (Matrix4x4f singular : {zeroColumn, equalRows})
    {
        // Starts as the identity, so the zeros must be written by the failing call.
        Matrix4x4f out = Identity();
        EXPECT_FALSE(Matrix4x4f::InvertFull(singular, out));
        ExpectAllZero(out);
    }
}

TEST(MatrixInverse, AffineInverseThresholdAndRow3)
{
    Matrix4x4f small, out;
    // The determinant is 1e-12 here and 1.25e-13 for the scale of 5e-5 below. The first must still
    // invert; the second is treated as singular.
    small.SetScale(Vector3f(1e-4f, 1e-4f, 1e-4f));
    ASSERT_TRUE(Matrix4x4f::InvertAffine(small, out));
    EXPECT_NEAR(out.Get(0, 0), 1e4f, 1.0f);

    small.SetScale(Vector3f(5e-5f, 5e-5f, 5e-5f));
    EXPECT_FALSE(Matrix4x4f::InvertAffine(small, out));
    ExpectAllZero(out);

    // Row 3 is ignored: inverts as if it were (0, 0, 0, 1).
    Matrix4x4f trs;
    trs.SetTRS(Vector3f(1, 2, 3), Quaternionf(0.2f, 0.4f, 0.1f, 0.888819f), Vector3f(2, 1, 0.5f));
    Matrix4x4f expected;
    // The reference is taken while row 3 is still (0, 0, 0, 1); only afterwards is it disturbed.
    ASSERT_TRUE(Matrix4x4f::InvertFull(trs, expected));
    trs.Get(3, 0) = 3.0f;
    trs.Get(3, 3) = 7.0f;
    ASSERT_TRUE(Matrix4x4f::InvertAffine(trs, out));
    ExpectNear(out, expected, 1e-5);
}

TEST(MatrixSetters, TRInverseUndoesTRForUnitQuaternionsOnly)
{
    Vector3f p(1.0f, -2.0f, 5.0f);
    Quaternionf unit(0.5f, 0.5f, 0.5f, 0.5f);
    Matrix4x4f tr, inverse, product;
    tr.SetTR(p, unit);
    inverse.SetTRInverse(p, unit);
    product = inverse;
    product *= tr;
    ExpectNear(product, Identity(), 1e-6);

    // This quaternion has length 2. Nothing normalises it, so the two matrices do not cancel, and
    // callers must pass unit quaternions.
    Quaternionf scaled(1.0f, 1.0f, 1.0f, 1.0f);
    tr.SetTR(p, scaled);
    inverse.SetTRInverse(p, scaled);
    product = inverse;
    product *= tr;
    EXPECT_FALSE(MatricesNearlyEqual(product, Identity(), 1e-3f));
}

TEST(MatrixSetters, ScaleAndTranslateMultiplyOnTheRight)
{
    std::mt19937 rng(9);
    Matrix4x4f m = RandomMatrix(rng), s, t;
    Vector3f v(2.0f, -3.0f, 0.5f);
    // With the scale on the right it acts on a vector first, before m; the same holds for the
    // translation.
    Matrix4d expectedScale = Multiply(ToDouble(m), ToDouble(s.SetScale(v)));
    Matrix4d expectedTranslate = Multiply(ToDouble(m), ToDouble(t.SetTranslate(v)));
    Matrix4x4f scaled = m, translated = m;
    ExpectNear(scaled.Scale(v), expectedScale, 1e-5);
    ExpectNear(translated.Translate(v), expectedTranslate, 1e-5);

    Matrix4x4f self = m;
    // Both operands and the destination are one object, so the product must not read elements it
    // has already replaced.
    self *= self;
    ExpectNear(self, Multiply(ToDouble(m), ToDouble(m)), 1e-5);
}

TEST(Projection, MatricesAgreeWithDoublePrecisionFormulas)
{
    const double n = 0.3, f = 1000.0;
    Matrix4x4f m;
    m.SetPerspective(60.0f, 1.5f, float(n), float(f));
    // The 60 degrees are the full vertical angle, so the cotangent is taken of 30 degrees. The
    // aspect ratio divides x alone: 1.732 / 1.5 = 1.155.
    double cot = 1.0 / std::tan(std::numbers::pi / 6.0);
    Matrix4d expected{};
    expected[0] = cot / 1.5;
    expected[5] = cot;
    // Depth runs from -1 to 1 with the view along negative z: z = -n gives clip z = -n and w = n,
    // so -1, and z = -f gives 1.
    expected[10] = (n + f) / (n - f);
    expected[11] = -1.0;
    expected[14] = 2.0 * n * f / (n - f);
    ExpectNear(m, expected, 1e-5 * 1000);

    m.SetOrtho(-2.0f, 6.0f, -1.0f, 3.0f, 0.5f, 50.0f);
    // Cleared so that the perspective terms, such as the -1 at index 11, do not carry over.
    expected = {};
    // The width is 6 - (-2) = 8 and the centre is x = 2. The right edge maps to 6 * 0.25 - 0.5 =
    // 1.
    expected[0] = 2.0 / 8.0;
    expected[5] = 2.0 / 4.0;
    expected[10] = -2.0 / 49.5;
    expected[12] = -4.0 / 8.0;
    expected[13] = -2.0 / 4.0;
    expected[14] = -50.5 / 49.5;
    expected[15] = 1.0;
    ExpectNear(m, expected, 1e-6);

    // Frustum takes top before bottom; swapping them mirrors y.
    m.SetFrustum(-1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(m.Get(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(m.Get(1, 2), 0.0f);
    EXPECT_FLOAT_EQ(m.Get(2, 2), -11.0f / 9.0f);
    EXPECT_FLOAT_EQ(m.Get(2, 3), -20.0f / 9.0f);
    EXPECT_FLOAT_EQ(m.Get(3, 2), -1.0f);
    Matrix4x4f mirrored;
    mirrored.SetFrustum(-1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 10.0f);
    EXPECT_FLOAT_EQ(mirrored.Get(1, 1), -1.0f);

    m.SetPerspective(90.0f, 1.0f, 1.0f, 10.0f);
    EXPECT_NEAR(m.Get(0, 0), 1.0f, 1e-6f);
    EXPECT_NEAR(m.Get(1, 1), 1.0f, 1e-6f);
    m.SetPerspective(90.0f, 2.0f, 1.0f, 10.0f);
    EXPECT_NEAR(m.Get(0, 0), 0.5f, 1e-6f);
}

TEST(ClassifyScale, Cases)
{
    struct Case
    {
        const char* name;
        Matrix4x4f m;
        ScaleKind kind;
        float uniform;
    };
    Matrix4x4f rotation;
    // A quarter turn about y with scale 2: the axes move but each column keeps length 2, so the
    // rotation must not be taken for non-uniform scale.
    rotation.SetTRS(Vector3f(), Quaternionf(0.0f, 0.7071068f, 0.0f, 0.7071068f), Vector3f(2, 2, 2));
    Matrix4x4f nonUniform, zeroColumn, nearlyOne;
    nonUniform.SetScale(Vector3f(1, 2, 1));
    zeroColumn.SetScale(Vector3f(1, 0, 1));
    nearlyOne.SetScale(Vector3f(1.00001f, 0.99999f, 1.0f));
    const Case cases[] = {
        {"identity", Identity(), NoScale, 1.0f},
        {"rotation with scale 2", rotation, UniformScale, 2.0f},
        {"scale (1, 2, 1)", nonUniform, NonUniformScale, 1.0f},
        {"zero column", zeroColumn, NonUniformScale, 1.0f},
        {"within epsilon of 1", nearlyOne, NoScale, 1.0f},
    };
    for (const auto& c : cases)
    {
        // Preset to -1 because the function must write this value in every case; it reports 1
        // unless the scale is uniform.
        float uniform = -1.0f;
        EXPECT_EQ(ClassifyScale(c.m, uniform, 1e-4f), c.kind) << c.name;
        EXPECT_NEAR(uniform, c.uniform, 1e-5f) << c.name;
    }
}

TEST(MatricesNearlyEqual, NaNNeverCompareNear)
{
    Matrix4x4f a = Identity(), b = Identity();
    EXPECT_TRUE(MatricesNearlyEqual(a, b, 1e-6f));
    // Comparisons with NaN are false, so a test that only looks for a difference above the
    // tolerance would miss this element.
    b[7] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(MatricesNearlyEqual(a, b, 1e-6f));
}

TEST(AffineProduct, MatchesFullProductAndIgnoresRow3)
{
    std::mt19937 rng(4);
    Matrix4x4f a = RandomMatrix(rng), b = RandomMatrix(rng), out;
    for (Matrix4x4f* m : {&a, &b})
    {
        // With (0, 0, 0, 1) as row 3 in both inputs, the full product is also the affine one, so
        // it can serve as reference.
        m->Get(3, 0) = m->Get(3, 1) = m->Get(3, 2) = 0.0f;
        m->Get(3, 3) = 1.0f;
    }
    Matrix4d expected = Multiply(ToDouble(a), ToDouble(b));
    a.Get(3, 1) = 42.0f; // never read
    AffineProduct3x4(a, b, out);
    ExpectNear(out, expected, 1e-5);
}

TEST(BatchTransforms, PointsVectorsStridesAndEmptyCounts)
{
    Matrix4x4f m;
    // A quarter turn about z with scale 2. Point (1, 0, 0) becomes (0, 2, 0), then (1, 4, 3) after
    // translation.
    m.SetTRS(Vector3f(1, 2, 3), Quaternionf(0, 0, 0.7071068f, 0.7071068f), Vector3f(2, 2, 2));
    m.Get(3, 0) = 99.0f; // row 3 is never read; no division by w
    Vector3f points[2] = {{1, 0, 0}, {0, 0, 1}};
    TransformPoints3x4(m, points, points, 2); // in place
    EXPECT_NEAR(points[0].x, 1.0f, 1e-6f);
    EXPECT_NEAR(points[0].y, 4.0f, 1e-6f);
    EXPECT_NEAR(points[1].z, 5.0f, 1e-6f);

    Vector3f vectors[1] = {{1, 0, 0}};
    TransformVectors3x3(m, vectors, vectors, 1);
    EXPECT_NEAR(vectors[0].x, 0.0f, 1e-6f);
    EXPECT_NEAR(vectors[0].y, 2.0f, 1e-6f);

    // Interleaved records of 5 floats; the other floats stay untouched.
    float records[10] = {1, 0, 0, 7, 7, 0, 1, 0, 7, 7};
    float outRecords[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // Strides are in bytes: 20 steps over five floats and 16 over four. The second result
    // therefore starts at index 4, where (0, 1, 0) has become (-2, 0, 0), and index 3 is a gap
    // that must keep its -1.
    TransformVectors3x3Strided(m, records, 20, outRecords, 16, 2);
    EXPECT_NEAR(outRecords[1], 2.0f, 1e-6f);
    EXPECT_EQ(outRecords[3], -1.0f);
    EXPECT_NEAR(outRecords[4], -2.0f, 1e-6f);
    TransformPoints3x4Strided(m, records, 20, outRecords, 16, 1);
    EXPECT_NEAR(outRecords[1], 4.0f, 1e-6f);

    Vector3f untouched[1] = {{5, 5, 5}};
    // Zero and negative counts must both do nothing, so count has to stay signed.
    for (int32_t count : {0, -3})
    {
        TransformPoints3x4(m, untouched, untouched, count);
        TransformVectors3x3Strided(m, untouched, 12, untouched, 12, count);
        EXPECT_EQ(untouched[0], Vector3f(5, 5, 5));
    }
}

TEST(BatchTransforms, SingleVectorsAgreeWithTheBatch)
{
    Matrix4x4f m;
    // The mixed scale, one axis negative, makes all three columns differ, so swapped rows or
    // columns would be noticed.
    m.SetTRS(Vector3f(1, 2, 3), Quaternionf(0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f), Vector3f(2, -1, 0.5f));
    m.Get(3, 2) = 99.0f; // row 3 is never read
    const Vector3f in[3] = {{1, 0, 0}, {0.25f, -4, 7}, {-3, 0.5f, 2}};
    Vector3f points[3], vectors[3];
    TransformPoints3x4(m, in, points, 3);
    TransformVectors3x3(m, in, vectors, 3);
    for (int i = 0; i < 3; ++i)
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(points[i][axis], m.MultiplyPoint3(in[i])[axis], 1e-5f) << i;
            EXPECT_NEAR(vectors[i][axis], m.MultiplyVector3(in[i])[axis], 1e-5f) << i;
        }
}

TEST(MatrixSetters, BasesAndTRSComposeAsDocumented)
{
    Vector3f x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1), p(4, 5, 6);
    Matrix4x4f m;
    m.SetPositionAndBasis(p, x, y, z);
    EXPECT_EQ(m.Get(1, 0), 1.0f); // x axis in column 0
    EXPECT_EQ(m.Get(0, 1), -1.0f);
    EXPECT_EQ(m.Get(2, 3), 6.0f);
    EXPECT_EQ(m.Get(3, 3), 1.0f);
    // Reuses the matrix that held a translation; the row basis must clear it, so element (0, 3)
    // goes from 4 to 0.
    m.SetRowBasis(x, y, z);
    EXPECT_EQ(m.Get(0, 1), 1.0f); // x axis in row 0
    EXPECT_EQ(m.Get(1, 0), -1.0f);
    EXPECT_EQ(m.Get(0, 3), 0.0f);

    Quaternionf q(0.1825742f, 0.3651484f, 0.5477226f, 0.7302967f);
    Vector3f s(2.0f, 0.5f, 3.0f);
    Matrix4x4f trs, t, r, scale;
    trs.SetTRS(p, q, s);
    t.SetTranslate(p);
    QuaternionToMatrix(q, r);
    scale.SetScale(s);
    // The order is translation * rotation * scale: a point is scaled first, then rotated, then
    // moved.
    ExpectNear(trs, Multiply(Multiply(ToDouble(t), ToDouble(r)), ToDouble(scale)), 1e-5);

    Matrix4x4f rotation;
    rotation.SetTR(Vector3f(), q);
    // Zero tolerance: each route from the quaternion to a matrix must give the same rotation
    // values.
    ExpectNear(rotation, r, 0.0);
    Matrix3x3f r3;
    QuaternionToMatrix3x3(q, r3);
    Matrix4x4f fromR3;
    fromR3.SetFromMatrix3x3(r3);
    ExpectNear(fromR3, r, 0.0);
}

} // namespace Orvex
