/*
 * Checks the vertex channel sizes and strides, and the conversion of quad indices to triangles,
 * against small tables.
 */
#include "engine/gfx/VertexData.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
TEST(VertexDataTest, ChannelSizesAndStridesOfMasks)
{
    const int bytes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
    for (int c = 0; c < kShaderChannelCount; ++c)
        EXPECT_EQ(GetVertexChannelSize(c), bytes[c]) << c;
    // Channels outside the range count as zero bytes instead of reading past a table.
    for (int outside : {-1, int(kShaderChannelCount), 1000})
        EXPECT_EQ(GetVertexChannelSize(outside), 0) << outside;

    // A stride is the sum of the selected channels: 0x05 picks 12 + 4 = 16. Bits above the sixth
    // add nothing, so a full mask still gives 60.
    const struct
    {
        uint32_t mask;
        int stride;
    } strides[] = {{0, 0}, {0x01, 12}, {0x05, 16}, {0x09, 20}, {0x3F, 60}, {0xFFFFFFC0u, 0}, {0xFFFFFFFFu, 60}};
    for (const auto& s : strides)
        EXPECT_EQ(GetVertexStride(s.mask), s.stride) << std::hex << s.mask;
}

TEST(VertexDataTest, QuadsBecomeWholeTrianglePairsThatFit)
{
    // Each quad a, b, c, d becomes a, b, c and a, c, d, which takes 12 bytes. So 24 bytes hold two
    // quads and 10 hold none.
    const uint16_t quads[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const struct
    {
        const char* name;
        int quadIndices;
        size_t destinationBytes;
        std::vector<uint16_t> written;
    } cases[] = {
        {"no room for one quad", 12, 10, {}},
        {"room for two of three", 12, 24, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {"a partial quad is left out", 10, 40, {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}},
        {"no quads", 0, 40, {}},
    };
    for (const auto& c : cases)
    {
        // The 0xFFFF filler shows any write beyond the returned count.
        std::vector<uint16_t> out(20, 0xFFFF);
        EXPECT_EQ(ConvertQuadIndicesToTriangles(quads, c.quadIndices, out.data(), c.destinationBytes),
                  int(c.written.size()))
            << c.name;
        std::vector<uint16_t> expected = c.written;
        expected.resize(out.size(), 0xFFFF);
        EXPECT_EQ(out, expected) << c.name;
    }
}

} // namespace Orvex
