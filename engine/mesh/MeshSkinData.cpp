/*
 * Checks that blend shape channels, shapes and vertices refer only to entries that exist, stopping
 * at the first mismatch.
 */
#include "engine/mesh/MeshSkinData.h"

namespace Orvex
{
bool BlendShapeData::IsConsistent(uint32_t vertexCount) const
{
    if (fullWeights.size() != shapes.size())
        return false;
    for (const MeshBlendShapeChannel& channel : channels)
    {
        // Summed in 64 bits, since 2147483647 + 1 would overflow an int and could slip past the
        // range check.
        if (channel.frameIndex < 0 || channel.frameCount < 0 ||
            int64_t(channel.frameIndex) + channel.frameCount > int64_t(shapes.size()))
            return false;
    }
    for (const MeshBlendShape& shape : shapes)
    {
        if (uint64_t(shape.firstVertex) + shape.vertexCount > vertices.size())
            return false;
    }
    for (const BlendShapeVertex& vertex : vertices)
    {
        if (vertex.index >= vertexCount)
            return false;
    }
    return true;
}

} // namespace Orvex
