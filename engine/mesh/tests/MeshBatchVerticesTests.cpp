// Vertices written into a dynamic batch: each masked channel in the batch
// layout (channels in order, floats, colour as four bytes), positions moved
// and normals and tangents turned by the matrix, whatever the source's
// streams and formats.

#include "engine/gfx/GeometryServices.h"
#include "engine/mesh/MeshBatching.h"
#include "engine/mesh/VertexData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// A quarter turn about z, a doubling and a move by (10, 20, 30).
Matrix4x4f TurnScaleMove()
{
    // Takes (x, y, z) to (10 - 2y, 20 + 2x, 30 + 2z), so (1, 1, -1) lands on (8, 22, 28).
    // Directions leave out the move, and (1, 0, 0) becomes (0, 2, 0).
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = 0;
    m.Get(0, 1) = -2;
    m.Get(1, 0) = 2;
    m.Get(1, 1) = 0;
    m.Get(2, 2) = 2;
    m.Get(0, 3) = 10;
    m.Get(1, 3) = 20;
    m.Get(2, 3) = 30;
    return m;
}

uint16_t Half(float value)
{
    // Exact for the small values used here: sign, exponent, top mantissa bits.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    // Zero has an exponent field of 0, and taking 112 from it would wrap around. The shift keeps
    // the sign bit, so -0 stays -0.
    if ((bits & 0x7FFFFFFFu) == 0)
        return static_cast<uint16_t>(bits >> 16);
    // Moves the exponent from a bias of 127 to one of 15, a difference of 112. For 1.0 the field
    // 127 becomes 15 and the result is 0x3C00; for 0.5 it is 0x3800.
    const uint32_t exponent = ((bits >> 23) & 0xFF) - 112;
    return static_cast<uint16_t>(((bits >> 16) & 0x8000u) | (exponent << 10) | ((bits >> 13) & 0x3FF));
}

// A source of three vertices in one interleaved stream, `stride` bytes each.
struct Source
{
    std::vector<uint8_t> bytes;
    // Starts zeroed, so a channel that is never added keeps a dimension of 0 and counts as absent.
    BatchVertexSource view{};

    // The stride must fit in eight bits because the stream stores it that way. Sixteen spare bytes
    // follow the last vertex, so a read that runs slightly past it stays inside the buffer.
    Source(uint32_t stride, uint32_t vertices) : bytes(size_t(stride) * vertices + 16)
    {
        view.streams[0] = {kChannelMaskAll, 0, 0, static_cast<uint8_t>(stride), 0};
        view.vertexCount = vertices;
    }
    // Has to come before Put for the same channel, since Put takes the offset from here. The first
    // 0 is the index of the single stream.
    void AddChannel(int channel, uint8_t offset, uint8_t format, uint8_t dimension)
    {
        view.channels[channel] = {0, offset, format, dimension};
    }
    template <class T>
    void Put(uint32_t vertex, int channel, const std::vector<T>& values)
    {
        // The bytes are copied unconverted, so T must match the channel's format. With a stride of
        // 24 and an offset of 12, the value for vertex 1 starts at byte 36.
        std::memcpy(bytes.data() + vertex * view.streams[0].stride + view.channels[channel].offset, values.data(),
                    values.size() * sizeof(T));
    }
    // The view points into this object's own bytes, so the Source has to outlive each use of it.
    const BatchVertexSource& Finish()
    {
        view.data = bytes.data();
        return view;
    }
};

// The start is counted in bytes and the length in floats. Copying avoids reading floats through a
// byte pointer.
std::vector<float> Floats(const std::vector<uint8_t>& bytes, size_t from, size_t count)
{
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes.data() + from, count * sizeof(float));
    return values;
}

struct Case
{
    std::string name;
    const char* normalFormat; // "float", "half" or "byte"
    std::vector<float> turned; // the source's normal after the matrix
};

class BatchVertices : public ::testing::TestWithParam<Case>
{
};

