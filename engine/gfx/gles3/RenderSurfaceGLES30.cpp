/*
 * Creates the storage behind render surfaces and attaches it to the bound framebuffer. Texture
 * surfaces keep only a handle and look up the GL name at each attach, while render buffer surfaces
 * hold the GL name themselves. A cube of render buffers passes its work on to six single ones, and
 * the dummy surface holds no GL object. Constructors and destructors call GL, so they need a
 * current context.
 */
#include "engine/gfx/gles3/RenderSurfaceGLES30.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/gles3/RenderTargetFormatsGLES3.h"
#include "engine/gfx/internal/NativeTextureMap.h"

#include <limits>

namespace Orvex
{
namespace
{

constexpr float kInfiniteMipBias = std::numeric_limits<float>::infinity();

// Attaches mip level 0. A handle without a registered texture gives name 0, which GL treats as
// detaching whatever was there.
void AttachTexture(GLenum attachment, GLenum target, TextureID texture)
{
    gl().FramebufferTexture2D(GL_FRAMEBUFFER, attachment, target, FindNativeTextureName(texture), 0);
}

} // namespace

// Generating only reserves a name; the GL texture object comes into being when the name is first
// bound.
GLuint GetOrCreateGLTexture(TextureID texture)
{
    GLuint name = FindNativeTextureName(texture);
    if (name == 0)
    {
        gl().GenTextures(1, &name);
        RegisterNativeTextureName(texture, name);
    }
    return name;
}

// Keeps the result usable both as an index into six faces and as an offset from the +X target: -1
// gives 0 and 7 gives 5.
int ClampCubeFace(int face)
{
    return face < 0 ? 0 : face > 5 ? 5 : face;
}

// Tells the attach methods whether the stencil point must be filled as well as the depth point.
bool IsDepthStencilFormat(GLenum internalFormat)
{
    return internalFormat == GL_DEPTH24_STENCIL8 || internalFormat == GL_DEPTH32F_STENCIL8;
}

RenderSurfaceGLES30::RenderSurfaceGLES30(int kind, TextureID texture, GLenum internalFormat, int width, int height,
                                         int samples)
    : RenderSurfaceBase(), m_Kind(kind), m_InternalFormat(internalFormat)
{
    textureID = texture;
    this->width = width;
    this->height = height;
    this->samples = samples;
}

RenderTexture2DGLES30::RenderTexture2DGLES30(TextureID texture, GLenum internalFormat, int width, int height,
                                             bool noStorage)
    : RenderSurfaceGLES30(kSurfaceTexture2D, texture, internalFormat, width, height, 1)
{
    // No GL name is made here either. Attaching looks the name up by handle each time, so the
    // texture may be registered after this surface is built.
    if (noStorage)
        return;
    GLenum format = 0, type = 0;
    GetTexImageFormatAndType(internalFormat, format, type);
    GetOrCreateGLTexture(texture);
    // The parameter and image calls below act on the currently bound texture, so the name must
    // exist and be bound before them.
    GetRealGfxDevice()->SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, kInfiniteMipBias);
    // One level only: without these the texture could not be sampled until
    // its owner applies its own settings.
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A null pointer allocates the level without filling it, so its contents are undefined until
    // something is rendered or cleared.
    gl().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type, nullptr);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30()
{
    // The surface deletes its texture even when it was built with noStorage. The device check
    // covers surfaces that outlive the device.
    if (textureID != 0 && IsGfxDevice())
        GetRealGfxDevice()->DeleteTexture(textureID);
}

void RenderTexture2DGLES30::AttachColor(int index, int)
{
    AttachTexture(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_TEXTURE_2D, textureID);
}

