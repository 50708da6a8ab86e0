/*
 * Checks the vertex channel helpers against hand-written tables: the size and format of a channel,
 * the expansion of quad indices, and the selection and copying of streams. Output buffers are
 * prefilled with a marker value, so a write past the expected end shows up.
 */
#include "engine/base/math/VertexChannels.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
TEST(VertexChannels, SizesComponentsAndFormats)
{
    const int bytes[] = {12, 12, 4, 8, 8, 16};
    const int components[] = {3, 3, 1, 2, 2, 4};
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        EXPECT_EQ(VertexChannelByteSize(c), bytes[c]);
        EXPECT_EQ(VertexChannelComponentCount(c), components[c]);
        EXPECT_EQ(VertexChannelFormat(c), c == 2 ? 2 : 0);
    }
    for (int outside : {-1, 6, 1000})
    {
        EXPECT_EQ(VertexChannelByteSize(outside), 0);
        EXPECT_EQ(VertexChannelComponentCount(outside), 0);
        EXPECT_EQ(VertexChannelFormat(outside), 0);
    }
}

TEST(VertexChannels, QuadsExpandIntoWholeTrianglePairsThatFit)
{
    const uint16_t quads[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    std::vector<uint16_t> out(20, 0xFFFF);
    // The second argument limits the output in bytes: a quad becomes six 16-bit indices, 12 bytes,
    // so 10 admits no quad and 24 admits two of the three.
    ExpandQuadsToTriangles(out.data(), 10, quads, 3);
    EXPECT_EQ(out[0], 0xFFFF);

    ExpandQuadsToTriangles(out.data(), 24, quads, 3);
    const std::vector<uint16_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 0xFFFF};
    EXPECT_EQ(std::vector<uint16_t>(out.begin(), out.begin() + 13), expected);

    ExpandQuadsToTriangles(out.data(), 40, quads, -1);
    EXPECT_EQ(out[12], 0xFFFF);
}

TEST(VertexChannels, StreamsBySourceAndCopy)
{
    // The second field decides here: {0, 1} counts as used although its first field is zero, and
    // {1, 0} does not.
    const VertexStreamSource streams[4] = {{0, 1}, {1, 0}, {2, 5}, {0, 0}};
    EXPECT_TRUE(IsVertexStreamSourceUsed(streams, 0));
    EXPECT_FALSE(IsVertexStreamSourceUsed(streams, 1)); // no data
    EXPECT_TRUE(IsVertexStreamSourceUsed(streams, 2));
    EXPECT_FALSE(IsVertexStreamSourceUsed(streams, 3));

    std::vector<uint8_t> block(64);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = uint8_t(i);
    std::vector<uint8_t> out(16, 0xEE);
    // Three elements of 4 bytes are taken from offset 8, so out receives the bytes 8 to 19 and
    // out[12] keeps its marker.
    CopyVertexStream(block.data(), 3, VertexStreamLayout{8, 4}, out.data());
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(out[i], 8 + i);
    EXPECT_EQ(out[12], 0xEE);
    CopyVertexStream(nullptr, 3, VertexStreamLayout{8, 4}, out.data()); // no data: nothing
}

} // namespace Orvex
