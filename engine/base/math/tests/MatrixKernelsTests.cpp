/*
 * Checks the low-level matrix kernels, which take pointers and in the array forms a count.
 * Products are compared both with a double-precision reference and with scalar twins of the same
 * kernels. Where an output may share memory with an input, the result must match the
 * separate-output call bit for bit. Extra matrices behind the output arrays reveal writes past the
 * count.
 */
#include "engine/base/math/MatrixKernels.h"

#include "MathTestSupport.h"

#include <cstring>
#include <vector>

namespace Orvex
{
using namespace mathtest;

TEST(MatrixLayout, ElementOfRowAndColumnIsAtFourTimesColumnPlusRow)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(m[12], 7.0f);
    EXPECT_EQ(m[13], 8.0f);
    EXPECT_EQ(m[14], 9.0f);
    EXPECT_EQ(&m.Get(2, 3), &m.m_Data[14]);

    // A column vector is transformed as a * v: translation in column 3.
    Matrix4x4f point = FromRows({0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 1});
    // Only column 3 of the right operand is filled, with the point (1, 2, 3, 1), so column 3 of
    // the product is the moved point (8, 10, 12).
    Matrix4x4f product;
    MatrixProduct4x4(&m, &point, &product);
    EXPECT_EQ(product.Get(0, 3), 8.0f);
    EXPECT_EQ(product.Get(1, 3), 10.0f);
    EXPECT_EQ(product.Get(2, 3), 12.0f);
}

TEST(MatrixKernels, ProductAgreesWithDoubleReferenceAndScalarTwin)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 50; ++trial)
    {
        Matrix4x4f a = RandomMatrix(rng), b = RandomMatrix(rng), out, scalar;
        MatrixProduct4x4(&a, &b, &out);
        MatrixProduct4x4Scalar(&a, &b, &scalar);
        ExpectNear(out, Multiply(ToDouble(a), ToDouble(b)), 1e-5);
        // Compared with a tolerance, since the two kernels may round differently.
        ExpectNear(out, scalar, 1e-5);
    }
}

TEST(MatrixKernels, ProductAndTransposeMayWorkInPlace)
{
    std::mt19937 rng(11);
    Matrix4x4f a = RandomMatrix(rng), b = RandomMatrix(rng), expected;
    MatrixProduct4x4(&a, &b, &expected);

    Matrix4x4f intoA = a;
    MatrixProduct4x4(&intoA, &b, &intoA);
    // Compared bytewise: the inputs are the same, so any difference means an element was
    // overwritten before it was read.
    EXPECT_EQ(0, std::memcmp(&intoA, &expected, sizeof expected));
    Matrix4x4f intoB = b;
    MatrixProduct4x4(&a, &intoB, &intoB);
    EXPECT_EQ(0, std::memcmp(&intoB, &expected, sizeof expected));

    Matrix4x4f t = a;
    TransposeMatrix4x4(&t, &t);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(t.Get(r, c), a.Get(c, r));

    float overlapping[20];
    for (int i = 0; i < 20; ++i)
        overlapping[i] = float(i);
    // The source comes first. The ranges share 12 floats, so a plain ascending copy would
    // overwrite floats 4 to 7 before reading them and repeat 0 to 3.
    CopyMatrix4x4(overlapping, overlapping + 4);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(overlapping[4 + i], float(i));
}

TEST(MatrixKernels, ArrayProductsWriteExactlyCountMatrices)
{
    std::mt19937 rng(3);
    Matrix4x4f base = RandomMatrix(rng);
    std::vector<Matrix4x4f> a(5), b(5);
    for (int i = 0; i < 5; ++i)
    {
        a[i] = RandomMatrix(rng);
        b[i] = RandomMatrix(rng);
    }
    Matrix4x4f sentinel;
    for (float& f : sentinel.m_Data)
        f = 12345.0f;

    for (uint32_t count : {1u, 4u})
    {
        // One matrix more than count: the last must still hold the sentinel after both calls.
        std::vector<Matrix4x4f> out(count + 1, sentinel), triple(count + 1, sentinel);
        MatrixProductArray4x4(a.data(), b.data(), out.data(), count);
        MatrixTripleProductArray4x4(&base, a.data(), b.data(), triple.data(), count);
        for (uint32_t i = 0; i < count; ++i)
        {
            ExpectNear(out[i], Multiply(ToDouble(a[i]), ToDouble(b[i])), 1e-5);
            // The order is base * (a * b). Two products round more than one, hence the looser
            // tolerance.
            ExpectNear(triple[i], Multiply(ToDouble(base), Multiply(ToDouble(a[i]), ToDouble(b[i]))), 1e-4);
            Matrix4x4f scalar;
            MatrixTripleProductArray4x4Scalar(&base, &a[i], &b[i], &scalar, 1);
            ExpectNear(triple[i], scalar, 1e-4);
        }
        EXPECT_EQ(0, std::memcmp(&out[count], &sentinel, sizeof sentinel));
        EXPECT_EQ(0, std::memcmp(&triple[count], &sentinel, sizeof sentinel));
    }
}

TEST(MatrixKernels, TripleProductIntoFirstArrayMatchesSeparateOutput)
{
    std::mt19937 rng(5);
    Matrix4x4f base = RandomMatrix(rng);
    std::vector<Matrix4x4f> bones(8), bind(8), separate(8);
    for (int i = 0; i < 8; ++i)
    {
        bones[i] = RandomMatrix(rng);
        bind[i] = RandomMatrix(rng);
    }
    // The separate output has to be computed first, because the next call overwrites bones.
    MatrixTripleProductArray4x4(&base, bones.data(), bind.data(), separate.data(), 8);
    // Output i replaces bones[i], so the kernel must have read that matrix completely before
    // storing over it.
    MatrixTripleProductArray4x4(&base, bones.data(), bind.data(), bones.data(), 8);
    EXPECT_EQ(0, std::memcmp(bones.data(), separate.data(), sizeof(Matrix4x4f) * 8));
}

} // namespace Orvex
