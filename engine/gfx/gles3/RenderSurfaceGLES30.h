#pragma once

// Render surfaces of the OpenGL ES 3.0 device: each kind knows how to
// attach itself to the bound framebuffer. The device hands out their
// RenderSurfaceBase part as the surface handle. Multisampled surfaces are
// render buffers; their contents reach a texture through a blit.

#include "engine/gfx/GfxDeviceTypes.h"

#include <GLES3/gl3.h>

namespace Orvex
{
enum RenderSurfaceKindGLES30
{
    kSurfaceTexture2D = 0,
    kSurfaceTextureCube = 1,
    kSurfaceRenderBuffer = 2,
    kSurfaceRenderBufferCube = 3,
    kSurfaceDummy = 4,
};

class RenderSurfaceGLES30 : public RenderSurfaceBase
{
public:
    virtual ~RenderSurfaceGLES30() = default;
    RenderSurfaceGLES30(const RenderSurfaceGLES30&) = delete;
    RenderSurfaceGLES30& operator=(const RenderSurfaceGLES30&) = delete;

    // Attach to the bound framebuffer; cube kinds clamp the face to 0-5.
    virtual void AttachColor(int index, int face) = 0;
    virtual void AttachDepth(int face) = 0;

    int GetKind() const { return m_Kind; }
    GLenum GetInternalFormat() const { return m_InternalFormat; }
    bool IsDummy() const { return m_Kind == kSurfaceDummy; }
    // Bit 0: the contents may be thrown away when the surface is next bound.
    uint32_t invalidateFlags = 0;

protected:
    RenderSurfaceGLES30(int kind, TextureID texture, GLenum internalFormat, int width, int height, int samples);

private:
    int32_t m_Kind;
    GLenum m_InternalFormat;
};

class RenderTexture2DGLES30 : public RenderSurfaceGLES30
{
public:
    // Without `noStorage` the texture is made and its level 0 allocated.
    RenderTexture2DGLES30(TextureID texture, GLenum internalFormat, int width, int height, bool noStorage);
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

class RenderTextureCubeGLES30 : public RenderSurfaceGLES30
{
public:
    RenderTextureCubeGLES30(TextureID texture, GLenum internalFormat, int width, int height);
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
};

class RenderBufferGLES30 : public RenderSurfaceGLES30
{
public:
    // A non-zero `existing` render buffer is adopted without new storage.
    RenderBufferGLES30(GLenum internalFormat, int width, int height, int samples, GLuint existing = 0);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;
    GLuint GetRenderBuffer() const { return m_RenderBuffer; }
    // The context lost it: nothing to delete any more.
    void ForgetRenderBuffer() { m_RenderBuffer = 0; }

private:
    GLuint m_RenderBuffer = 0;
};

class RenderBufferCubeGLES30 : public RenderSurfaceGLES30
{
public:
    RenderBufferCubeGLES30(GLenum internalFormat, int width, int height, int samples);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepth(int face) override;

private:
    RenderBufferGLES30* m_Faces[6] = {};
};

// Stands for the display's own colour or depth buffer.
class DummyRenderSurfaceGLES30 : public RenderSurfaceGLES30
{
public:
    DummyRenderSurfaceGLES30(int width, int height, bool colorSurface, bool backBuffer);
    void AttachColor(int, int) override {}
    void AttachDepth(int) override {}
};

// The OpenGL texture of a texture handle, made and registered when it has none.
GLuint GetOrCreateGLTexture(TextureID texture);
// Clamps a cube face to 0-5 (negative gives +X).
int ClampCubeFace(int face);
bool IsDepthStencilFormat(GLenum internalFormat);

} // namespace Orvex
