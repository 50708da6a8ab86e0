// The OpenGL ES device's vertex buffers, immediate mode, screenshots and
// texture deletion.

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/DynamicGLES2VBO.h"
#include "engine/gfx/gles2/GLES2VBO.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "engine/gfx/internal/NativeTextureMap.h"

namespace Orvex
{
VBO* GfxDeviceGLES::CreateVBO()
{
    VBO* vbo = new GLES2VBO();
    // The registry keeps track of the buffers the device has made, so each new one is linked
    // before it is handed out.
    LinkVBO(m_VBORegistry, vbo);
    return vbo;
}

DynamicVBO& GfxDeviceGLES::GetDynamicVBO()
{
    // Created on first use and then shared; the reference depends on m_DynamicVBO staying in
    // place.
    if (!m_DynamicVBO)
        m_DynamicVBO = std::make_unique<DynamicGLES2VBO>();
    return *m_DynamicVBO;
}

void GfxDeviceGLES::ImmediateVertex(float x, float y, float z)
{
    // A full batch is ended and a new one begun in the same mode before the vertex is added, so
    // long runs are split without the caller noticing.
    if (m_Immediate.NeedsFlush())
    {
        const int mode = m_Immediate.GetMode();
        ImmediateEnd();
        m_Immediate.Begin(mode);
    }
    m_Immediate.AddVertex(x, y, z);
}

void GfxDeviceGLES::ImmediateTexCoordAll(float x, float y, float z)
{
    const int units = GetGraphicsCaps().maxTexCoords;
    for (int unit = 0; unit < units && unit < 32; ++unit)
        m_Immediate.SetTexCoord(unit, x, y, z);
}

void GfxDeviceGLES::ImmediateTexCoord(int unit, float x, float y, float z)
{
    if (unit < 0 || unit >= 8)
    {
        ErrorString("Invalid unit for texcoord");
        return;
    }
    m_Immediate.SetTexCoord(unit, x, y, z);
}

bool GfxDeviceGLES::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgbaOut)
{
    if (rgbaOut == nullptr || width <= 0 || height <= 0)
    {
        ErrorString("Screenshot capture needs a positive size and a destination");
        return false;
    }
    // An incomplete framebuffer has no pixels to read: the capture fails.
    if (gl().CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        ErrorString("Screenshot capture: the bound framebuffer is incomplete");
        return false;
    }
    gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    // The destination needs width * height * 4 bytes with no row padding: 64 by 32 pixels take
    // 8192.
    gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaOut);
    return true;
}

void GfxDeviceGLES::DeleteTexture(TextureID texture)
{
    const GLuint name = FindNativeTextureName(texture);
    if (name == 0)
        return;
    // Comes before the map entry is erased, while the texture ID still leads to its GL name.
    ReportTextureMemoryFree(texture);
    gl().DeleteTextures(1, &name);
    // GL may give a deleted name to a new texture. A record still holding it would make SetTexture
    // skip the bind, so all matching units are invalidated.
    for (TextureUnit& unit : m_Textures)
        if (unit.boundName == static_cast<int32_t>(name))
            unit.Invalidate();
    EraseNativeTextureName(texture);
}

intptr_t GfxDeviceGLES::GetNativeTexturePointer(TextureID texture)
{
    // The value is the GL name itself, not an address; 0 means the texture has none.
    return static_cast<intptr_t>(FindNativeTextureName(texture));
}

} // namespace Orvex
