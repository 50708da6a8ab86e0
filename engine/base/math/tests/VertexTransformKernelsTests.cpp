/*
 * Runs the vertex transform kernels over small interleaved buffers and checks the packed records
 * they write. One source layout and one matrix serve the table tests, so expected values can be
 * worked out by hand; the SIMD results are compared with those values and then with the scalar
 * table. Output buffers end in guard bytes that must survive. The quad kernels have their own
 * tightly packed input and are checked separately, including against their strided scalar form.
 */
#include "engine/base/math/VertexTransformKernels.h"

#include "engine/base/math/QuaternionMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{

constexpr uint8_t kGuard = 0xCD;
constexpr int kStride = 64; // interleaved vertex wider than every field read

struct Source
{
    std::vector<uint8_t> bytes;
    int count;
    const uint8_t* Vertex(int v) const { return bytes.data() + v * kStride; }
};

// Interleaved source: position+normal at 0, extra words at 24, tangent at 44,
// filler elsewhere that must never reach the output.
Source MakeSource(int count)
{
    Source s{std::vector<uint8_t>(size_t(count) * kStride, 0xEE), count};
    for (int v = 0; v < count; ++v)
    {
        float pn[6] = {1.0f + v, 2.0f, -3.0f, 0.0f, 1.0f, 0.0f};
        // The five words fill bytes 24 to 43, right up to the tangent. They are to be copied as
        // bits: some are NaN patterns as floats, which arithmetic or a float comparison would not
        // handle as plain data.
        uint32_t words[5] = {0x7FC01234u /* NaN bits */, 0xFF00FF80u, 3u + v, 0xFFFFFFFFu, 0x80000000u};
        float tangent[4] = {1.0f, 0.0f, 0.0f, 0.5f + v};
        std::memcpy(&s.bytes[v * kStride], pn, sizeof pn);
        std::memcpy(&s.bytes[v * kStride + 24], words, sizeof words);
        std::memcpy(&s.bytes[v * kStride + 44], tangent, sizeof tangent);
    }
    return s;
}

Matrix4x4f TestMatrix()
{
    Matrix4x4f m;
    // The quaternion turns by 90 degrees about z, taking (x, y, z) to (-y, x, z). Vertex 0 at (1,
    // 2, -3) is scaled to (2, 4, -6), turned to (-4, 2, -6) and moved to (6, 22, 24).
    m.SetTRS(Vector3f(10, 20, 30), Quaternionf(0, 0, 0.7071068f, 0.7071068f), Vector3f(2, 2, 2));
    m.Get(3, 0) = 5.0f; // row 3 has no effect
    return m;
}

std::vector<uint8_t> RunKernel(TransformVerticesFunc kernel, const Source& s, int records, int recordSize)
{
    // The 16 bytes after the records catch a last store wider than its record, such as a 16-byte
    // store for a 12-byte position.
    std::vector<uint8_t> out(size_t(records) * recordSize + 16, kGuard);
    // The second argument points one past the last vertex. Positions, extra words and tangents
    // have separate start pointers but advance by the same stride.
    kernel(s.Vertex(0), s.Vertex(0) + records * kStride, s.Vertex(0) + 24, TestMatrix(), out.data(), kStride,
           s.Vertex(0) + 44);
    for (size_t i = size_t(records) * recordSize; i < out.size(); ++i)
        EXPECT_EQ(out[i], kGuard) << "byte after the last record";
    return out;
}

float FloatAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // Copying the bytes reads the float without breaking the aliasing rules.
    float f;
    std::memcpy(&f, &bytes[offset], 4);
    return f;
}

} // namespace

TEST(VertexTransformKernels, EveryTableEntryWritesItsRecordLayout)
{
    Source s = MakeSource(3);
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k <= 5; ++k)
        {
            SCOPED_TRACE(testing::Message() << "row " << row << " k " << k);
            const int base = row == 0 ? 12 : 24;
            // Row 0 writes a position, row 1 adds a normal, and row 2 adds a normal plus a 16-byte
            // tangent behind the k extra words. Row 2 with k = 5 gives 24 + 20 + 16 = 60 bytes.
            const int recordSize = base + 4 * k + (row == 2 ? 16 : 0);
            for (int records : {1, 3})
            {
                auto simd = RunKernel(VertexTransformTable[6 * row + k], s, records, recordSize);
                auto scalar = RunKernel(VertexTransformTableScalar[6 * row + k], s, records, recordSize);
                for (int v = 0; v < records; ++v)
                {
                    size_t r = size_t(v) * recordSize;
                    // Rotation by 90 deg about Z, scale 2, then translation.
                    EXPECT_FLOAT_EQ(FloatAt(simd, r + 0), 10.0f - 4.0f);
                    EXPECT_FLOAT_EQ(FloatAt(simd, r + 4), 20.0f + 2.0f * (1.0f + v));
                    EXPECT_FLOAT_EQ(FloatAt(simd, r + 8), 30.0f - 6.0f);
                    if (row > 0) // normal (0, 1, 0): scaled, not renormalised
                    {
                        EXPECT_NEAR(FloatAt(simd, r + 12), -2.0f, 1e-6f);
                    }
                    EXPECT_EQ(0, std::memcmp(&simd[r + base], s.Vertex(v) + 24, 4 * k)) << "extra words";
                    if (row == 2)
                    {
                        // The tangent (1, 0, 0) becomes (0, 2, 0), so its y is checked; w is
                        // passed through untransformed.
                        EXPECT_NEAR(FloatAt(simd, r + base + 4 * k + 4), 2.0f, 1e-6f);
                        EXPECT_EQ(FloatAt(simd, r + base + 4 * k + 12), 0.5f + v) << "tangent w";
                    }
                    for (int i = 0; i < recordSize; i += 4) // words identical, or floats within rounding
                    {
                        // Bits are compared first because a NaN word would fail the tolerance
                        // check even against an identical copy.
                        if (std::memcmp(&simd[r + i], &scalar[r + i], 4) != 0)
                        {
                            EXPECT_NEAR(FloatAt(simd, r + i), FloatAt(scalar, r + i), 1e-5f) << "offset " << i;
                        }
                    }
                }
            }
        }
}

