#pragma once

#include <cstddef>
#include <cstdint>

namespace Orvex
{
// The six fixed vertex channels (position, normal, colour, uv0, uv1,
// tangent). A channel mask has bit i set for channel i; interleaved vertices
// hold the present channels in channel order.
inline constexpr int kVertexChannelCount = 6;

// Bytes per vertex, components and format code (0 float32, 2 four bytes);
// 0 for a channel outside 0-5 (the format is 0 for any channel but 2).
int VertexChannelByteSize(int channel);
int VertexChannelComponentCount(int channel);
int VertexChannelFormat(int channel);

// Each quad (a, b, c, d) becomes the triangles (a, b, c) and (a, c, d).
// Writes as many whole quads as fit in destinationBytes, at most quadCount.
void ExpandQuadsToTriangles(uint16_t* destination, size_t destinationBytes, const uint16_t* quadIndices, int quadCount);

// One of the four vertex streams of a buffered vertex buffer.
struct VertexStreamSource
{
    uint8_t source;   // index of the stream it takes its data from
    uint32_t hasData; // non-zero when the stream holds data
};

// True when one of the streams takes its data from `source` and has data.
bool IsVertexStreamSourceUsed(const VertexStreamSource (&streams)[4], int source);

// Where one stream lies in a mesh's vertex data block.
struct VertexStreamLayout
{
    uint32_t offset;
    uint8_t stride;
};

// Copies vertexCount * stride bytes of the stream to destination; nothing
// when there is no data block.
void CopyVertexStream(const uint8_t* dataBlock, uint32_t vertexCount, const VertexStreamLayout& stream,
                      void* destination);

} // namespace Orvex
