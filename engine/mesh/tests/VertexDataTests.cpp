#include "engine/mesh/VertexData.h"

#include <gtest/gtest.h>

namespace Orvex
{
// Generated geometry and the batching lay vertices out by the device's
// channel sizes, so a mesh's default layout must give the same strides.
TEST(VertexDataTest, DefaultLayoutMatchesTheDeviceChannelSizes)
{
    for (uint32_t mask : {0x01u, 0x07u, 0x1Au, 0x2Du, 0x3Fu})
    {
        VertexData vertices;
        vertices.UpdateStreams(mask, 3, kStreamsLayoutSingle, kChannelsLayoutDefault);
        EXPECT_EQ(vertices.GetVertexSize(), uint32_t(GetVertexStride(mask))) << std::hex << mask;
        EXPECT_EQ(vertices.GetStream(0).stride, GetVertexStride(mask)) << std::hex << mask;
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            const ChannelInfo& channel = vertices.GetChannel(c);
            if ((mask & (1u << c)) == 0)
            {
                EXPECT_FALSE(channel.IsValid()) << c;
                continue;
            }
            EXPECT_EQ(GetVertexFormatSize(channel.format) * channel.dimension, GetVertexChannelSize(c)) << c;
            EXPECT_EQ(channel.format == kChannelFormatColor, c == kShaderChannelColor) << c;
        }
    }
}

} // namespace Orvex
