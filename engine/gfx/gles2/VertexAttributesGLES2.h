#pragma once

// Binding vertex channels to the GLSL attributes of the OpenGL ES device and
// the indexed draw shared by its static and dynamic vertex buffers. Keeps
// the set of enabled attribute arrays so that only changes reach OpenGL.

#include "engine/gfx/VertexData.h"

#include <GLES2/gl2.h>

namespace Orvex
{
class BufferedVBO;
class ChannelAssigns;

// Attribute arrays enabled now, one bit per assignment target.
uint32_t GetEnabledVertexAttributeTargets();
// Attribute arrays that code binding its own attributes left enabled.
void SetEnabledVertexAttributeTargets(uint32_t targets);

void SetupVertexAttributes(const ChannelAssigns& channels, const void* const pointers[kShaderChannelCount],
                           const uint32_t strides[kShaderChannelCount], const int dimensions[kShaderChannelCount],
                           const GLenum types[kShaderChannelCount], uint32_t missingChannels);

// Draws `indexCount` 16-bit indices (a pointer, or a byte offset when an
// index buffer is given) of the buffer's channels; counts the draw.
void DrawIndexedGLES2(const BufferedVBO& buffer, const StreamInfo streams[kMaxVertexStreams],
                      const ChannelInfo drawChannels[kShaderChannelCount], GLuint vertexBuffer, GLuint indexBuffer,
                      const ChannelAssigns& channels, const void* indices, uint32_t indexCount, int topology,
                      uint32_t vertexCount);

// Disables every attribute array the driver has.
void DisableAllVertexAttributes();

GLenum GetGLPrimitiveMode(int topology);

} // namespace Orvex
