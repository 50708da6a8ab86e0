#pragma once

#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "engine/gfx/gles3/UniformBufferCacheGLES30.h"
#include "engine/gfx/gles3/FramebufferCacheGLES30.h"
#include "engine/gfx/gles3/FramesInFlightGLES30.h"

#include <bitset>
#include <memory>

namespace Orvex
{
class DataBufferGLES30;
// The OpenGL ES 3.0 device: the OpenGL ES rules of the shared device, with
// the 3.0 capabilities (uniform blocks, 3D textures, more formats), its own
// texture uploads, fixed-function program caches, vertex buffers, GPU
// skinning and render surfaces. Render targets are framebuffers of a cache
// keyed by their target sets, bound as soon as they are selected;
// multisampled surfaces resolve, and screenshots and grabs read, through
// glBlitFramebuffer.
class GfxDeviceGLES30 : public GfxDeviceGLES
{
public:
    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;
    // Batches of 2,048 bytes or more go up in a pooled buffer; smaller ones draw from client memory.
    void ImmediateEnd() override;
    // A block larger than the device allows is refused with an error.
    void SetConstantBufferInfo(int nameID, int size) override;
    const UniformBufferCacheGLES30& GetUniformBuffers() const { return m_UniformBuffers; }
    // The display layer bound the display's framebuffer: it becomes the
    // display target.
    void SetBackBufferActive() override;
    // Records of GL objects the display layer made (renderbuffer or texture; a depth
    // record without either has no storage). They replace `existing`, which is freed.
    RenderSurfaceBase* CreateBackBufferColorSurface(RenderSurfaceBase* existing, GLuint texture, GLuint renderBuffer,
                                                    int width, int height, bool is32Bit, int samples, bool backBuffer);
    RenderSurfaceBase* CreateBackBufferDepthSurface(RenderSurfaceBase* existing, GLuint renderBuffer, int width,
                                                    int height, bool is24Bit, int samples, bool backBuffer);
    // The GL objects stay the display layer's.
    void DestroyBackBufferSurface(RenderSurfaceBase* surface);
    void RegisterBackBufferFramebuffer(RenderSurfaceBase* color, RenderSurfaceBase* depth, GLuint framebuffer);
    void SetBackBufferSurfaces(RenderSurfaceBase* color, RenderSurfaceBase* depth);
    int GetGPUSkinningSupport() const override { return 0; }
    void EndFrame() override;
    void PresentFrameImpl() override;
    void CleanupSharedBuffers() override;
    VBO* CreateVBO() override;
    // A transform-feedback skinning info where the driver can (null otherwise).
    GPUSkinningInfo* CreateGPUSkinningInfo() override;

    void InvalidateState() override;
    void BeginFrame() override;
    // A clear of the whole display waits for the display's next use (a draw, a clear,
    // a read, a return to it, the present): drawn before a render texture, it would
    // otherwise end a pass of its own, which the driver's threads are woken for.
    void Clear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil) override;
    void BeforeDrawCall(bool immediateMode) override;
    RenderSurfaceBase* CreateRenderColorSurface(TextureID texture, int width, int height, int samples, int dimension,
                                                int format, uint32_t flags) override;
    RenderSurfaceBase* CreateRenderDepthSurface(TextureID texture, int width, int height, int samples, int depthFormat,
                                                uint32_t flags) override;
    void DestroyRenderSurface(RenderSurfaceBase*& surface) override;
    void SetRenderTargets(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth, int mipLevel = 0,
                          int face = -1) override;
    void ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination) override;
    void DiscardContents(RenderSurfaceBase* surface) override;
    void ResolveDepth(RenderSurfaceBase* color, RenderSurfaceBase* depth) override;
    // With the display as target, the display's own surfaces.
    RenderSurfaceBase* GetActiveRenderColorSurface(int index) override;
    RenderSurfaceBase* GetActiveRenderDepthSurface() override;
    void GrabIntoRenderTexture(RenderSurfaceBase* destination, int x, int y, int width, int height) override;
    bool ReadbackImage(const GfxImageView& image, int x, int y, int width, int height, int destX, int destY) override;
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgbaOut) override;
    int GetDefaultRTFormat() const override { return 0; }
    int GetDefaultHDRRTFormat() const override { return 2; }

    // Made empty on first use.
    FramebufferCacheGLES30& GetFramebufferCache();
    // Null while the display is the target.
    const FramebufferRecordGLES30* GetCurrentFramebuffer() const { return m_CurrentFramebuffer; }

    void UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height, int format,
                         int mipCount, int levelsToSkip, int colorSpace) override;
    void UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y, int width,
                                int height, int format, int colorSpace) override;
    void UploadTextureCube(TextureID texture, const uint8_t* data, int bytesPerFace, int size, int format, int mipCount,
                           int colorSpace) override;
    void UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth, int format,
                         int mipCount) override;

