/*
 * Works out where each vertex channel lies in one shared block, allocates that block and moves
 * vertices from one layout to another. UpdateStreams turns a channel mask and two layouts into
 * stream and channel records, and the other methods read those records instead of computing
 * offsets again. Allocate takes its size from m_DataSize, so the records have to be updated before
 * it runs. Resize ties the steps together: it saves the old records, computes new ones, allocates,
 * then copies or converts the old vertices and frees their block.
 */
#include "engine/mesh/VertexData.h"

#include "engine/base/Log.h"
#include "engine/base/math/Vector3.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Orvex
{
const StreamsLayout kStreamsLayoutSingle = {{0x3F, 0, 0, 0}};
// 0x23 is bits 0, 1 and 5, and 0x1C is bits 2, 3 and 4: the masks share no bit and together make
// 0x3F. With the default channels the strides are 40 and 20 bytes.
const StreamsLayout kStreamsLayoutSkinned = {{0x23, 0x1C, 0, 0}};
// Entries are indexed by shader channel. All six together take 12 + 12 + 4 + 8 + 8 + 16 = 60 bytes
// a vertex; the colour counts as one four-byte unit, hence its dimension of 1.
const ChannelsLayout kChannelsLayoutDefault = {{{kChannelFormatFloat, 3},
                                                {kChannelFormatFloat, 3},
                                                {kChannelFormatColor, 1},
                                                {kChannelFormatFloat, 2},
                                                {kChannelFormatFloat, 2},
                                                {kChannelFormatFloat, 4}}};
// The same channels in 12 + 8 + 4 + 4 + 4 + 8 = 40 bytes a vertex.
const ChannelsLayout kChannelsLayoutHalf = {{{kChannelFormatFloat, 3},
                                             {kChannelFormatFloat16, 4},
                                             {kChannelFormatColor, 1},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatFloat16, 4}}};
// Smaller again: 12 + 4 + 4 + 4 + 4 + 4 = 32 bytes a vertex.
const ChannelsLayout kChannelsLayoutByte = {{{kChannelFormatFloat, 3},
                                             {kChannelFormatByte, 4},
                                             {kChannelFormatColor, 1},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatFloat16, 2},
                                             {kChannelFormatByte, 4}}};

int GetVertexFormatSize(int format)
{
    static const int kSizes[4] = {4, 2, 4, 1};
    // An unknown format has size 0, so a channel with one adds nothing to its stream's stride.
    return format >= 0 && format < 4 ? kSizes[format] : 0;
}

VertexData::~VertexData()
{
    FreeData();
}

void VertexData::UpdateStreams(uint32_t channelMask, uint32_t vertexCount, const StreamsLayout& streams,
                               const ChannelsLayout& channels)
{
    m_CurrentChannels = 0;
    m_VertexCount = vertexCount;
    m_VertexSize = 0;
    uint32_t running = 0;
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        StreamInfo& stream = m_Streams[s];
        stream = StreamInfo{};
        // A requested channel that no stream mask names is dropped here, so m_CurrentChannels can
        // end up smaller than channelMask.
        const uint32_t mask = channelMask & streams.channelMasks[s];
        stream.channelMask = mask;
        // An unused stream keeps its cleared record and takes no room in the block.
        if (mask == 0)
            continue;
        m_CurrentChannels |= mask;
        uint32_t stride = 0;
        for (int c = 0; c < kShaderChannelCount; ++c)
        {
            if ((mask & (1u << c)) == 0)
                continue;
            const auto& entry = channels.channels[c];
            // The channel's offset counts from the start of a vertex within its stream; the
            // stream's own offset is kept apart and added on access.
            m_Channels[c] =
                ChannelInfo{static_cast<uint8_t>(s), static_cast<uint8_t>(stride), entry.format, entry.dimension};
            stride += GetVertexFormatSize(entry.format) * entry.dimension;
        }
        stream.stride = static_cast<uint8_t>(stride);
        // Each stream starts on a 16-byte boundary. Three vertices with strides 40 and 20: the
        // first stream ends at 120, the second starts at 128, and the data size becomes 188.
        running = (running + 15) & ~15u;
        stream.offset = running;
        m_VertexSize += stride;
        running += vertexCount * stride;
    }
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        // Channels left out must not keep records from an earlier layout: dimension 0 is what
        // marks a channel as absent elsewhere in this class.
        if ((m_CurrentChannels & (1u << c)) == 0)
            m_Channels[c] = ChannelInfo{};
    }
    m_DataSize = running;
}