TEST(BatchVerticesTest, PositionsAloneAreMovedFromAWiderVertex)
{
    Source source(24, 3);
    source.AddChannel(kShaderChannelVertex, 0, kChannelFormatFloat, 3);
    source.AddChannel(kShaderChannelNormal, 12, kChannelFormatFloat, 3);
    for (uint32_t v = 0; v < 3; ++v)
    {
        source.Put<float>(v, kShaderChannelVertex, {float(v), 1, -1});
        source.Put<float>(v, kShaderChannelNormal, {9, 9, 9});
    }
    // Two positions of 12 bytes and four guard bytes, all filled with 0xEE so that a write past
    // the end shows.
    std::vector<uint8_t> out(2 * 12 + 4, 0xEE);
    // Starts at vertex 1 and takes two, so x is 1 and 2. The mask names positions alone, and the
    // normals of 9 lying between them in the source must not reach the output.
    EXPECT_EQ(TransformMeshVerticesIntoBatch(source.Finish(), out.data(), TurnScaleMove(), 1, 2, kChannelMaskPosition),
              2u);
    // (x, 1, -1) turned to (-2, 2x, -2) and moved.
    EXPECT_EQ(Floats(out, 0, 6), (std::vector<float>{8, 22, 28, 8, 24, 28}));
    EXPECT_EQ(out[24], 0xEE) << "written past the two vertices";
}

TEST(BatchVerticesTest, EveryChannelInBatchOrderWithAbsentOnesZeroed)
{
    // Source order differs from the batch's; uv0 is wider than the batch's two floats; uv1 is absent.
    Source source(64, 2);
    source.AddChannel(kShaderChannelTangent, 0, kChannelFormatFloat, 4);
    source.AddChannel(kShaderChannelTexCoord0, 16, kChannelFormatFloat, 3);
    source.AddChannel(kShaderChannelColor, 28, kChannelFormatColor, 1);
    source.AddChannel(kShaderChannelNormal, 32, kChannelFormatFloat, 3);
    source.AddChannel(kShaderChannelVertex, 44, kChannelFormatFloat, 3);
    for (uint32_t v = 0; v < 2; ++v)
    {
        const float k = float(v + 1);
        source.Put<float>(v, kShaderChannelVertex, {k, 0, 0});
        source.Put<float>(v, kShaderChannelNormal, {0, 1, 0});
        source.Put<uint8_t>(v, kShaderChannelColor, {uint8_t(10 * v), 2, 3, 255});
        // The third value, 7, has no place in the batch and must be dropped.
        source.Put<float>(v, kShaderChannelTexCoord0, {0.25f * k, 0.5f, 7});
        source.Put<float>(v, kShaderChannelTangent, {1, 0, 0, -1});
    }
    // Position, normal, colour, uv0, uv1 and tangent, 60 bytes in all, starting at 0, 12, 24, 28,
    // 36 and 44. The source vertex is 64 bytes wide, so the two strides cannot be mixed up
    // unnoticed.
    const uint32_t stride = 12 + 12 + 4 + 8 + 8 + 16;
    std::vector<uint8_t> out(2 * stride, 0xEE);
    EXPECT_EQ(TransformMeshVerticesIntoBatch(source.Finish(), out.data(), TurnScaleMove(), 0, 2, kChannelMaskAll), 2u);
    for (uint32_t v = 0; v < 2; ++v)
    {
        SCOPED_TRACE("vertex " + std::to_string(v));
        const size_t base = size_t(v) * stride;
        const float k = float(v + 1);
        EXPECT_EQ(Floats(out, base, 3), (std::vector<float>{10, 20 + 2 * k, 30}));
        // The normal (0, 1, 0) turns into (-2, 0, 0): the doubling stays in, as nothing is
        // normalised.
        EXPECT_EQ(Floats(out, base + 12, 3), (std::vector<float>{-2, 0, 0}));
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + long(base) + 24, out.begin() + long(base) + 28),
                  (std::vector<uint8_t>{uint8_t(10 * v), 2, 3, 255}));
        EXPECT_EQ(Floats(out, base + 28, 2), (std::vector<float>{0.25f * k, 0.5f}));
        // The buffer was filled with 0xEE, so these zeros must have been written and not just left
        // alone.
        EXPECT_EQ(Floats(out, base + 36, 2), (std::vector<float>{0, 0}));
        // The first three values turn like a normal, while the fourth, -1, passes through
        // unchanged.
        EXPECT_EQ(Floats(out, base + 44, 4), (std::vector<float>{0, 2, 0, -1}));
    }
}

