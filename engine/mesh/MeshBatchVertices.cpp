// CPU vertex transform for dynamic batches and the device slots it fills.

#include "engine/gfx/BatchRenderer.h"
#include "engine/mesh/MeshBatching.h"
#include "engine/mesh/VertexData.h"

#include <algorithm>
#include <cstring>

#ifdef __SSE2__
#include <xmmintrin.h>
#endif

namespace Orvex
{
namespace
{

// The layout the device expects in a batch: one stream, channels in order,
// floats except the colour's four bytes.
void BatchLayout(uint32_t channelMask, StreamInfo& stream, ChannelInfo channels[kShaderChannelCount])
{
    // Components per channel, indexed by channel number, so the entries must stay in channel
    // order.
    static const uint8_t kDimensions[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
    uint32_t offset = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        // Every entry is written, even for channels outside the mask, because the caller passes
        // the array uninitialised.
        channels[c] = {};
        if ((channelMask & (1u << c)) == 0)
            continue;
        channels[c].stream = 0;
        channels[c].offset = static_cast<uint8_t>(offset);
        channels[c].format = c == kShaderChannelColor ? kChannelFormatColor : kChannelFormatFloat;
        channels[c].dimension = kDimensions[c];
        // Only selected channels advance the offset, so the batch vertex has no gaps: after a
        // 12-byte channel at 0, the next selected one starts at 12, whatever was left out between
        // them.
        offset += static_cast<uint32_t>(GetVertexChannelSize(c));
    }
    // The final offset is the vertex stride. It is narrowed to a byte, as the offsets are, so the
    // selected sizes must add up to less than 256.
    stream = {channelMask, 0, 0, static_cast<uint8_t>(offset), 0};
}

} // namespace

namespace
{
// How one channel of a batch vertex is made from the source vertex.
struct ChannelCopy
{
    uint32_t from = 0;   // bytes into the source vertex
    uint32_t to = 0;     // bytes into the batch vertex
    uint32_t copied = 0; // bytes taken from the source
    // In a finished plan this is at least `copied`, so the zeroed tail, size - copied, cannot
    // wrap.
    uint32_t size = 0;   // bytes of the batch channel
    uint32_t stream = 0; // source stream
    int turn = 0;        // 0: copied, 1: moved as a point, 2: turned as a direction
};

// Float and colour channels need no conversion: each batch vertex is made in
// one pass over its source. False when some channel needs a format change.
bool PlanDirectCopy(const BatchVertexSource& source, const ChannelInfo to[kShaderChannelCount], uint32_t channelMask,
                    ChannelCopy plan[kShaderChannelCount], int& planned)
{
    planned = 0;
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((channelMask & (1u << c)) == 0)
            continue;
        const ChannelInfo& from = source.channels[c];
        ChannelCopy& step = plan[planned++];
        step = {};
        step.to = to[c].offset;
        step.size = static_cast<uint32_t>(GetVertexChannelSize(c));
        // The step stays in the plan with copied at 0, which tells TransformDirect to fill the
        // channel with zeros.
        if (!from.IsValid())
            continue;
        // One mismatch gives up the whole plan, not just this channel. The steps written so far
        // are then ignored by the caller.
        if (from.format != to[c].format)
            return false;
        // Widths may differ for floats: two components into three copies 8 bytes of 12 and leaves
        // 4 to be zeroed, while four into three drops the last.
        if (from.format == kChannelFormatFloat)
            step.copied = 4u * std::min(from.dimension, to[c].dimension);
        else
            step.copied = static_cast<uint32_t>(GetVertexFormatSize(from.format)) * from.dimension;
        // A wider source would spill into the next channel of the batch vertex.
        if (step.copied > step.size)
            return false;
        step.from = from.offset;
        step.stream = from.stream;
        if (c == kShaderChannelVertex)
            step.turn = 1;
        else if (c == kShaderChannelNormal || c == kShaderChannelTangent)
            step.turn = 2;
    }
    return true;
}

// Runs over all vertices once per planned channel, so the kind of step is chosen per channel and
// not per vertex. The stream offsets must already point at the first vertex wanted.
void TransformDirect(const BatchVertexSource& source, const StreamInfo* fromStreams, const ChannelCopy* plan,
                     int planned, uint8_t* destination, uint32_t stride, const Matrix4x4f& matrix, uint32_t vertexCount)
{
    for (int p = 0; p < planned; ++p)
    {
        const ChannelCopy& step = plan[p];
        const StreamInfo& stream = fromStreams[step.stream];
        const uint8_t* in = source.data + stream.offset + step.from;
        uint8_t* out = destination + step.to;
        // The destination is not cleared beforehand, so a channel the source lacks has to be
        // zeroed here.
        if (step.copied == 0)
        {
            for (uint32_t v = 0; v < vertexCount; ++v, out += stride)
                std::memset(out, 0, step.size);
            continue;
        }
        if (step.turn == 0)
        {
            for (uint32_t v = 0; v < vertexCount; ++v, in += stream.stride, out += stride)
            {
                std::memcpy(out, in, step.copied);
                std::memset(out + step.copied, 0, step.size - step.copied);
            }
            continue;
        }
        for (uint32_t v = 0; v < vertexCount; ++v, in += stream.stride, out += stride)
        {
            // Components the source lacks stay zero. Only the first three go through the matrix; a
            // fourth, where the channel has one, is passed on as it was read.
            float values[4] = {0, 0, 0, 0};
            std::memcpy(values, in, step.copied);
            const Vector3f xyz(values[0], values[1], values[2]);
            const Vector3f moved = step.turn == 1 ? matrix.MultiplyPoint3(xyz) : matrix.MultiplyVector3(xyz);
            values[0] = moved.x;
            values[1] = moved.y;
            values[2] = moved.z;
            std::memcpy(out, values, step.size);
        }
    }
}

// Positions as three floats, the common case: moved straight from source to batch. The sums keep
// MultiplyPoint3's order in every lane, so the results are the same bits.
void TransformPositionsOnly(const uint8_t* in, uint32_t inStride, float* out, const Matrix4x4f& matrix,
                            uint32_t vertexCount)
{
    // The SSE path stores its last vertex outside the loop, so without this test an empty range
    // would still read and write one vertex.
    if (vertexCount == 0)
        return;
#ifdef __SSE2__
    // The matrix is stored by columns, four floats each; c3 is the translation and is added
    // unscaled.
    const __m128 c0 = _mm_loadu_ps(matrix.m_Data);
    const __m128 c1 = _mm_loadu_ps(matrix.m_Data + 4);
    const __m128 c2 = _mm_loadu_ps(matrix.m_Data + 8);
    const __m128 c3 = _mm_loadu_ps(matrix.m_Data + 12);
    const auto move = [&](const uint8_t* from)
    {
        // Exactly three floats are read, since a four-float load could run past the end of the
        // source at its last vertex.
        float p[3];
        std::memcpy(p, from, sizeof p);
        return _mm_add_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(c0, _mm_set1_ps(p[0])), _mm_mul_ps(c1, _mm_set1_ps(p[1]))),
                                     _mm_mul_ps(c2, _mm_set1_ps(p[2]))),
                          c3);
    };
    // Four floats a store; the fourth is overwritten by the next vertex, so the last is stored as three.
    for (uint32_t v = 0; v + 1 < vertexCount; ++v, in += inStride, out += 3)
        _mm_storeu_ps(out, move(in));
    // With three vertices the batch takes 36 bytes: the loop stores bytes 0-15 and 12-27, and this
    // vertex fills 24-35. A fourth float here would write past the end.
    const __m128 last = move(in);
    // x and y come from the low half; movehl then brings z down to the lowest lane for the single
    // store.
    _mm_storel_pi(reinterpret_cast<__m64*>(out), last);
    _mm_store_ss(out + 2, _mm_movehl_ps(last, last));
