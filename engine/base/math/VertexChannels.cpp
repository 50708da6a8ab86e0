/*
 * Answers size queries on vertex channels from a fixed table and prepares index and vertex data in
 * memory owned by the caller. The functions keep no state between calls.
 */
#include "engine/base/math/VertexChannels.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Orvex
{
namespace
{

struct ChannelInfo
{
    int bytes;
    int components;
    int format;
};

// Indexed by channel number, so the rows must stay in channel order.
constexpr ChannelInfo kChannels[kVertexChannelCount] = {
    {12, 3, 0}, // position
    {12, 3, 0}, // normal
    {4, 1, 2},  // colour: four bytes
    {8, 2, 0},  // uv0
    {8, 2, 0},  // uv1
    {16, 4, 0}, // tangent
};

// Null for a number outside the table, which the size and component queries turn into 0.
const ChannelInfo* Channel(int channel)
{
    return channel >= 0 && channel < kVertexChannelCount ? &kChannels[channel] : nullptr;
}

} // namespace

int VertexChannelByteSize(int channel)
{
    const ChannelInfo* info = Channel(channel);
    return info ? info->bytes : 0;
}

int VertexChannelComponentCount(int channel)
{
    const ChannelInfo* info = Channel(channel);
    return info ? info->components : 0;
}

int VertexChannelFormat(int channel)
{
    return channel == 2 ? 2 : 0;
}

void ExpandQuadsToTriangles(uint16_t* destination, size_t destinationBytes, const uint16_t* quadIndices, int quadCount)
{
    // A quad fills six 16-bit indices, 12 bytes: 30 bytes with quadCount 5 give 2 quads. A
    // negative count is raised to 0 before the cast, which would otherwise make it huge.
    const size_t quads = std::min(destinationBytes / 12, static_cast<size_t>(std::max(quadCount, 0)));
    for (size_t q = 0; q < quads; ++q, quadIndices += 4, destination += 6)
    {
        destination[0] = quadIndices[0];
        destination[1] = quadIndices[1];
        destination[2] = quadIndices[2];
        destination[3] = quadIndices[0];
        destination[4] = quadIndices[2];
        destination[5] = quadIndices[3];
    }
}

bool IsVertexStreamSourceUsed(const VertexStreamSource (&streams)[4], int source)
{
    // Both conditions must hold for the same stream.
    return std::any_of(std::begin(streams), std::end(streams),
                       [source](const VertexStreamSource& s) { return s.source == source && s.hasData != 0; });
}

void CopyVertexStream(const uint8_t* dataBlock, uint32_t vertexCount, const VertexStreamLayout& stream,
                      void* destination)
{
    // Widening to size_t first keeps large products from wrapping at 32 bits where size_t is 64
    // bits wide.
    if (dataBlock)
        std::memcpy(destination, dataBlock + stream.offset, size_t(vertexCount) * stream.stride);
}

} // namespace Orvex