void VertexData::Allocate()
{
    // Adds the 16 spare bytes, then rounds up to a multiple of 32, the alignment asked for: 188
    // bytes of data give a block of 224.
    const size_t size = ((m_DataSize + 16 + 31) / 32) * 32;
    m_Data = static_cast<uint8_t*>(std::aligned_alloc(32, size));
}

void VertexData::Resize(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                        const ChannelsLayout& channels)
{
    // The old records are copied out because UpdateStreams overwrites them, and the old block
    // can't be read without them.
    ChannelInfo oldChannels[kShaderChannelCount];
    StreamInfo oldStreams[kMaxVertexStreams];
    std::memcpy(oldChannels, m_Channels, sizeof oldChannels);
    std::memcpy(oldStreams, m_Streams, sizeof oldStreams);
    const uint32_t oldMask = m_CurrentChannels;
    const uint32_t oldCount = m_VertexCount;
    const uint32_t oldSize = m_DataSize;
    uint8_t* oldData = m_Data;

    UpdateStreams(channelMask, vertexCount, streams, channels);
    // Stream offsets are compared too. With two streams a new vertex count usually moves the
    // second one, so equal formats alone don't allow the plain copy and the channels are then
    // moved one by one.
    const bool sameLayout = std::memcmp(oldChannels, m_Channels, sizeof oldChannels) == 0 &&
                            std::memcmp(oldStreams, m_Streams, sizeof oldStreams) == 0;
    Allocate();
    if (oldData == nullptr)
        return;
    // The smaller size bounds the copy, whether the mesh grows or shrinks.
    if (sameLayout)
        std::memcpy(m_Data, oldData, std::min(oldSize, m_DataSize));
    else
        ConvertVertexChannels(std::min(vertexCount, oldCount), m_CurrentChannels & oldMask, oldStreams, oldChannels,
                              oldData, m_Streams, m_Channels, m_Data);
    std::free(oldData);
}

void VertexData::FreeData()
{
    std::free(m_Data);
    // Cleared so that a second call or the destructor frees nothing. The records and counts stay
    // as they were.
    m_Data = nullptr;
}

void VertexData::Swap(VertexData& other)
{
    // The blocks change owner without being copied. Records and block have to travel together, so
    // a new member needs a line here as well.
    std::swap(m_Channels, other.m_Channels);
    std::swap(m_Streams, other.m_Streams);
    std::swap(m_VertexSize, other.m_VertexSize);
    std::swap(m_Data, other.m_Data);
    std::swap(m_CurrentChannels, other.m_CurrentChannels);
    std::swap(m_VertexCount, other.m_VertexCount);
    std::swap(m_DataSize, other.m_DataSize);
}

bool VertexData::ConformsToStreamsLayout(const StreamsLayout& layout) const
{
    for (int s = 0; s < kMaxVertexStreams; ++s)
    {
        // A stream may hold fewer channels than the layout allows, but none that the layout puts
        // elsewhere. Data without channels conforms to every layout.
        if ((m_Streams[s].channelMask & ~layout.channelMasks[s]) != 0)
            return false;
    }
    return true;
}

bool VertexData::ConformsToChannelsLayout(const ChannelsLayout& layout) const
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        const ChannelInfo& channel = m_Channels[c];
        // Absent channels are passed over; present ones must match in both format and dimension.
        if (channel.dimension != 0 &&
            (channel.format != layout.channels[c].format || channel.dimension != layout.channels[c].dimension))
            return false;
    }
    return true;
}

StreamsLayout VertexData::ExtractStreamsLayout() const
{
    StreamsLayout layout{};
    for (int s = 0; s < kMaxVertexStreams; ++s)
        layout.channelMasks[s] = m_Streams[s].channelMask;
    return layout;
}

ChannelsLayout VertexData::ExtractChannelsLayout() const
{
    ChannelsLayout layout{};
    // An absent channel comes out with dimension 0, so a layout taken from here gives no room to a
    // channel added later.
    for (int c = 0; c < kShaderChannelCount; ++c)
        layout.channels[c] = {m_Channels[c].format, m_Channels[c].dimension};
    return layout;
}

StrideIterator VertexData::GetChannelIterator(int channel) const
{
    const ChannelInfo& info = m_Channels[channel];
    if (info.dimension == 0 || m_Data == nullptr)
        return {};
    const StreamInfo& stream = m_Streams[info.stream];
    // The iterator points into the block and owns nothing, so it must not be used after the block
    // is freed or replaced.
    return {m_Data + stream.offset + info.offset, stream.stride};
}