#else
    for (uint32_t v = 0; v < vertexCount; ++v, in += inStride, out += 3)
    {
        float p[3];
        std::memcpy(p, in, sizeof p);
        const Vector3f moved = matrix.MultiplyPoint3(Vector3f(p[0], p[1], p[2]));
        out[0] = moved.x;
        out[1] = moved.y;
        out[2] = moved.z;
    }
#endif
}

// Works in two steps: first every channel is brought into the batch layout, then positions,
// normals and tangents are transformed in place.
void TransformConverted(const BatchVertexSource& source, StreamInfo* fromStreams, const StreamInfo* toStreams,
                        const ChannelInfo* to, uint8_t* destination, uint32_t stride, const Matrix4x4f& matrix,
                        uint32_t vertexCount, uint32_t channelMask)
{
    // Channels missing from the source are skipped below and narrower ones leave their tail
    // unwritten, so both rely on this clearing.
    std::memset(destination, 0, size_t(vertexCount) * stride);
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
        // One channel bit per call, so the channels copied above are not converted again.
        ConvertVertexChannels(vertexCount, 1u << c, fromStreams, source.channels, source.data, toStreams, to,
                              destination);
    }

    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        uint8_t* vertex = destination + size_t(v) * stride;
        auto turn = [&](int channel, bool point)
        {
            // A channel outside the mask has no place in the batch vertex, and its cleared offset
            // would point at another channel's data.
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
}

} // namespace

