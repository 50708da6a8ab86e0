#pragma once

// The records in which a mesh hands its vertex and index data to a vertex
// buffer, and the fixed facts about vertex channels they rely on. Plain data:
// the caller owns every pointer in them.

#include "engine/shaders/BuiltinParamNames.h"

#include <cstddef>
#include <cstdint>

namespace Orvex
{
enum ShaderChannel
{
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
};

enum VertexChannelFormat
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatColor = 2, // four unsigned bytes, always 4 components
    kChannelFormatByte = 3,
};

enum
{
    kMaxVertexStreams = 4,
};

enum VertexStreamMode
{
    kStreamModeNoAccess = 0, // the CPU copy may go after upload
    kStreamModeWritePersist = 1,
    kStreamModeDynamic = 2,
};

struct ChannelInfo
{
    uint8_t stream;
    uint8_t offset;    // bytes into a vertex of its stream
    uint8_t format;    // VertexChannelFormat
    uint8_t dimension; // 0: the channel is absent

    bool IsValid() const { return dimension != 0; }
};

struct StreamInfo
{
    uint32_t channelMask; // 0: the stream is unused
    uint32_t offset;      // bytes from the start of the data block
    uint16_t frequency;
    uint8_t stride;
    uint8_t dividerOp;
};

struct VertexBufferData
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    const uint8_t* buffer;
    uint32_t bufferSize;
    uint32_t vertexCount;
};

struct IndexBufferData
{
    const uint16_t* indices; // null for none
    uint32_t count;
    uint32_t topologyMask; // one bit per topology of the submeshes
};

struct VertexStreamData
{
    uint8_t* buffer;
    uint32_t channelMask;
    uint32_t stride;
    uint32_t vertexCount;
};

// Bytes one vertex of a channel takes in generated geometry: position and
// normal 12, colour 4, texture coordinates 8, tangent 16.
int GetVertexChannelSize(int channel);
// Sum of the channel sizes of a channel mask.
int GetVertexStride(uint32_t channelMask);

// Each quad a b c d becomes the triangles a b c, a c d. Writes at most
// destinationBytes / 12 quads; returns the indices written.
int ConvertQuadIndicesToTriangles(const uint16_t* quads, int quadIndexCount, uint16_t* destination,
                                  size_t destinationBytes);

} // namespace Orvex
