#pragma once

// The serialized form of VertexData: the channel mask, vertex count, six
// channel records, four stream records and the raw block. Stored offsets
// and strides are not trusted: the layout is recomputed from the masks,
// formats and dimensions, and a block that does not match it is dropped.

#include "engine/base/Log.h"
#include "engine/mesh/VertexData.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace Orvex
{
struct SerializedChannelInfo
{
    uint8_t stream = 0, offset = 0, format = 0, dimension = 0;

    static const char* GetTypeString() { return "ChannelInfo"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(stream, "stream");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(format, "format");
        transfer.Transfer(dimension, "dimension");
    }
};

struct SerializedStreamInfo
{
    uint32_t channelMask = 0, offset = 0;
    uint8_t stride = 0, dividerOp = 0;
    uint16_t frequency = 0;

    static const char* GetTypeString() { return "StreamInfo"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(channelMask, "channelMask");
        transfer.Transfer(offset, "offset");
        transfer.Transfer(stride, "stride");
        transfer.Transfer(dividerOp, "dividerOp");
        transfer.Transfer(frequency, "frequency");
    }
};

template <class TransferFunction>
void VertexData::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_CurrentChannels, "m_CurrentChannels");
    transfer.Transfer(m_VertexCount, "m_VertexCount");
    std::vector<SerializedChannelInfo> channels(kShaderChannelCount);
    std::vector<SerializedStreamInfo> streams(kMaxVertexStreams);
    if constexpr (TransferFunction::kIsWriting)
    {
        for (int c = 0; c < kShaderChannelCount; ++c)
            channels[c] = {m_Channels[c].stream, m_Channels[c].offset, m_Channels[c].format, m_Channels[c].dimension};
        for (int s = 0; s < kMaxVertexStreams; ++s)
            streams[s] = {m_Streams[s].channelMask, m_Streams[s].offset, m_Streams[s].stride, m_Streams[s].dividerOp,
                          m_Streams[s].frequency};
    }
    transfer.Transfer(channels, "m_Channels");
    transfer.Transfer(streams, "m_Streams");
    uint32_t size = m_Data != nullptr ? m_DataSize : 0;
    transfer.TransferTypelessData(size, "m_DataSize");
    if constexpr (TransferFunction::kIsReading)
    {
        StreamsLayout streamsLayout{};
        ChannelsLayout channelsLayout{};
        uint32_t anyStream = 0;
        if (streams.size() == kMaxVertexStreams)
        {
            for (int s = 0; s < kMaxVertexStreams; ++s)
            {
                streamsLayout.channelMasks[s] = streams[s].channelMask;
                anyStream |= streams[s].channelMask;
            }
        }
        // A vertex attribute has at most four components.
        const bool channelsValid = channels.size() == kShaderChannelCount &&
                                   std::all_of(channels.begin(), channels.end(), [](const SerializedChannelInfo& c)
                                               { return c.format < 4 && c.dimension <= 4; });
        if (channelsValid)
        {
            for (int c = 0; c < kShaderChannelCount; ++c)
                channelsLayout.channels[c] = {channels[c].format, channels[c].dimension};
        }
        if (anyStream != 0 && channelsValid)
            UpdateStreams(anyStream, m_VertexCount, streamsLayout, channelsLayout);
        else
            UpdateStreams(m_CurrentChannels, m_VertexCount, kStreamsLayoutSingle, kChannelsLayoutDefault);
        FreeData();
        // Strides are stored in a byte and the block size in 32 bits: a layout
        // past either would address other memory than it describes. Vertices
        // without channels cannot be counted either.
        uint32_t strides = 0;
        for (int s = 0; s < kMaxVertexStreams; ++s)
            strides += m_Streams[s].stride;
        const bool layoutFits = strides == m_VertexSize && (m_VertexSize != 0 || m_VertexCount == 0) &&
                                std::uint64_t(m_VertexCount) * m_VertexSize + 16u * kMaxVertexStreams <= 0x7FFFFFFFu;
        if (!layoutFits || size != m_DataSize || size > transfer.GetCursor().GetRemaining())
        {
            // A block that does not hold the vertices its layout describes would be read past its end.
            ErrorString("Vertex data does not match its layout");
            transfer.TransferTypelessDataBytes(
                static_cast<uint32_t>(std::min<size_t>(size, transfer.GetCursor().GetRemaining())), nullptr);
            UpdateStreams(0, 0, kStreamsLayoutSingle, kChannelsLayoutDefault);
        }
        else
        {
            Allocate();
            transfer.TransferTypelessDataBytes(size, m_Data);
        }
    }
    else
    {
        transfer.TransferTypelessDataBytes(size, m_Data);
    }
}

} // namespace Orvex
