// Immediate mode on the OpenGL ES 3.0 device: the collected vertices go up in
// a pooled dynamic buffer (from 2,048 bytes; smaller batches draw straight
// from client memory) and quads index through one pooled 6,144-byte buffer.

#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/VertexData.h"
#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "engine/gfx/gles3/GLES3VBO.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"

#include <cstddef>
#include <vector>

namespace Orvex
{
namespace
{
constexpr int kPooledFromBytes = 2048;
constexpr int kQuadIndexBytes = 6144;

// Records one attribute in the setup that ImmediateEnd binds. The stride is the size of a whole
// vertex, because positions, normals, colours and texture coordinates lie interleaved.
void SetAttribute(VertexAttributeSetupGLES3& setup, int attribute, GLuint buffer, uintptr_t offset, int format,
                  int dimension)
{
    setup.mask |= 1u << attribute;
    setup.buffers[attribute] = buffer;
    setup.offsets[attribute] = offset;
    setup.formats[attribute] = static_cast<uint8_t>(format);
    setup.dimensions[attribute] = static_cast<uint8_t>(dimension);
    setup.strides[attribute] = sizeof(ImmediateVertexGLES);
}
} // namespace

void GfxDeviceGLES30::ImmediateEnd()
{
    const int count = static_cast<int>(GetImmediate().GetVertexCount());
    // An empty batch leaves here before a buffer is acquired or any GL state is touched.
    if (count == 0)
        return;
    const int bytes = count * static_cast<int>(sizeof(ImmediateVertexGLES));
    DataBufferGLES30* vertices = nullptr;
    if (bytes >= kPooledFromBytes)
    {
        vertices = AcquireDataBuffer(GetDataBufferPool(), bytes, kDataBufferDynamicVertex);
        vertices->Upload(0, bytes, GetImmediate().GetVertices());
    }
    const bool quads = GetImmediate().GetMode() == kPrimitiveQuads;
    // Made at the first quad batch and kept in the member, so later quad batches only bind it.
    if (quads && m_QuadIndexBuffer == nullptr)
    {
        m_QuadIndexBuffer = AcquireDataBuffer(GetDataBufferPool(), kQuadIndexBytes, kDataBufferStaticIndex);
        m_QuadIndexBuffer->Recreate(kQuadIndexBytes, GetImmediate().GetQuadIndices());
    }

    // Offsets into the pooled buffer, or addresses inside the collected vertices.
    const GLuint buffer = vertices != nullptr ? vertices->GetName() : 0;
    // With buffer name 0 GL reads these values as client memory addresses, so the collected
    // vertices must stay in place until the draw is issued.
    const uintptr_t base = vertices != nullptr ? 0 : reinterpret_cast<uintptr_t>(GetImmediate().GetVertices());
    VertexAttributeSetupGLES3 setup = {};
    SetAttribute(setup, 0, buffer, base + offsetof(ImmediateVertexGLES, position), kChannelFormatFloat, 3);
    SetAttribute(setup, 2, buffer, base + offsetof(ImmediateVertexGLES, normal), kChannelFormatFloat, 3);
    SetAttribute(setup, 1, buffer, base + offsetof(ImmediateVertexGLES, color), kChannelFormatColor, 4);
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Attributes from 3 up carry texture coordinates of three floats, 12 bytes apart: attribute 5
    // reads at texCoords + 24. The loop stops at the smaller of the setup's limit and the
    // device's.
    for (int attribute = 3; attribute < kMaxVertexAttributesGLES3 && attribute < caps.maxVertexAttribs; ++attribute)
        SetAttribute(setup, attribute, buffer,
                     base + offsetof(ImmediateVertexGLES, texCoords) + 12 * static_cast<uintptr_t>(attribute - 3),
                     kChannelFormatFloat, 3);

    SetNextDrawTopology(GetImmediate().GetMode());
    SetNextDrawVertexColor(true);
    BeforeDrawCall(true);
    BindVertexAttributesGLES3(setup);
    if (quads)
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_QuadIndexBuffer->GetName());
    GetImmediate().DrawBoundVertices(count);
    if (quads)
    {
        // While an index buffer is bound GL takes index pointers as offsets into it, so the
        // binding goes back to 0 for draws that pass real addresses.
        gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        m_QuadIndexBuffer->MarkUsed();
    }
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
    if (vertices != nullptr)
    {
        // Marked before the release, after which the pointer belongs to the pool again.
        vertices->MarkUsed();
        ReleaseDataBuffer(vertices);
    }
    // Cleared last, since a small batch is drawn straight from this memory.
    GetImmediate().Clear();
}

} // namespace Orvex
