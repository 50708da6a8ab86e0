/*
 * Maps chunk kinds to primitive topologies and draws caller-owned geometry by copying it through a
 * dynamic chunk: get, fill, release, then draw.
 */
#include "engine/gfx/DynamicVBO.h"

#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/VertexData.h"

#include <cstring>

namespace Orvex
{
int DynamicVBO::TopologyOfKind(int kind)
{
    switch (kind)
    {
    case kDynamicChunkTriangleStrip:
    case kDynamicChunkIndexedStrip:
        return kPrimitiveTriangleStrip;
    case kDynamicChunkLines:
        return kPrimitiveLines;
    case kDynamicChunkPoints:
        return kPrimitivePoints;
    default:
        return kPrimitiveTriangles;
    }
}

void DynamicVBO::DrawClientChunk(const ChannelAssigns& channels, uint32_t channelMask, int kind, const void* vertices,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount)
{
    void* toVertices = nullptr;
    void* toIndices = nullptr;
    // If no chunk can be had, the draw is dropped silently.
    if (!GetChunk(channelMask, vertexCount, indexCount, kind, &toVertices, &toIndices))
        return;
    if (vertexCount > 0)
        std::memcpy(toVertices, vertices, size_t(vertexCount) * GetVertexStride(channelMask));
    // The index pointer stays null when the chunk supplies no index storage; the release below
    // then reports 0 indices. Each index takes 2 bytes.
    if (toIndices != nullptr && indexCount > 0)
        std::memcpy(toIndices, indices, size_t(indexCount) * 2);
    ReleaseChunk(vertexCount, toIndices != nullptr ? indexCount : 0);
    DrawChunk(channels);
}

} // namespace Orvex
