#pragma once

// The vertex store of a mesh: up to six channels interleaved in up to four
// streams inside one 32-byte aligned block (16 spare bytes at its end).
// A channel mask plus a streams layout and a channels layout fix every
// offset and stride; a layout change converts the vertices it keeps.

#include "engine/gfx/VertexData.h"

#include <cstdint>

namespace Orvex
{
enum VertexChannelMask : uint32_t
{
    kChannelMaskPosition = 1u << kShaderChannelVertex,
    kChannelMaskNormal = 1u << kShaderChannelNormal,
    kChannelMaskColor = 1u << kShaderChannelColor,
    kChannelMaskUV0 = 1u << kShaderChannelTexCoord0,
    kChannelMaskUV1 = 1u << kShaderChannelTexCoord1,
    kChannelMaskTangent = 1u << kShaderChannelTangent,
    kChannelMaskAll = 0x3F,
};

struct StreamsLayout
{
    uint32_t channelMasks[kMaxVertexStreams];
};

struct ChannelsLayout
{
    struct Entry
    {
        uint8_t format;
        uint8_t dimension;
    } channels[kShaderChannelCount];
};

extern const StreamsLayout kStreamsLayoutSingle;
extern const StreamsLayout kStreamsLayoutSkinned;
extern const ChannelsLayout kChannelsLayoutDefault;
extern const ChannelsLayout kChannelsLayoutHalf;
extern const ChannelsLayout kChannelsLayoutByte;

// Bytes per component of a VertexChannelFormat: {4, 2, 4, 1}.
int GetVertexFormatSize(int format);

struct StrideIterator
{
    uint8_t* pointer = nullptr;
    uint32_t stride = 0;

    template <class T>
    T& At(uint32_t index) const
    {
        return *reinterpret_cast<T*>(pointer + index * stride);
    }
};

class VertexData
{
public:
    VertexData() = default;
    ~VertexData();
    VertexData(const VertexData&) = delete;
    VertexData& operator=(const VertexData&) = delete;

    // Recomputes the layout only; the block is untouched.
    void UpdateStreams(uint32_t channelMask, uint32_t vertexCount, const StreamsLayout& streams,
                       const ChannelsLayout& channels);
    // New layout keeping the old vertices (converted where the formats differ); new bytes are not set.
    void Resize(uint32_t vertexCount, uint32_t channelMask, const StreamsLayout& streams,
                const ChannelsLayout& channels);
    void FreeData();
    void Swap(VertexData& other);
    bool ConformsToStreamsLayout(const StreamsLayout& layout) const;
    bool ConformsToChannelsLayout(const ChannelsLayout& layout) const;
    StreamsLayout ExtractStreamsLayout() const;
    ChannelsLayout ExtractChannelsLayout() const;
    // Null pointer for an absent channel.
    StrideIterator GetChannelIterator(int channel) const;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "VertexData"; }
    static constexpr bool kMayContainReferences = false;

    const ChannelInfo& GetChannel(int channel) const { return m_Channels[channel]; }
    const StreamInfo& GetStream(int stream) const { return m_Streams[stream]; }
    const ChannelInfo* GetChannels() const { return m_Channels; }
    const StreamInfo* GetStreams() const { return m_Streams; }
    uint32_t GetChannelMask() const { return m_CurrentChannels; }
    uint32_t GetVertexCount() const { return m_VertexCount; }
    uint32_t GetVertexSize() const { return m_VertexSize; }
    uint32_t GetDataSize() const { return m_DataSize; }
    uint8_t* GetData() const { return m_Data; }

private:
    void Allocate();

    ChannelInfo m_Channels[kShaderChannelCount] = {};
    StreamInfo m_Streams[kMaxVertexStreams] = {};
    uint32_t m_VertexSize = 0;
    uint8_t* m_Data = nullptr;
    uint32_t m_CurrentChannels = 0;
    uint32_t m_VertexCount = 0;
    uint32_t m_DataSize = 0;
};

// Copies or converts the masked channels of count vertices between two layouts.
void ConvertVertexChannels(uint32_t count, uint32_t channelMask, const StreamInfo* sourceStreams,
                           const ChannelInfo* sourceChannels, const uint8_t* source,
                           const StreamInfo* destinationStreams, const ChannelInfo* destinationChannels,
                           uint8_t* destination);
// Area-weighted vertex normals of a triangle list, normalised.
void CalculateVertexNormals(StrideIterator positions, const uint32_t* indices, uint32_t vertexCount,
                            uint32_t triangleCount, StrideIterator normals);

} // namespace Orvex