TEST_P(BatchVertices, NormalsOfEveryFormatAreTurnedAsFloats)
{
    const std::string format = GetParam().normalFormat;
    Source source(32, 2);
    source.AddChannel(kShaderChannelVertex, 0, kChannelFormatFloat, 3);
    if (format == "float")
        source.AddChannel(kShaderChannelNormal, 12, kChannelFormatFloat, 3);
    else if (format == "half")
        source.AddChannel(kShaderChannelNormal, 12, kChannelFormatFloat16, 4);
    else
        source.AddChannel(kShaderChannelNormal, 12, kChannelFormatByte, 4);
    // The half floats of uv0 are read whatever the normal's format, so widening to floats is
    // checked for a second channel too.
    source.AddChannel(kShaderChannelTexCoord0, 24, kChannelFormatFloat16, 2);
    for (uint32_t v = 0; v < 2; ++v)
    {
        source.Put<float>(v, kShaderChannelVertex, {0, float(v), 0});
        // The normal (1, 0, 0) in each format; bytes map 0..255 onto -1..1, so theirs is (1, -1, -1).
        if (format == "float")
            source.Put<float>(v, kShaderChannelNormal, {1, 0, 0});
        else if (format == "half")
            source.Put<uint16_t>(v, kShaderChannelNormal, {Half(1), Half(0), Half(0), Half(0)});
        else
            source.Put<uint8_t>(v, kShaderChannelNormal, {255, 0, 0, 0});
        source.Put<uint16_t>(v, kShaderChannelTexCoord0, {Half(0.5f), Half(float(v))});
    }
    const uint32_t mask = kChannelMaskPosition | kChannelMaskNormal | kChannelMaskUV0;
    // Position, normal and uv0 as floats take 12 + 12 + 8 = 32 bytes a vertex.
    std::vector<uint8_t> out(2 * 32, 0xEE);
    EXPECT_EQ(TransformMeshVerticesIntoBatch(source.Finish(), out.data(), TurnScaleMove(), 0, 2, mask), 2u);
    for (uint32_t v = 0; v < 2; ++v)
    {
        SCOPED_TRACE("vertex " + std::to_string(v));
        const std::vector<float> vertex = Floats(out, size_t(v) * 32, 8);
        EXPECT_EQ(std::vector<float>(vertex.begin(), vertex.begin() + 3), (std::vector<float>{10 - 2.0f * v, 20, 30}));
        EXPECT_EQ(std::vector<float>(vertex.begin() + 3, vertex.begin() + 6), GetParam().turned);
        EXPECT_EQ(std::vector<float>(vertex.begin() + 6, vertex.end()), (std::vector<float>{0.5f, float(v)}));
    }
}

// The byte normal reads as (1, -1, -1), which the matrix turns into (2, 2, -2); the other two
// formats hold (1, 0, 0) exactly and give (0, 2, 0). The name of each case becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Formats, BatchVertices,
                         ::testing::Values(Case{"Float", "float", {0, 2, 0}}, Case{"Half", "half", {0, 2, 0}},
                                           Case{"Byte", "byte", {2, 2, -2}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BatchVerticesTest, RangesOutsideTheSourceWriteNothing)
{
    Source source(12, 2);
    source.AddChannel(kShaderChannelVertex, 0, kChannelFormatFloat, 3);
    const BatchVertexSource& view = source.Finish();
    std::vector<uint8_t> out(48, 0xEE);
    // Vertices 1 and 2 are asked for, but the source ends at vertex 1. The whole request is
    // refused, with no partial copy of the vertex that does exist.
    EXPECT_EQ(TransformMeshVerticesIntoBatch(view, out.data(), TurnScaleMove(), 1, 2, kChannelMaskPosition), 0u);
    // A start beyond the end is refused even for a count of 0.
    EXPECT_EQ(TransformMeshVerticesIntoBatch(view, out.data(), TurnScaleMove(), 3, 0, kChannelMaskPosition), 0u);
    EXPECT_EQ(TransformMeshVerticesIntoBatch(view, nullptr, TurnScaleMove(), 0, 2, kChannelMaskPosition), 0u);
    EXPECT_EQ(out, std::vector<uint8_t>(48, 0xEE));
}

} // namespace
} // namespace Orvex
