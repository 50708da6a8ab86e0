/*
 * Builds and tears down the OpenGL ES 3.0 device and runs its frame boundaries. The constructor
 * makes placeholder surfaces for the display and takes the bound framebuffer as the display
 * target. At frame end and at present a held clear is issued before the shared device's step runs.
 * Teardown comes in two forms: the destructor releases GL objects, while CleanupSharedBuffers
 * drops records whose context is already gone. In both, pointers into the pool and the framebuffer
 * cache are dropped along with their owners.
 */
#include "engine/gfx/gles3/GfxDeviceGLES30.h"

#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/FixedFunctionProgramGLES.h"
#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "engine/gfx/gles3/GLES3VBO.h"
#include "engine/gfx/gles3/TransformFeedbackSkinning.h"

namespace Orvex
{
GfxDeviceGLES30::GfxDeviceGLES30() : GfxDeviceGLES(kRendererGLES30, "Creating OpenGL ES 3.0 graphics device\n")
{
    // A context's first viewport has the size of its surface, so entries 2 and 3 give the
    // display's width and height.
    GLint viewport[4] = {};
    gl().GetIntegerv(GL_VIEWPORT, viewport);
    m_BackBufferColor = std::make_unique<DummyRenderSurfaceGLES30>(viewport[2], viewport[3], true, true);
    m_BackBufferDepth = std::make_unique<DummyRenderSurfaceGLES30>(viewport[2], viewport[3], false, true);
    SetBackBufferColorSurface(m_BackBufferColor.get());
    SetBackBufferDepthSurface(m_BackBufferDepth.get());
    SetBackBufferActive();
}

GfxDeviceGLES30::~GfxDeviceGLES30()
{
    ReleaseSkinningPrograms();
    ReleaseDataBuffer(m_QuadIndexBuffer);
    m_QuadIndexBuffer = nullptr;
    m_CurrentFramebuffer = nullptr;
    m_FramebufferCache.reset();
    m_FramesInFlight.Release();
    GetFixedFunctionCache().Clear();
    m_UniformBuffers.Clear();
    // Pooled buffers belong to this context: a later one must not see their names.
    while (m_VBORegistry != nullptr)
        DeleteVBO(m_VBORegistry);
    // Comes after the vertex buffers are deleted, as they hand their buffers back to this pool.
    GetDataBufferPool().DeleteAll();
}

void GfxDeviceGLES30::EndFrame()
{
    IssueHeldClear();
    GfxDeviceGLES::EndFrame();
    GetDataBufferPool().OnFrameEnd();
}

void GfxDeviceGLES30::PresentFrameImpl()
{
    // A clear that no draw followed must still reach the display before it is shown.
    IssueHeldClear();
    GfxDeviceGLES::PresentFrameImpl();
    m_FramesInFlight.PassEnded();
    m_PassHasWork = false;
}

void GfxDeviceGLES30::CleanupSharedBuffers()
{
    m_HeldClear = HeldClear{}; // the display it was for is gone with the context
    m_FramesInFlight.Forget();
    m_QuadIndexBuffer = nullptr; // the pool forgets it with the others
    m_UniformBuffers.Forget();
    GetDataBufferPool().Clear();
    if (m_FramebufferCache)
        m_FramebufferCache->ForgetCache();
    m_CurrentFramebuffer = nullptr;
    GfxDeviceGLES::CleanupSharedBuffers();
}

VBO* GfxDeviceGLES30::CreateVBO()
{
    VBO* vbo = new GLES3VBO();
    LinkVBO(m_VBORegistry, vbo);
    return vbo;
}

GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo()
{
    if (!GetGraphicsCaps().gpuSkinningCapable)
        return nullptr;
    return new TransformFeedbackSkinningInfo();
}

FixedFunctionProgramCache& GfxDeviceGLES30::GetFixedFunctionCache()
{
    // Never destroyed, like the 2.0 device's.
    static FixedFunctionProgramCache* cache = new FixedFunctionProgramCache();
    return *cache;
}

GfxDevice* CreateGfxDeviceGLES30()
{
    ResetGraphicsCaps();
    // Filled before construction, so device code that reads the capabilities finds this context's
    // values.
    InitGraphicsCapsGLES30(GetGraphicsCaps());
    return new GfxDeviceGLES30();
}

} // namespace Orvex
