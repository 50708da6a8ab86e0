#pragma once

#include "engine/gfx/VBO.h"
#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "engine/gfx/gles3/GLES3VBO.h"

#include <GLES3/gl3.h>

#include <cstring>
#include <vector>

namespace Orvex
{
// The first `bytes` of a 3.0 buffer's current GL buffer for the stream, read
// back from the GPU (its mapped streams are write-only).
inline std::vector<uint8_t> ReadGLES3Stream(const GLES3VBO& vbo, int stream, size_t bytes)
{
    std::vector<uint8_t> out(bytes, 0xEE);
    const DataBufferGLES30* buffer = vbo.GetStreamBuffer(stream);
    if (buffer == nullptr)
        return out;
    glBindBuffer(GL_COPY_READ_BUFFER, buffer->GetName());
    if (const void* data = glMapBufferRange(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT))
    {
        std::memcpy(out.data(), data, bytes);
        glUnmapBuffer(GL_COPY_READ_BUFFER);
    }
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return out;
}

// What a stream of any device's buffer holds: the GPU's copy on 3.0, the
// mapped CPU copy otherwise.
inline std::vector<uint8_t> ReadVertexStream(VBO& vbo, int stream, size_t bytes)
{
    if (const auto* gles3 = dynamic_cast<const GLES3VBO*>(&vbo))
        return ReadGLES3Stream(*gles3, stream, bytes);
    std::vector<uint8_t> out(bytes, 0xEE);
    VertexStreamData mapped = {};
    if (vbo.MapVertexStream(mapped, stream))
    {
        std::memcpy(out.data(), mapped.buffer, bytes);
        vbo.UnmapVertexStream(stream);
    }
    return out;
}

} // namespace Orvex