void RenderTexture2DGLES30::AttachDepth(int)
{
    AttachTexture(GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, textureID);
    // A packed format holds depth and stencil in one image, so the same texture goes to both
    // points; with depth alone attached, stencil tests would have no buffer to work on.
    if (IsDepthStencilFormat(GetInternalFormat()))
        AttachTexture(GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D, textureID);
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(TextureID texture, GLenum internalFormat, int width, int height)
    : RenderSurfaceGLES30(kSurfaceTextureCube, texture, internalFormat, width, height, 1)
{
    GLenum format = 0, type = 0;
    GetTexImageFormatAndType(internalFormat, format, type);
    GetOrCreateGLTexture(texture);
    GetRealGfxDevice()->SetTexture(kShaderFragment, 0, 0, texture, kTexDimCube, kInfiniteMipBias);
    // The six face targets have consecutive values, so adding the index selects one: face 3 is -Y.
    // Every face gets the same size and format, which a complete cube map requires.
    for (GLenum face = 0; face < 6; ++face)
        gl().TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, static_cast<GLint>(internalFormat), width, height, 0,
                        format, type, nullptr);
}

void RenderTextureCubeGLES30::AttachColor(int index, int face)
{
    AttachTexture(GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index),
                  GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(ClampCubeFace(face)), textureID);
}

void RenderTextureCubeGLES30::AttachDepth(int face)
{
    const GLenum target = GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(ClampCubeFace(face));
    AttachTexture(GL_DEPTH_ATTACHMENT, target, textureID);
    if (IsDepthStencilFormat(GetInternalFormat()))
        AttachTexture(GL_STENCIL_ATTACHMENT, target, textureID);
}

RenderBufferGLES30::RenderBufferGLES30(GLenum internalFormat, int width, int height, int samples, GLuint existing)
    : RenderSurfaceGLES30(kSurfaceRenderBuffer, 0, internalFormat, width, height, samples)
{
    if (existing != 0)
    {
        // An adopted render buffer is owned from here on: the destructor deletes it like one made
        // below, unless ForgetRenderBuffer has set the name to 0 first.
        m_RenderBuffer = existing;
        return;
    }
    gl().GenRenderbuffers(1, &m_RenderBuffer);
    gl().BindRenderbuffer(GL_RENDERBUFFER, m_RenderBuffer);
    // Sample counts of 0 and 1 both take plain storage; from 2 up the storage is multisampled.
    if (samples < 2)
        gl().RenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
    else
        gl().RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    if (m_RenderBuffer != 0)
        gl().DeleteRenderbuffers(1, &m_RenderBuffer);
}

void RenderBufferGLES30::AttachColor(int index, int)
{
    gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_RENDERBUFFER,
                                 m_RenderBuffer);
}

void RenderBufferGLES30::AttachDepth(int)
{
    gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_RenderBuffer);
    if (IsDepthStencilFormat(GetInternalFormat()))
        gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_RenderBuffer);
}

RenderBufferCubeGLES30::RenderBufferCubeGLES30(GLenum internalFormat, int width, int height, int samples)
    : RenderSurfaceGLES30(kSurfaceRenderBufferCube, 0, internalFormat, width, height, samples)
{
    // GL has no cube render buffers, so each face is a separate one, owned here and deleted in the
    // destructor.
    for (RenderBufferGLES30*& face : m_Faces)
        face = new RenderBufferGLES30(internalFormat, width, height, samples);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30()
{
    for (RenderBufferGLES30* face : m_Faces)
        delete face;
}

void RenderBufferCubeGLES30::AttachColor(int index, int face)
{
    // The face is used up in choosing the buffer; the -1 passed on is ignored by the single render
    // buffer.
    m_Faces[ClampCubeFace(face)]->AttachColor(index, -1);
}

void RenderBufferCubeGLES30::AttachDepth(int face)
{
    m_Faces[ClampCubeFace(face)]->AttachDepth(-1);
}

// Texture and format are both 0 and the attach methods are empty, so only the size and the two
// flags describe this surface.
DummyRenderSurfaceGLES30::DummyRenderSurfaceGLES30(int width, int height, bool colorSurface, bool backBuffer)
    : RenderSurfaceGLES30(kSurfaceDummy, 0, 0, width, height, 1)
{
    this->colorSurface = colorSurface ? 1 : 0;
    this->backBuffer = backBuffer ? 1 : 0;
}

} // namespace Orvex
