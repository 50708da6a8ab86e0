// CPU vertex transform for dynamic batches and the device slots it fills.

#include "engine/gfx/BatchRenderer.h"
#include "engine/mesh/MeshBatching.h"
#include "engine/mesh/VertexData.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{

// The layout the device expects in a batch: one stream, channels in order,
// floats except the colour's four bytes.
void BatchLayout(uint32_t channelMask, StreamInfo& stream, ChannelInfo channels[kShaderChannelCount])
{
    static const uint8_t kDimensions[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
    uint32_t offset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        channels[c] = {};
        if ((channelMask & (1u << c)) == 0)
            continue;
        channels[c].stream = 0;
        channels[c].offset = static_cast<uint8_t>(offset);
        channels[c].format = c == kShaderChannelColor ? kChannelFormatColor : kChannelFormatFloat;
        channels[c].dimension = kDimensions[c];
        offset += static_cast<uint32_t>(GetVertexChannelSize(c));
    }
    stream = {channelMask, 0, 0, static_cast<uint8_t>(offset), 0};
}

} // namespace

uint32_t TransformMeshVerticesIntoBatch(const BatchVertexSource& source, uint8_t* destination, const Matrix4x4f& matrix,
                                        uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask)
{
    channelMask &= kChannelMaskAll;
    if (destination == nullptr || source.data == nullptr || firstVertex > source.vertexCount ||
        vertexCount > source.vertexCount - firstVertex)
        return 0;
    StreamInfo toStreams[kMaxVertexStreams] = {};
    ChannelInfo to[kShaderChannelCount];
    BatchLayout(channelMask, toStreams[0], to);
    const uint32_t stride = toStreams[0].stride;
    std::memset(destination, 0, size_t(vertexCount) * stride);

    StreamInfo fromStreams[kMaxVertexStreams];
    std::copy(std::begin(source.streams), std::end(source.streams), fromStreams);
    for (StreamInfo& stream : fromStreams)
        stream.offset += firstVertex * stream.stride;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& from = source.channels[c];
        if ((channelMask & (1u << c)) == 0 || !from.IsValid())
            continue;
        if (from.format == to[c].format && from.dimension != to[c].dimension && from.format == kChannelFormatFloat)
        {
            // Same format, other width: copy the common components.
            const uint8_t* in = source.data + fromStreams[from.stream].offset + from.offset;
            uint8_t* out = destination + to[c].offset;
            const size_t bytes = 4u * std::min(from.dimension, to[c].dimension);
            for (uint32_t v = 0; v < vertexCount; ++v)
                std::memcpy(out + size_t(v) * stride, in + size_t(v) * fromStreams[from.stream].stride, bytes);
            continue;
        }
        ConvertVertexChannels(vertexCount, 1u << c, fromStreams, source.channels, source.data, toStreams, to,
                              destination);
    }

    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        uint8_t* vertex = destination + size_t(v) * stride;
        auto turn = [&](int channel, bool point)
        {
            if ((channelMask & (1u << channel)) == 0)
                return;
            float* xyz = reinterpret_cast<float*>(vertex + to[channel].offset);
            const Vector3f in(xyz[0], xyz[1], xyz[2]);
            const Vector3f out = point ? matrix.MultiplyPoint3(in) : matrix.MultiplyVector3(in);
            xyz[0] = out.x;
            xyz[1] = out.y;
            xyz[2] = out.z;
        };
        turn(kShaderChannelVertex, true);
        turn(kShaderChannelNormal, false);
        turn(kShaderChannelTangent, false);
    }
    return vertexCount;
}

void InstallMeshBatching()
{
    EditGeometryServices().transformVerticesIntoBatch = &TransformMeshVerticesIntoBatch;
    EditGeometryServices().batchMeshRenderers = &RenderMeshRendererBatch;
}

void RemoveMeshBatching()
{
    EditGeometryServices().transformVerticesIntoBatch = NullGeometryServices().transformVerticesIntoBatch;
    EditGeometryServices().batchMeshRenderers = NullGeometryServices().batchMeshRenderers;
}

} // namespace Orvex