TEST(VertexTransformKernels, NamedKernelsAreTheTableEntries)
{
    Source s = MakeSource(2);
    // Entry 17 is 6 * 2 + 5, the row with normal and tangent and five extra words, hence 60 bytes
    // per record.
    std::vector<uint8_t> named(2 * 60, 0), table(2 * 60, 0);
    const Matrix4x4f m = TestMatrix();
    TransformVerticesPNT5(s.Vertex(0), s.Vertex(2), s.Vertex(0) + 24, m, named.data(), kStride, s.Vertex(0) + 44);
    VertexTransformTable[17](s.Vertex(0), s.Vertex(2), s.Vertex(0) + 24, m, table.data(), kStride, s.Vertex(0) + 44);
    EXPECT_EQ(named, table);

    std::vector<uint8_t> p0(12), p0Scalar(12);
    TransformVerticesP0(s.Vertex(0), s.Vertex(1), nullptr, m, p0.data(), kStride);
    TransformVerticesScalarP0(s.Vertex(0), s.Vertex(1), nullptr, m, p0Scalar.data(), kStride);
    EXPECT_EQ(p0, p0Scalar);
}

TEST(QuadKernels, NormalsTangentsColourAndUv)
{
    // Each vertex is a position followed by a uv, five floats with no normal or tangent.
    const float quads[2][5] = {{1, 0, 0, 0.25f, 0.75f}, {0, 1, 0, 1.0f, 0.0f}};
    const Matrix4x4f m = TestMatrix();
    const uint32_t colour = 0x80FF4020u;
    struct Case
    {
        void (*kernel)(const void*, const void*, const Matrix4x4f&, void*, uint32_t);
        int size;
        int colourOffset;
    };
    // The sizes add up from position 12, normal 12, colour 4, uv 8 and tangent 16. The colour
    // follows the position, or the normal where there is one, and the uv follows the colour.
    for (Case c : {Case{TransformQuadVerticesPCU, 24, 12}, Case{TransformQuadVerticesPNCU, 36, 24},
                   Case{TransformQuadVerticesPNCUT, 52, 24}})
    {
        std::vector<uint8_t> out(2 * c.size + 8, kGuard);
        c.kernel(quads, quads + 2, m, out.data(), colour);
        EXPECT_EQ(out[2 * c.size], kGuard);
        EXPECT_FLOAT_EQ(FloatAt(out, c.size + 0), 10.0f - 2.0f);
        EXPECT_EQ(0, std::memcmp(&out[c.colourOffset], &colour, 4));
        EXPECT_EQ(FloatAt(out, c.colourOffset + 4), 0.25f);
        EXPECT_EQ(FloatAt(out, c.colourOffset + 8), 0.75f);
        if (c.size >= 36)
        {
            // With no normal in the source, the kernel takes it from the matrix: the result is the
            // negated third column, (0, 0, -2).
            Vector3f n(FloatAt(out, 12), FloatAt(out, 16), FloatAt(out, 20));
            EXPECT_NEAR(Magnitude(n), 2.0f, 1e-6f); // scale 2 reaches the normal
            EXPECT_NEAR(n.z, -2.0f, 1e-6f);
        }
        if (c.size == 52)
        {
            EXPECT_NEAR(FloatAt(out, 36), 0.0f, 1e-6f); // column 0 of the matrix
            EXPECT_NEAR(FloatAt(out, 40), 2.0f, 1e-6f);
            EXPECT_EQ(FloatAt(out, 48), -1.0f);
        }
    }

    // Strided scalar form: positions and uv words from an interleaved stream.
    const float interleaved[2][6] = {{1, 0, 0, 9, 0.25f, 0.75f}, {0, 1, 0, 9, 1.0f, 0.0f}};
    std::vector<uint8_t> scalar(48 + 4, kGuard), simd(48, 0);
    // The scalar form takes the uv pointer and the stride of 24 bytes separately, so it must step
    // over the filler 9 in each vertex and still match the packed form bit for bit.
    TransformQuadVerticesScalarPCU(interleaved, interleaved + 2, &interleaved[0][4], m, scalar.data(), 24, colour);
    TransformQuadVerticesPCU(quads, quads + 2, m, simd.data(), colour);
    EXPECT_EQ(0, std::memcmp(scalar.data(), simd.data(), 48));
    EXPECT_EQ(scalar[48], kGuard);
}

} // namespace Orvex
