#pragma once

#include "engine/gfx/gles2/GfxDeviceGLES.h"

namespace Orvex
{
// The OpenGL ES 3.0 device: the OpenGL ES rules of the shared device, with
// the 3.0 capabilities (uniform blocks, 3D textures, more formats), its own
// texture uploads and its own fixed-function program caches.
class GfxDeviceGLES30 : public GfxDeviceGLES
{
public:
    GfxDeviceGLES30();
    ~GfxDeviceGLES30() override;
    void SetBackBufferActive() override {}
    int GetGPUSkinningSupport() const override { return 0; }
    void EndFrame() override;
    void CleanupSharedBuffers() override;
    VBO* CreateVBO() override;
    // A transform-feedback skinning info where the driver can (null otherwise).
    GPUSkinningInfo* CreateGPUSkinningInfo() override;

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
};

// Fills the capabilities for OpenGL ES 3.0 and constructs the device.
GfxDevice* CreateGfxDeviceGLES30();

} // namespace Orvex
