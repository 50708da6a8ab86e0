/*
 * Gives the byte sizes of generated vertex layouts and expands quad index lists into triangle
 * lists. It keeps no state, and a stride is the sum of the per-channel sizes.
 */
#include "engine/gfx/VertexData.h"

namespace Orvex
{
int GetVertexChannelSize(int channel)
{
    static const int kSizes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
    return channel >= 0 && channel < kShaderChannelCount ? kSizes[channel] : 0;
}

int GetVertexStride(uint32_t channelMask)
{
    int stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (channelMask & (1u << channel))
            stride += GetVertexChannelSize(channel);
    return stride;
}

int ConvertQuadIndicesToTriangles(const uint16_t* quads, int quadIndexCount, uint16_t* destination,
                                  size_t destinationBytes)
{
    // The tighter limit wins and a trailing partial quad is dropped: 12 indices are 3 quads, but a
    // 30-byte destination holds 2, so 12 indices are written.
    const int quadCount = static_cast<int>(
        quadIndexCount / 4 < static_cast<int>(destinationBytes / 12) ? quadIndexCount / 4 : destinationBytes / 12);
    for (int quad = 0; quad < quadCount; ++quad)
    {
        const uint16_t* in = quads + quad * 4;
        uint16_t* out = destination + quad * 6;
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = in[0];
        out[4] = in[2];
        out[5] = in[3];
    }
    return quadCount * 6;
}

} // namespace Orvex