// Writes vertexCount vertices in the layout of BatchLayout, starting at destination, and returns
// their number, or 0 when the input is refused. The caller provides room for vertexCount times the
// stride.
uint32_t TransformMeshVerticesIntoBatch(const BatchVertexSource& source, uint8_t* destination, const Matrix4x4f& matrix,
                                        uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask)
{
    channelMask &= kChannelMaskAll;
    // Testing firstVertex first keeps the subtraction from wrapping, and no sum can overflow: of
    // 100 vertices, starting at 90 leaves 10, so a request for 20 is refused.
    if (destination == nullptr || source.data == nullptr || firstVertex > source.vertexCount ||
        vertexCount > source.vertexCount - firstVertex)
        return 0;
    StreamInfo toStreams[kMaxVertexStreams] = {};
    ChannelInfo to[kShaderChannelCount];
    BatchLayout(channelMask, toStreams[0], to);
    const uint32_t stride = toStreams[0].stride;

    // The source is const, so its streams are copied and moved on to the first vertex; the
    // transforms then count from zero. Starting at vertex 10 with stride 32 adds 320 bytes.
    StreamInfo fromStreams[kMaxVertexStreams];
    std::copy(std::begin(source.streams), std::end(source.streams), fromStreams);
    for (StreamInfo& stream : fromStreams)
        stream.offset += firstVertex * stream.stride;

    const ChannelInfo& position = source.channels[kShaderChannelVertex];
    // The mask must be exactly the position, as this path writes vertices 12 bytes apart with no
    // room for other channels.
    if (channelMask == kChannelMaskPosition && position.format == kChannelFormatFloat && position.dimension == 3)
    {
        const StreamInfo& stream = fromStreams[position.stream];
        TransformPositionsOnly(source.data + stream.offset + position.offset, stream.stride,
                               reinterpret_cast<float*>(destination), matrix, vertexCount);
        return vertexCount;
    }
    ChannelCopy plan[kShaderChannelCount];
    int planned = 0;
    if (PlanDirectCopy(source, to, channelMask, plan, planned))
        TransformDirect(source, fromStreams, plan, planned, destination, stride, matrix, vertexCount);
    else
        TransformConverted(source, fromStreams, toStreams, to, destination, stride, matrix, vertexCount, channelMask);
    return vertexCount;
}

void InstallMeshBatching()
{
    // Batches kept from before are dropped, so drawing starts with nothing to reuse.
    ClearKeptMeshBatches();
    EditGeometryServices().transformVerticesIntoBatch = &TransformMeshVerticesIntoBatch;
    EditGeometryServices().batchMeshRenderers = &RenderMeshRendererBatch;
}

void RemoveMeshBatching()
{
    ClearKeptMeshBatches();
    // Only the two slots set by InstallMeshBatching go back to their null versions; the rest of
    // the table is left alone.
    EditGeometryServices().transformVerticesIntoBatch = NullGeometryServices().transformVerticesIntoBatch;
    EditGeometryServices().batchMeshRenderers = NullGeometryServices().batchMeshRenderers;
}

} // namespace Orvex
