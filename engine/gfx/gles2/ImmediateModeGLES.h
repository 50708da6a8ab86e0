#pragma once

// Immediate-mode vertices of the OpenGL ES devices: collected in client
// memory and drawn with one call at the end, flushed at a primitive boundary
// once a batch passes 2,043 vertices so that quads never need more than the
// shared 6,144 quad indices. The 2.0 device streams them through the shared
// dynamic buffer's client block; the 3.0 device uploads larger batches into a
// pooled buffer (GfxDeviceGLES30).

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Orvex
{
struct ImmediateVertexGLES
{
    float position[3];
    float normal[3];
    uint32_t color; // red in the lowest byte
    float texCoords[32][3];
};
static_assert(sizeof(ImmediateVertexGLES) == 412);

class ImmediateModeGLES
{
public:
    static constexpr int kQuadIndexCount = 12288;
    static constexpr int kFlushAbove = 2043;

    ImmediateModeGLES();
    ~ImmediateModeGLES();

    void Begin(int mode);
    // True when the caller must flush (End, then Begin with the same mode)
    // before this vertex is appended.
    bool NeedsFlush() const;
    void AddVertex(float x, float y, float z);
    void SetNormal(float x, float y, float z);
    void SetColor(float r, float g, float b, float a);
    void SetTexCoord(int unit, float x, float y, float z);
    // Draws what was collected through the 2.0 dynamic buffer; nothing without vertices.
    void Draw();
    // Draws `count` vertices of the current mode whose attributes are bound (quads with the quad
    // index buffer bound), and counts the draw.
    void DrawBoundVertices(int count) const;
    const ImmediateVertexGLES* GetVertices() const { return m_Vertices.data(); }
    // The quad index table: for the quad at vertex v, v+1, v+2, v, v+2, v+3, v.
    const uint16_t* GetQuadIndices() const { return m_QuadIndices; }
    void Clear() { m_Vertices.clear(); }
    // The context lost its objects.
    void ForgetBuffers() { m_QuadIndexBuffer = 0; }

    int GetMode() const { return m_Mode; }
    size_t GetVertexCount() const { return m_Vertices.size(); }
    const ImmediateVertexGLES& GetCurrent() const { return m_Current; }

private:
    std::vector<ImmediateVertexGLES> m_Vertices;
    ImmediateVertexGLES m_Current = {};
    int m_Mode = 0;
    uint16_t m_QuadIndices[kQuadIndexCount];
    GLuint m_QuadIndexBuffer = 0;
};

} // namespace Orvex
