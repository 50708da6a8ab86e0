/*
 * Collects immediate-mode vertices in client memory and draws them as one batch. The setters
 * change a current vertex, and AddVertex appends a copy of it, so attributes must be set before
 * the position they belong to. Draw copies the batch into the shared dynamic buffer, points the
 * vertex attributes at it and leaves the draw call and its statistics to DrawBoundVertices.
 */
#include "engine/gfx/gles2/ImmediateModeGLES.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/DynamicGLES2VBO.h"
#include "engine/gfx/gles2/VertexAttributesGLES2.h"

#include <cstring>

#include <cstddef>

namespace Orvex
{
namespace
{

// Clamps to 0..1 and truncates instead of rounding: 0.5 gives 127.5 and so 127.
uint8_t ColorByte(float value)
{
    if (value < 0.0f)
        return 0;
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(value * 255.0f);
}

} // namespace

ImmediateModeGLES::ImmediateModeGLES()
{
    // The table covers 12288 / 6 = 2048 quads, whose highest vertex is 8191, well inside 16 bits.
    // Quad 1 starts at vertex 4 and yields 5, 6, 4, 6, 7, 4.
    for (int quad = 0; quad < kQuadIndexCount / 6; ++quad)
    {
        const uint16_t v = static_cast<uint16_t>(quad * 4);
        uint16_t* out = m_QuadIndices + quad * 6;
        out[0] = v + 1;
        out[1] = v + 2;
        out[2] = v;
        out[3] = v + 2;
        out[4] = v + 3;
        out[5] = v;
    }
    // The eight spare places let a batch run on from the threshold to its next primitive boundary
    // without reallocating.
    m_Vertices.reserve(kFlushAbove + 8);
}

ImmediateModeGLES::~ImmediateModeGLES()
{
    // The device may already be gone at shutdown, and then there is nothing to make the GL call
    // on.
    if (m_QuadIndexBuffer != 0 && IsGfxDevice())
        gl().DeleteBuffers(1, &m_QuadIndexBuffer);
}

void ImmediateModeGLES::Begin(int mode)
{
    m_Mode = mode;
    m_Vertices.clear();
}

bool ImmediateModeGLES::NeedsFlush() const
{
    const size_t count = m_Vertices.size();
    if (count <= kFlushAbove)
        return false;
    // Quads flush at 2044 vertices (511 quads), triangles at 2046 (682 triangles), so no primitive
    // is split between two batches.
    return m_Mode == kPrimitiveTriangles ? count % 3 == 0 : count % 4 == 0;
}

void ImmediateModeGLES::AddVertex(float x, float y, float z)
{
    m_Current.position[0] = x;
    m_Current.position[1] = y;
    m_Current.position[2] = z;
    m_Vertices.push_back(m_Current);
}

void ImmediateModeGLES::SetNormal(float x, float y, float z)
{
    m_Current.normal[0] = x;
    m_Current.normal[1] = y;
    m_Current.normal[2] = z;
}

void ImmediateModeGLES::SetColor(float r, float g, float b, float a)
{
    m_Current.color = uint32_t(ColorByte(r)) | uint32_t(ColorByte(g)) << 8 | uint32_t(ColorByte(b)) << 16 |
                      uint32_t(ColorByte(a)) << 24;
}

void ImmediateModeGLES::SetTexCoord(int unit, float x, float y, float z)
{
    m_Current.texCoords[unit][0] = x;
    m_Current.texCoords[unit][1] = y;
    m_Current.texCoords[unit][2] = z;
}

void ImmediateModeGLES::Draw()
{
    if (m_Vertices.empty())
        return;
    DisableAllVertexAttributes();
    const GLsizei count = static_cast<GLsizei>(m_Vertices.size());
    if (m_Mode == kPrimitiveQuads && m_QuadIndexBuffer == 0)
    {
        gl().GenBuffers(1, &m_QuadIndexBuffer);
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer);
        // Only the first 6144 entries are uploaded, enough for 1024 quads or 4096 vertices.
        gl().BufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(uint16_t) * 6144, m_QuadIndices, GL_STATIC_DRAW);
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // Into the shared dynamic buffer's client block: the 2.0 dynamic buffer has no GL ring.
    GfxDevice& device = *GetRealGfxDevice();
    const size_t bytes = m_Vertices.size() * sizeof(ImmediateVertexGLES);
    uint8_t* base = static_cast<DynamicGLES2VBO&>(device.GetDynamicVBO()).ReserveClientVertices(bytes);
    std::memcpy(base, m_Vertices.data(), bytes);
    // With no array buffer bound, GL reads the attribute pointers below as client memory
    // addresses, so this must come before them.
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_Mode == kPrimitiveQuads ? m_QuadIndexBuffer : 0);
    constexpr GLsizei kStride = sizeof(ImmediateVertexGLES);
    gl().EnableVertexAttribArray(0);
    gl().VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, base + offsetof(ImmediateVertexGLES, position));
    gl().EnableVertexAttribArray(2);
    gl().VertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, kStride, base + offsetof(ImmediateVertexGLES, normal));
    gl().EnableVertexAttribArray(1);
    gl().VertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride, base + offsetof(ImmediateVertexGLES, color));
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Texture coordinates start at attribute 3, and the limit of 32 is the size of the texCoords
    // array. Each unit lies 12 bytes, three floats, after the one before.
    for (int unit = 0; unit < caps.maxTexUnits && unit < 32 && 3 + unit < caps.maxVertexAttribs; ++unit)
    {
        const GLuint attribute = static_cast<GLuint>(3 + unit);
        gl().EnableVertexAttribArray(attribute);
        gl().VertexAttribPointer(attribute, 3, GL_FLOAT, GL_FALSE, kStride,
                                 base + offsetof(ImmediateVertexGLES, texCoords) + 12 * unit);
    }
    device.SetNextDrawTopology(m_Mode);
    device.SetNextDrawVertexColor(true);
    device.BeforeDrawCall(true);
    DrawBoundVertices(count);
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    DisableAllVertexAttributes();
    m_Vertices.clear();
}

void ImmediateModeGLES::DrawBoundVertices(int count) const
{
    int primitives = 0;
    switch (m_Mode)
    {
    case kPrimitiveTriangleStrip:
        gl().DrawArrays(GL_TRIANGLE_STRIP, 0, count);
        primitives = count - 2;
        break;
    case kPrimitiveQuads:
        // Integer division drops an unfinished quad: 10 vertices draw 12 indices. The null pointer
        // is offset 0 in the bound index buffer.
        gl().DrawElements(GL_TRIANGLES, count / 4 * 6, GL_UNSIGNED_SHORT, nullptr);
        // A quad counts as two triangles, so 8 vertices give 4 primitives.
        primitives = count / 2;
        break;
    case kPrimitiveLines:
        gl().DrawArrays(GL_LINES, 0, count);
        primitives = count / 2;
        break;
    default:
        gl().DrawArrays(GL_TRIANGLES, 0, count);
        primitives = count / 3;
        break;
    }
    GetRealGfxDevice()->GetFrameStats().AddDrawCall(primitives, count);
}

} // namespace Orvex