protected:
    FixedFunctionProgramCache& GetFixedFunctionCache() override;
    int GetFixedFunctionGlslVersion() const override { return 300; }
    void BindPendingRenderTargets() override {}
    bool ActiveTargetHasColor() const override;
    bool IsRenderTargetBound() const override { return true; }
    int EffectiveColorWriteMask(int mask) const override { return ActiveTargetHasColor() ? mask : 0; }
    void EndFrameRenderTargets() override;
    void PrepareUniformBlocks(const GpuProgramParameters* params) override;
    bool WriteUniformBlockData(const BuiltinParameterSlot& slot, const void* data, int bytes) override;
    void FlushUniformBlocks() override { m_UniformBuffers.Flush(); }
    bool UsesUniformBlocks() const override { return true; }

private:
    // The console line for a format the device converts before upload, once per format: textures
    // that scripts fill again every frame would otherwise repeat it for every upload.
    void WarnFormatConversion(int format, int target);
    // The display becomes the target.
    void BindDisplay();
    // Binds the current framebuffer again after a blit, or the display.
    void RebindCurrent();
    // The readable colour of the current target: format, size, read buffer.
    bool GetReadSource(GLenum& format, int& width, int& height, GLenum& readBuffer, int& samples);
    void HoldClear(uint32_t clearFlags, const ColorRGBAf& color, float depth, int stencil);
    // The display's waiting clear, drawn into it while it is the target.
    void IssueHeldClear();
    // The same before the display's surface is read (bound for it when a render texture is the target).
    void IssueHeldClearBeforeReading(const RenderSurfaceBase* surface);
    // A change of target ends the pass, fenced when it gave the driver work: a pass that
    // drew nothing (the display's before a shadow map, its clear held) is no pass of the
    // driver's, and counting it would keep the driver fewer passes behind than it may be.
    void EndPass();

    struct HeldClear
    {
        uint32_t flags = 0;
        ColorRGBAf color = {0, 0, 0, 0};
        float depth = 1.0f;
        int stencil = 0;
        bool widened = false; // the viewport widened for it (the frame's start)
    };

    UniformBufferCacheGLES30 m_UniformBuffers;
    std::bitset<kTextureFormatCount> m_WarnedConversions;
    const GpuProgramParameters* m_DrawParams = nullptr;
    DataBufferGLES30* m_QuadIndexBuffer = nullptr; // immediate-mode quads, made on the first
    std::unique_ptr<FramebufferCacheGLES30> m_FramebufferCache;
    FramesInFlightGLES30 m_FramesInFlight;
    FramebufferRecordGLES30* m_CurrentFramebuffer = nullptr;
    HeldClear m_HeldClear;
    bool m_PassHasWork = false;
    std::unique_ptr<DummyRenderSurfaceGLES30> m_BackBufferColor;
    std::unique_ptr<DummyRenderSurfaceGLES30> m_BackBufferDepth;
};

// Fills the capabilities for OpenGL ES 3.0 and constructs the device.
GfxDevice* CreateGfxDeviceGLES30();

} // namespace Orvex