namespace
{
float HalfToFloat(uint16_t half)
{
    const uint32_t sign = (half & 0x8000u) << 16;
    // Half exponents are biased by 15 and float exponents by 127, hence the 112 added below.
    // 0x3E00 has exponent 15 and mantissa 0x200, which gives 0x3FC00000, or 1.5. Exponent 31 stays
    // infinity or NaN.
    const uint32_t exponent = (half >> 10) & 0x1F;
    const uint32_t mantissa = half & 0x3FF;
    uint32_t bits;
    if (exponent == 31)
        bits = sign | 0x7F800000u | (mantissa << 13);
    else if (exponent != 0)
        bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
    else if (mantissa == 0)
        bits = sign;
    else
    {
        // Subnormal halves have no implied leading one; their value is the mantissa times 2^-24,
        // which a float holds exactly as a normal number.
        const float value = std::ldexp(static_cast<float>(mantissa), -24);
        std::memcpy(&bits, &value, sizeof bits);
        bits |= sign;
    }
    float result;
    std::memcpy(&result, &bits, sizeof result);
    return result;
}
} // namespace

void ConvertVertexChannels(uint32_t count, uint32_t channelMask, const StreamInfo* sourceStreams,
                           const ChannelInfo* sourceChannels, const uint8_t* source,
                           const StreamInfo* destinationStreams, const ChannelInfo* destinationChannels,
                           uint8_t* destination)
{
    for (int c = 0; c < kShaderChannelCount; ++c)
    {
        if ((channelMask & (1u << c)) == 0)
            continue;
        const ChannelInfo& from = sourceChannels[c];
        const ChannelInfo& to = destinationChannels[c];
        const StreamInfo& fromStream = sourceStreams[from.stream];
        const StreamInfo& toStream = destinationStreams[to.stream];
        const uint8_t* in = source + fromStream.offset + from.offset;
        uint8_t* out = destination + toStream.offset + to.offset;
        // Equal formats are copied as bytes; otherwise only half or byte to float is converted.
        // Any other pair is logged and that channel's destination bytes are left unset, while the
        // remaining channels still go through.
        const bool supported =
            from.format == to.format || (to.format == kChannelFormatFloat &&
                                         (from.format == kChannelFormatFloat16 || from.format == kChannelFormatByte));
        if (!supported)
        {
            ErrorString("Unsupported conversion of vertex formats");
            continue;
        }
        const int common = std::min(from.dimension, to.dimension);
        for (uint32_t v = 0; v < count; ++v, in += fromStream.stride, out += toStream.stride)
        {
            if (from.format == to.format)
            {
                std::memcpy(out, in, GetVertexFormatSize(from.format) * from.dimension);
                continue;
            }
            float* values = reinterpret_cast<float*>(out);
            // Components the source lacks become 0. Bytes map from 0..255 to -1..1: 0 gives -1,
            // 255 gives 1, and 127 gives about -0.004.
            for (int k = 0; k < to.dimension; ++k)
            {
                if (k >= common)
                    values[k] = 0.0f;
                else if (from.format == kChannelFormatFloat16)
                {
                    uint16_t half;
                    std::memcpy(&half, in + 2 * k, sizeof half);
                    values[k] = HalfToFloat(half);
                }
                else
                    values[k] = in[k] / 255.0f * 2.0f - 1.0f;
            }
        }
    }
}

void CalculateVertexNormals(StrideIterator positions, const uint32_t* indices, uint32_t vertexCount,
                            uint32_t triangleCount, StrideIterator normals)
{
    // The sums below start from zero, so the normals must not share memory with the positions.
    // Every index has to be below vertexCount.
    for (uint32_t v = 0; v < vertexCount; ++v)
        normals.At<Vector3f>(v) = Vector3f(0, 0, 0);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const uint32_t i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
        const Vector3f& p0 = positions.At<Vector3f>(i0);
        const Vector3f& p1 = positions.At<Vector3f>(i1);
        const Vector3f& p2 = positions.At<Vector3f>(i2);
        // The cross product is as long as twice the triangle's area, and leaving it unnormalised
        // is what weights the sum: a triangle of area 2 adds a vector of length 4, one of area 0.5
        // a vector of length 1.
        const Vector3f n = Cross(p1 - p0, p2 - p0);
        for (uint32_t index : {i0, i1, i2})
            normals.At<Vector3f>(index) = normals.At<Vector3f>(index) + n;
    }
    for (uint32_t v = 0; v < vertexCount; ++v)
    {
        Vector3f& n = normals.At<Vector3f>(v);
        const float squared = Dot(n, n);
        // A vertex used by no triangle, or only by ones without area, keeps a zero normal instead
        // of being divided by zero.
        if (squared > 0.0f)
            n = n * (1.0f / std::sqrt(squared));
    }
}

} // namespace Orvex
