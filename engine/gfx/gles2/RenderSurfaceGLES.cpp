/*
 * Creates render surfaces, picks the framebuffer object for a set of targets and copies rendered
 * pixels out. SetRenderTargets records the wanted set in m_Pending, and BindPendingTargets later
 * binds it and copies it to m_BoundSet, with m_Bound telling whether the two agree. Framebuffers
 * are built on first use and cached in m_Framebuffers under the surfaces' addresses, so a
 * surface's entries must go before its memory does. Discards and clears are only marked on a
 * surface and carried out when targets change.
 */
#include "engine/gfx/gles2/RenderSurfaceGLES.h"

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "engine/gfx/gles2/TextureFormatsGLES.h"
#include "engine/gfx/internal/NativeTextureMap.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace Orvex
{
namespace
{

constexpr GLenum kGL_RG_EXT = 0x8227;
constexpr GLenum kGL_RED_EXT = 0x1903;
constexpr GLenum kGL_RGBA8_OES = 0x8058;
constexpr GLenum kGL_SRGB_ALPHA_EXT = 0x8C42;
constexpr GLenum kGL_DEPTH24_STENCIL8_OES = 0x88F0;
constexpr GLenum kGL_DEPTH_STENCIL_OES = 0x84F9;
constexpr GLenum kGL_UNSIGNED_INT_24_8_OES = 0x84FA;
constexpr GLenum kGL_DEPTH_COMPONENT24_OES = 0x81A6;
constexpr GLenum kGL_DEPTH_COMPONENT16_NONLINEAR_NV = 0x8E2C;
constexpr GLenum kGL_TEXTURE_COMPARE_MODE = 0x884C;
constexpr GLenum kGL_TEXTURE_COMPARE_FUNC = 0x884D;
constexpr GLenum kGL_COMPARE_REF_TO_TEXTURE = 0x884E;
constexpr GLenum kGL_COLOR_EXT = 0x1800;
constexpr GLenum kGL_DEPTH_EXT = 0x1801;
constexpr GLenum kGL_STENCIL_EXT = 0x1802;
constexpr GLenum kGL_READ_FRAMEBUFFER_APPLE = 0x8CA8;
constexpr GLenum kGL_DRAW_FRAMEBUFFER_APPLE = 0x8CA9;
constexpr float kNoBias = std::numeric_limits<float>::infinity();

// Asks GL instead of relying on m_BoundSet, because resolves and GetFramebuffer change the binding
// without updating that member.
GLuint CurrentFramebuffer()
{
    GLint name = 0;
    gl().GetIntegerv(GL_FRAMEBUFFER_BINDING, &name);
    return static_cast<GLuint>(name);
}

// The downcast is unchecked, so the surface must really be a RenderSurfaceGLES. Null stays null.
RenderSurfaceGLES* AsGLES(RenderSurfaceBase* surface)
{
    return static_cast<RenderSurfaceGLES*>(surface);
}

} // namespace

// Returns the address of the rectangle's first byte, or null when nothing may be written. The
// bounds test subtracts destX from the image width, after destX is known not to be negative, so
// that a large width cannot overflow a sum. For an RGB24 image with 48-byte rows, destX 2 and
// destY 3 give offset 3 * 48 + 2 * 3 = 150.
uint8_t* ReadbackDestination(const GfxImageView& image, int width, int height, int destX, int destY)
{
    const int bytesPerPixel = BytesPerPixelOfReadbackFormat(image.format);
    if (bytesPerPixel == 0 || image.pixels == nullptr)
        return nullptr;
    // The rectangle must lie inside the image: nothing is written past it.
    if (width <= 0 || height <= 0 || destX < 0 || destY < 0 || width > image.width - destX ||
        height > image.height - destY || image.rowBytes < image.width * bytesPerPixel)
    {
        ErrorStringFormat("ReadPixels: rectangle %d x %d at %d, %d is outside the %d x %d image", width, height, destX,
                          destY, image.width, image.height);
        return nullptr;
    }
    return image.pixels + static_cast<size_t>(destY) * static_cast<size_t>(image.rowBytes) +
           static_cast<size_t>(destX) * static_cast<size_t>(bytesPerPixel);
}

// Zero stands for a format that cannot be read back, and ReadbackDestination turns it into a
// refusal.
int BytesPerPixelOfReadbackFormat(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
        return 1;
    case kTexFormatRGB24:
        return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
        return 4;
    case kTexFormatRGB565:
        return 2;
    default:
        return 0;
    }
}

// Null is refused first, since it would otherwise match an empty slot. The loop looks at every
// colour slot, whatever `count` says.
bool RenderTargetSetGLES::Contains(const RenderSurfaceGLES* surface) const
{
    if (surface == nullptr)
        return false;
    if (depth == surface)
        return true;
    for (const RenderSurfaceGLES* color : colors)
        if (color == surface)
            return true;
    return false;
}

bool IsDepthOnlyRenderTextureFormat(int format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowmap;
}

// Both outputs are 0 when the result is false, which includes the depth-only formats, so
// CreateColorSurface tests for those beforehand. The half-float type comes from the caps because
// its enum value differs between the OpenGL ES 2.0 extension and 3.0.
bool GetRenderTextureGLFormat(int format, GLenum& outFormat, GLenum& outType)
{
    const GLenum halfFloat = GetGraphicsCaps().halfFloatType;
    outFormat = outType = 0;
    switch (format)
    {
    case kRTFormatARGB32:
        outFormat = GL_RGBA;
        outType = GL_UNSIGNED_BYTE;
        break;
    case kRTFormatARGBHalf:
        outFormat = GL_RGBA;
        outType = halfFloat;
        break;
    case kRTFormatRGB565:
        outFormat = GL_RGB;
        outType = GL_UNSIGNED_SHORT_5_6_5;
        break;
    case kRTFormatARGB4444:
        outFormat = GL_RGBA;
        outType = GL_UNSIGNED_SHORT_4_4_4_4;
        break;
    case kRTFormatARGB1555:
        outFormat = GL_RGBA;
        outType = GL_UNSIGNED_SHORT_5_5_5_1;
        break;
    case kRTFormatARGBFloat:
        outFormat = GL_RGBA;
        outType = GL_FLOAT;
        break;
    case kRTFormatRGFloat:
        outFormat = kGL_RG_EXT;
        outType = GL_FLOAT;
        break;
    case kRTFormatRGHalf:
        outFormat = kGL_RG_EXT;
        outType = halfFloat;
        break;
    case kRTFormatRFloat:
        outFormat = kGL_RED_EXT;
        outType = GL_FLOAT;
        break;
    case kRTFormatRHalf:
        outFormat = kGL_RED_EXT;
        outType = halfFloat;
        break;
    case kRTFormatR8:
        outFormat = kGL_RED_EXT;
        outType = GL_UNSIGNED_BYTE;
        break;
    default:
        return false;
    }
    return true;
}

RenderSurfacesGLES::RenderSurfacesGLES(GfxDeviceGLES& device) : m_Device(device)
{
    m_BackBufferColor.samples = 1;
    m_BackBufferColor.colorSurface = 1;
    m_BackBufferColor.backBuffer = 1;
    m_BackBufferDepth.samples = 1;
    m_BackBufferDepth.backBuffer = 1;
    // The two templates fill the empty side of a set in RegisterFramebuffer and
    // ResolveMultisample. They get no GL object here, so a framebuffer built with the depth
    // template has no depth attachment.
    m_ColorTemplate.samples = 1;
    m_ColorTemplate.backBuffer = 1;
    m_ColorTemplate.colorSurface = 1;
    m_DepthTemplate.samples = 1;
    m_DepthTemplate.backBuffer = 1;
    m_Pending = m_BoundSet = DefaultSet();
    // Name 0 is provisional, until EnsureDefaultFramebufferKnown or SetBackBuffer stores the real
    // one.
    m_Framebuffers[m_Pending] = 0;
}

RenderSurfacesGLES::~RenderSurfacesGLES() = default;

RenderTargetSetGLES RenderSurfacesGLES::DefaultSet()
{
    return SingleSet(&m_BackBufferColor, &m_BackBufferDepth);
}

// Mip level and face are part of the set, so going through here gives the same key for the same
// pair of surfaces. GetFramebuffer reads face -1 as face 0 for a cube.
RenderTargetSetGLES RenderSurfacesGLES::SingleSet(RenderSurfaceGLES* color, RenderSurfaceGLES* depth)
{
    RenderTargetSetGLES set;
    set.colors[0] = color;
    set.depth = depth;
    set.count = 1;
    set.mipLevel = 0;
    set.face = -1;
    return set;
}

// Returns a new surface, to be freed with DestroySurface, or null when the format or size is
// refused. With a texture ID the storage is a texture, without one a renderbuffer. The range test
// on `format` must precede its use as an index into the caps table.
RenderSurfaceGLES* RenderSurfacesGLES::CreateColorSurface(TextureID texture, int width, int height, int dimension,
                                                          uint32_t flags, int format, int samples)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture || format < 0 || format >= kRenderTextureFormatCount ||
        !caps.supportsRenderTextureFormat[format])
        return nullptr;
    GLenum glFormat = 0, glType = 0;
    const bool depthOnly = IsDepthOnlyRenderTextureFormat(format);
    // Formats this table has no storage for (the 3.0 device's own ones) are refused.
    if (!depthOnly && !GetRenderTextureGLFormat(format, glFormat, glType))
        return nullptr;
    if (width <= 0 || height <= 0)
    {
        ErrorStringFormat("RenderTexture: invalid size %d x %d", width, height);
        return nullptr;
    }

    auto* surface = new RenderSurfaceGLES{};
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs ordered bounds. With
    // maxSamples 4, a request for 8 becomes 4 and a request for 0 becomes 1.
    surface->samples = std::clamp(samples, 1, std::max(caps.maxSamples, 1));
    surface->flags = flags;
    surface->colorSurface = 1;
    surface->format = format;
    surface->dimension = dimension;
    // A depth-only format gets no colour storage. GetFramebuffer recognises it by its format and
    // attaches renderbuffer 0 in its place.
    if (depthOnly)
        return surface;

    GLenum internal = glFormat;
    if ((flags & RenderSurfaceBase::kSRGB) != 0 && format == kRTFormatARGB32 && caps.hasSRGB)
    {
        // OpenGL ES 2.0 requires the internal format and the format of TexImage2D to be equal, so
        // both change together.
        internal = glFormat = kGL_SRGB_ALPHA_EXT;
        glType = GL_UNSIGNED_BYTE;
    }

    if (texture != 0)
    {
        // A name is generated only if the ID has none yet, so storage can be given again to an
        // existing texture.
        if (FindNativeTextureName(texture) == 0)
        {
            GLuint name = 0;
            gl().GenTextures(1, &name);
            RegisterNativeTextureName(texture, name);
        }
        // TexParameteri and TexImage2D act on the bound texture, so the binding has to come first.
        m_Device.SetTexture(kShaderFragment, 0, 0, texture, dimension, kNoBias);
        if (dimension == kTexDimCube)
        {
            for (int face = 0; face < 6; ++face)
                gl().TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), 0,
                                static_cast<GLint>(internal), width, height, 0, glFormat, glType, nullptr);
        }
        else
        {
            // GL's default minifying filter needs a full mip chain, and with level 0 alone the
            // texture would be incomplete. Clamping is also what OpenGL ES 2.0 demands for sizes
            // that are not powers of two.
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internal), width, height, 0, glFormat, glType,
                            nullptr);
        }
        // The pixels are still undefined here, but the call allocates the levels below level 0.
        if ((flags & RenderSurfaceBase::kGenerateMips) != 0)
            gl().GenerateMipmap(dimension == kTexDimCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
        return surface;
    }

    gl().GenRenderbuffers(1, &surface->renderBuffer);
    gl().BindRenderbuffer(GL_RENDERBUFFER, surface->renderBuffer);
    const GLenum storage = format == kRTFormatARGB32 ? kGL_RGBA8_OES : format == kRTFormatRGB565 ? GL_RGB565 : 0;
    const GlesExtensionEntryPoints& extensions = GetGlesExtensionEntryPoints();
    // The extension's entry point is preferred and the core one is the fallback. If both are null,
    // or only one sample is wanted, plain storage is used.
    const auto multisample = extensions.renderbufferStorageMultisample != nullptr
                                 ? extensions.renderbufferStorageMultisample
                                 : GetGlesEntryPoints().glRenderbufferStorageMultisample;
    if (surface->samples > 1 && caps.hasMultiSample && multisample != nullptr)
        multisample(GL_RENDERBUFFER, surface->samples, storage, width, height);
    else
        gl().RenderbufferStorage(GL_RENDERBUFFER, storage, width, height);
    return surface;
}

// Returns a new surface with a depth texture, a depth renderbuffer or, for kDepthFormatNone
// without a usable texture, no GL object at all. The `format` field keeps the requested value even
// when the device only offers a smaller depth.
RenderSurfaceGLES* RenderSurfacesGLES::CreateDepthSurface(TextureID texture, int width, int height, int format,
                                                          uint32_t flags, int samples)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture)
        return nullptr;
    if (width <= 0 || height <= 0)
    {
        ErrorStringFormat("RenderTexture: invalid size %d x %d", width, height);
        return nullptr;
    }
    auto* surface = new RenderSurfaceGLES{};
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->samples = std::clamp(samples, 1, std::max(caps.maxSamples, 1));
    surface->flags = flags;
    surface->colorSurface = 0;
    surface->format = format;

    GLenum internal, textureFormat, type;
    // A 24-bit request takes packed depth and stencil if there is any, then plain 24-bit depth,
    // then 16-bit. Other requests go straight to 16-bit.
    if (format == kDepthFormat24 && caps.hasPackedDepthStencil)
    {
        internal = kGL_DEPTH24_STENCIL8_OES;
        textureFormat = kGL_DEPTH_STENCIL_OES;
        type = kGL_UNSIGNED_INT_24_8_OES;
        // On a depth surface, dimension 1 records that the storage also holds stencil.
        // GetFramebuffer reads it to decide whether to attach a stencil buffer.
        surface->dimension = 1;
    }
    else if (format == kDepthFormat24 && caps.hasDepth24)
    {
        internal = kGL_DEPTH_COMPONENT24_OES;
        textureFormat = GL_DEPTH_COMPONENT;
        type = GL_UNSIGNED_INT;
    }
    else
    {
        internal = caps.hasNVDepthNonlinear ? kGL_DEPTH_COMPONENT16_NONLINEAR_NV : GL_DEPTH_COMPONENT16;
        textureFormat = GL_DEPTH_COMPONENT;
        type = GL_UNSIGNED_SHORT;
    }

    // Unlike CreateColorSurface, this generates no texture name: an ID without a registered name
    // falls through to the renderbuffer.
    if (texture != 0 && FindNativeTextureName(texture) != 0)
    {
        m_Device.SetTexture(kShaderFragment, 0, 0, texture, kTexDim2D, kNoBias);
        // OpenGL ES 3.0 takes only sized depth formats for depth textures.
        const bool es3 = GetGraphicsCaps().hasUniformBuffers;
        // On 3.0 the nonlinear 16-bit choice ends in the last branch and becomes plain
        // GL_DEPTH_COMPONENT16. On 2.0 the internal format is the unsized one and `type` carries
        // the precision.
        const GLint textureInternal =
            es3 ? static_cast<GLint>(internal == kGL_DEPTH24_STENCIL8_OES    ? GL_DEPTH24_STENCIL8
                                     : internal == kGL_DEPTH_COMPONENT24_OES ? GL_DEPTH_COMPONENT24
                                                                             : GL_DEPTH_COMPONENT16)
                : static_cast<GLint>(textureFormat);
        gl().TexImage2D(GL_TEXTURE_2D, 0, textureInternal, width, height, 0, textureFormat, type, nullptr);
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        if ((flags & RenderSurfaceBase::kShadowCompare) != 0)
        {
            // With comparison on, a shadow sampler returns the result of reference <= stored depth
            // instead of the depth: 0.4 against a stored 0.5 passes.
            gl().TexParameteri(GL_TEXTURE_2D, kGL_TEXTURE_COMPARE_MODE, kGL_COMPARE_REF_TO_TEXTURE);
            gl().TexParameteri(GL_TEXTURE_2D, kGL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        }
        return surface;
    }
    if (format != kDepthFormatNone)
    {
        gl().GenRenderbuffers(1, &surface->renderBuffer);
        gl().BindRenderbuffer(GL_RENDERBUFFER, surface->renderBuffer);
        const GlesExtensionEntryPoints& extensions = GetGlesExtensionEntryPoints();
        const auto multisample = extensions.renderbufferStorageMultisample != nullptr
                                     ? extensions.renderbufferStorageMultisample
                                     : GetGlesEntryPoints().glRenderbufferStorageMultisample;
        if (surface->samples > 1 && caps.hasMultiSample && multisample != nullptr)
            multisample(GL_RENDERBUFFER, surface->samples, internal, width, height);
        else
            gl().RenderbufferStorage(GL_RENDERBUFFER, internal, width, height);
    }
    return surface;
}

// Returns false when the set equals the pending one. At most four colours are taken, and a null
// array counts as none. The new framebuffer is not bound here but in BindPendingTargets.
bool RenderSurfacesGLES::SetRenderTargets(int count, RenderSurfaceBase* const* colors, RenderSurfaceBase* depth,
                                          int mipLevel, int face)
{
    RenderTargetSetGLES set;
    count = colors != nullptr ? std::clamp(count, 0, 4) : 0;
    for (int i = 0; i < count; ++i)
        set.colors[i] = AsGLES(colors[i]);
    set.depth = AsGLES(depth);
    set.count = count;
    set.mipLevel = mipLevel;
    set.face = face;
    if (set == m_Pending)
        return false;
    m_Device.GetFrameStats().GetCounters().renderTargetChanges += 1;
    EnsureDefaultFramebufferKnown();
    // Discards act on the framebuffer GL has bound now, and DiscardAttachments still consults the
    // old m_Pending, so this must run before the set is replaced.
    FlushDiscardsOrClears(false);
    m_Pending = set;
    m_Bound = false;
    return true;
}

void RenderSurfacesGLES::BindPendingTargets()
{
    if (m_Bound)
        return;
    // Set before the device calls below, so that a call back into this method returns at once.
    m_Bound = true;
    const RenderTargetSetGLES previous = m_BoundSet;
    // FlushDiscardsOrClears works on m_BoundSet, so the new set must be stored before the flush
    // for its own clear marks to be honoured. The old set is kept for the mip step at the end.
    m_BoundSet = m_Pending;
    EnsureDefaultFramebufferKnown();
    gl().BindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer(m_Pending));
    // A GL clear obeys the scissor box, so the scissor is brought up to date before the flush that
    // may clear.
    m_Device.ApplyViewportAndScissor();
    FlushDiscardsOrClears(true);
    if (m_Pending.colors[0] != nullptr)
        m_Pending.colors[0]->shouldClear = 0;
    if (m_Pending.depth != nullptr)
        m_Pending.depth->shouldClear = 0;

    RenderSurfaceGLES* left = previous.colors[0];
    const uint32_t autoMips = RenderSurfaceBase::kGenerateMips | RenderSurfaceBase::kAutoGenerateMips;
    // Mips are built when a target is left, as its level 0 is complete only then. Both flags are
    // needed, and a surface that is also in the new set is skipped because it is about to be drawn
    // to again. Only the first colour target is considered. DeleteSurfaceObjects takes deleted
    // surfaces out of m_BoundSet, which keeps this pointer valid.
    if (left != nullptr && !m_Pending.Contains(left) && (left->flags & autoMips) == autoMips && left->textureID != 0)
    {
        const bool cube = left->dimension == kTexDimCube;
        m_Device.SetTexture(kShaderFragment, 0, 0, left->textureID, cube ? kTexDimCube : kTexDim2D, kNoBias);
        gl().GenerateMipmap(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    }
}

// Takes whatever framebuffer is bound at the first call as the display's, since its name need not
// be 0. It therefore has to run before this class binds another one, which is why both
// SetRenderTargets and BindPendingTargets call it first.
void RenderSurfacesGLES::EnsureDefaultFramebufferKnown()
{
    if (m_DefaultFramebufferKnown)
        return;
    m_DefaultFramebufferKnown = true;
    m_Framebuffers[DefaultSet()] = CurrentFramebuffer();
    GLint bits[5] = {};
    const GLenum queries[5] = {GL_RED_BITS, GL_GREEN_BITS, GL_BLUE_BITS, GL_ALPHA_BITS, GL_DEPTH_BITS};
    for (int i = 0; i < 5; ++i)
        gl().GetIntegerv(queries[i], &bits[i]);
    // 24 or more depth bits report the 24-bit format, 1 to 23 the 16-bit one, and 0 none.
    m_Device.SetBackBufferDepthFormat(bits[4] >= 24 ? kDepthFormat24 : bits[4] > 0 ? kDepthFormat16 : kDepthFormatNone);
    const auto is = [&](int r, int g, int b, int a)
    { return bits[0] == r && bits[1] == g && bits[2] == b && bits[3] == a; };
    // Only exact matches count: 5, 6, 5, 0 is RGB565, while 8, 8, 8, 0 and 8, 8, 8, 8 both end as
    // ARGB32.
    if (is(4, 4, 4, 4))
        m_BackBufferFormat = kRTFormatARGB4444;
    else if (is(5, 6, 5, 0))
        m_BackBufferFormat = kRTFormatRGB565;
    else if (is(5, 5, 5, 1))
        m_BackBufferFormat = kRTFormatARGB1555;
    else
        m_BackBufferFormat = kRTFormatARGB32;
    m_BackBufferColor.format = m_BackBufferFormat;
}

// Carries out the clear marks or the discard marks of the bound set, depending on `clear`. Either
// way both marks are reset on the first colour and the depth surface, so a mark is acted on once
// at most.
void RenderSurfacesGLES::FlushDiscardsOrClears(bool clear)
{
    RenderSurfaceGLES* color = m_BoundSet.colors[0];
    RenderSurfaceGLES* depth = m_BoundSet.depth;
    bool colorAsked = false, depthAsked = false;
    if (color != nullptr)
    {
        colorAsked = (clear ? color->shouldClear : color->shouldDiscard) != 0;
        color->shouldClear = color->shouldDiscard = 0;
    }
    if (depth != nullptr)
    {
        depthAsked = (clear ? depth->shouldClear : depth->shouldDiscard) != 0;
        depth->shouldClear = depth->shouldDiscard = 0;
    }
    if (!colorAsked && !depthAsked)
        return;
    if (clear)
    {
        const uint32_t flags = (colorAsked ? static_cast<uint32_t>(kGfxClearColor) : 0u) |
                               (depthAsked ? static_cast<uint32_t>(kGfxClearDepth | kGfxClearStencil) : 0u);
        // Stencil is cleared along with depth. The values are opaque black, the farthest depth and
        // stencil 0.
        m_Device.Clear(flags, {0.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0);
    }
    else
        DiscardAttachments(colorAsked, depthAsked);
}

// Tells the driver that the contents of the currently bound framebuffer are no longer needed,
// which spares tile-based GPUs from writing them to memory. It does nothing without the extension.
void RenderSurfacesGLES::DiscardAttachments(bool color, bool depth)
{
    const auto discard = GetGlesExtensionEntryPoints().glDiscardFramebufferEXT;
    if (!GetGraphicsCaps().hasDiscardFramebuffer || discard == nullptr || (!color && !depth))
        return;
    // The extension names the buffers of framebuffer 0 differently from the attachments of a
    // framebuffer object. A back buffer may itself live in a framebuffer object, so the surface's
    // flag alone does not decide.
    const bool display = m_Pending.colors[0] != nullptr && m_Pending.colors[0]->backBuffer && CurrentFramebuffer() == 0;
    GLenum attachments[3];
    GLsizei count = 0;
    if (color)
        attachments[count++] = display ? kGL_COLOR_EXT : GL_COLOR_ATTACHMENT0;
    if (depth)
    {
        attachments[count++] = display ? kGL_DEPTH_EXT : GL_DEPTH_ATTACHMENT;
        attachments[count++] = display ? kGL_STENCIL_EXT : GL_STENCIL_ATTACHMENT;
    }
    discard(GL_FRAMEBUFFER, count, attachments);
}

// Only sets marks. The discard follows when the targets change, while the clear mark makes the
// next bind start from defined contents.
void RenderSurfacesGLES::DiscardContents(RenderSurfaceBase* surface)
{
    if (surface == nullptr)
        return;
    const bool discardable = GetGraphicsCaps().hasDiscardFramebuffer;
    // A discard reaches only what is attached to the current framebuffer, so a surface that is not
    // a current target is marked for clearing alone. Of the colour targets, only slot 0 counts as
    // current.
    const bool active = surface->colorSurface ? surface == m_Pending.colors[0] : surface == m_Pending.depth;
    surface->shouldDiscard = active && discardable ? 1 : 0;
    surface->shouldClear = 1;
}

void RenderSurfacesGLES::BeginFrame()
{
    m_BackBufferColor.shouldClear = 1;
    m_BackBufferDepth.shouldClear = 1;
    // The pending set is assigned directly, so no discard is flushed and no target change is
    // counted. The next BindPendingTargets performs the two clears marked above.
    m_Pending = DefaultSet();
    m_Bound = false;
}

// Depth is not needed once the frame is finished. Colour is kept because it is what gets
// displayed.
void RenderSurfacesGLES::EndFrame()
{
    if (m_BoundSet.depth == &m_BackBufferDepth)
        DiscardAttachments(false, true);
}

// Returns the cached framebuffer of the set or builds one. A cache hit leaves the GL binding
// alone, but a build leaves the new framebuffer bound, so callers bind what they need afterwards
// and read the current binding beforehand.
GLuint RenderSurfacesGLES::GetFramebuffer(const RenderTargetSetGLES& set)
{
    if (auto it = m_Framebuffers.find(set); it != m_Framebuffers.end())
        return it->second;
    const GraphicsCaps& caps = GetGraphicsCaps();
    const GlesExtensionEntryPoints& extensions = GetGlesExtensionEntryPoints();
    GLuint framebuffer = 0;
    gl().GenFramebuffers(1, &framebuffer);
    gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLenum drawBuffers[4] = {};
    for (int i = 0; i < set.count; ++i)
    {
        const RenderSurfaceGLES* surface = set.colors[i];
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        if (surface == nullptr)
            continue;
        const GLuint texture = surface->textureID != 0 ? FindNativeTextureName(surface->textureID) : 0;
        // Without a native texture the surface's renderbuffer is attached. If that is 0 too, the
        // slot stays empty and its draw buffer is 0, which is GL_NONE.
        if (texture == 0 || IsDepthOnlyRenderTextureFormat(surface->format))
        {
            gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, surface->renderBuffer);
            drawBuffers[i] = surface->renderBuffer != 0 ? attachment : 0;
            continue;
        }
        drawBuffers[i] = attachment;
        // Multisampled rendering into a texture is set up for 2D textures only. Cube faces are
        // attached directly, whatever their sample count.
        if (surface->dimension == kTexDimCube)
        {
            // Faces are limited to 0..5: -1 becomes 0 and 7 becomes 5.
            const int face = set.face < 0 ? 0 : std::min(set.face, 5);
            gl().FramebufferTexture2D(GL_FRAMEBUFFER, attachment,
                                      GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), texture,
                                      set.mipLevel);
        }
        else if (surface->samples > 1 && caps.hasMSRenderToTexture &&
                 extensions.framebufferTexture2DMultisample != nullptr)
            extensions.framebufferTexture2DMultisample(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel,
                                                       surface->samples);
        else
            gl().FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, set.mipLevel);
    }
    if (caps.hasNVDrawBuffers && extensions.glDrawBuffersNV != nullptr)
        extensions.glDrawBuffersNV(set.count, drawBuffers);

    if (const RenderSurfaceGLES* depth = set.depth)
    {
        // Relies on the dimension mark that CreateDepthSurface sets for packed storage. When it is
        // absent, name 0 is attached as stencil, meaning no stencil buffer.
        const bool stencil = caps.hasPackedDepthStencil && depth->dimension == 1;
        const GLuint texture = depth->textureID != 0 ? FindNativeTextureName(depth->textureID) : 0;
        if (texture != 0)
        {
            gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
            gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                                      caps.hasDepthStencilTexture && stencil ? texture : 0, 0);
        }
        else
        {
            gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->renderBuffer);
            gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                         stencil ? depth->renderBuffer : 0);
        }
    }
    // An incomplete framebuffer is kept and used anyway; its attachments are
    // read so that a debugger shows them.
    if (gl().CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    {
        GLint inspect[6] = {};
        const GLenum attachments[3] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        for (int i = 0; i < 3; ++i)
        {
            gl().GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachments[i],
                                                     GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &inspect[i * 2]);
            if (inspect[i * 2] != GL_NONE)
                gl().GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachments[i],
                                                         GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &inspect[i * 2 + 1]);
        }
    }
    m_Framebuffers[set] = framebuffer;
    return framebuffer;
}

// Binds without performing clears, building mips or touching m_Bound. DeleteSurfaceObjects uses it
// because BindPendingTargets could still work on the surface being deleted.
void RenderSurfacesGLES::BindFramebufferOfPending()
{
    gl().BindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer(m_Pending));
    m_Device.ApplyViewportAndScissor();
}

// Nulls the caller's handle once the surface is deleted. Back buffer surfaces are left as they
// are, handle included.
void RenderSurfacesGLES::DestroySurface(RenderSurfaceBase*& handle)
{
    RenderSurfaceGLES* surface = AsGLES(handle);
    if (surface == nullptr || surface->backBuffer)
        return;
    DeleteSurfaceObjects(*surface);
    delete surface;
    handle = nullptr;
}

void RenderSurfacesGLES::DeleteSurfaceObjects(RenderSurfaceGLES& surface)
{
    if (surface.textureID != 0)
        m_Device.DeleteTexture(surface.textureID);
    // The keys hold the surface's address. An entry left behind could match a later surface
    // allocated at the same address and hand out a framebuffer with the wrong attachments.
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        // Name 0 is the window system's framebuffer and not an object that can be deleted.
        if (!it->first.Contains(&surface) || it->second == 0)
        {
            ++it;
            continue;
        }
        const GLuint previous = CurrentFramebuffer();
        gl().BindFramebuffer(GL_FRAMEBUFFER, it->second);
        for (int i = 0; i < 4; ++i)
            gl().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), GL_TEXTURE_2D, 0,
                                      0);
        gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
        gl().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        // Restores the earlier binding, unless that was the framebuffer about to be deleted, in
        // which case 0 is bound.
        gl().BindFramebuffer(GL_FRAMEBUFFER, previous == it->second ? 0 : previous);
        gl().DeleteFramebuffers(1, &it->second);
        it = m_Framebuffers.erase(it);
    }
    // The surface is a wanted target, so rendering moves to the default set and is bound at once.
    // Both sets are replaced, so neither keeps the address.
    if (m_Pending.Contains(&surface))
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        m_Pending = DefaultSet();
        m_BoundSet = m_Pending;
        m_Bound = true;
        BindFramebufferOfPending();
    }
    else if (m_BoundSet.Contains(&surface))
    {
        // Here the surface is only in the set that was bound last, and the pending set is intact.
        // It is bound right away, and m_BoundSet gives up the address before the surface is freed.
        m_BoundSet = DefaultSet();
        m_Bound = false;
        BindFramebufferOfPending();
        m_BoundSet = m_Pending;
        m_Bound = true;
    }
    if (surface.renderBuffer != 0)
        gl().DeleteRenderbuffers(1, &surface.renderBuffer);
    surface.renderBuffer = 0;
}

// Averages the samples of the currently bound framebuffer into `destination`. It returns with
// separate read and draw bindings, so GrabIntoRenderTexture and PrepareResolvedCopy bind
// GL_FRAMEBUFFER again afterwards.
void RenderSurfacesGLES::ResolveMultisample(RenderSurfaceGLES* destination)
{
    const auto resolve = GetGlesExtensionEntryPoints().glResolveMultisampleFramebufferAPPLE;
    if (!GetGraphicsCaps().hasAppleMSAA || resolve == nullptr)
        return;
    if (m_BoundSet.depth != nullptr && m_BoundSet.depth->shouldDiscard)
    {
        DiscardAttachments(false, true);
        m_BoundSet.depth->shouldDiscard = 0;
    }
    // Must be read before GetFramebuffer, which leaves another framebuffer bound when it has to
    // build one.
    const GLuint current = CurrentFramebuffer();
    // A null destination selects the pair of templates, the same key RegisterFramebuffer uses when
    // both of its surfaces are null.
    const GLuint target =
        GetFramebuffer(SingleSet(destination != nullptr ? destination : &m_ColorTemplate, &m_DepthTemplate));
    gl().BindFramebuffer(kGL_DRAW_FRAMEBUFFER_APPLE, target);
    gl().BindFramebuffer(kGL_READ_FRAMEBUFFER_APPLE, current);
    resolve();
    if (const auto discard = GetGlesExtensionEntryPoints().glDiscardFramebufferEXT;
        discard != nullptr && GetGraphicsCaps().hasDiscardFramebuffer)
    {
        const GLenum attachment = GL_COLOR_ATTACHMENT0;
        discard(GL_FRAMEBUFFER, 1, &attachment);
    }
    if (m_BoundSet.colors[0] != nullptr)
        m_BoundSet.colors[0]->shouldDiscard = 0;
}

// The source is only checked here: the resolve reads the framebuffer that is bound, so the source
// must be the current target. The destination needs a texture with a native name and the source a
// renderbuffer.
void RenderSurfacesGLES::ResolveColorSurface(RenderSurfaceBase* source, RenderSurfaceBase* destination)
{
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    RenderSurfaceGLES* from = AsGLES(source);
    RenderSurfaceGLES* to = AsGLES(destination);
    if (to->textureID == 0 || FindNativeTextureName(to->textureID) == 0 || from->renderBuffer == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    ResolveMultisample(to);
}

// GL cannot read pixels from a multisampled framebuffer, so the target is first resolved into a
// temporary texture of one sample, whose framebuffer is left bound for reading. Null means no copy
// was made and the binding is unchanged. The caller saves the binding beforehand and hands it to
// FinishResolvedCopy together with the copy.
RenderSurfaceGLES* RenderSurfacesGLES::PrepareResolvedCopy()
{
    RenderSurfaceGLES* source = m_Pending.colors[0];
    if (source == nullptr || source->samples <= 1 || !GetGraphicsCaps().hasAppleMSAA)
        return nullptr;
    RenderSurfaceGLES* copy =
        CreateColorSurface(m_Device.CreateTextureID(), source->width, source->height, kTexDim2D, 0, source->format, 1);
    if (copy == nullptr)
        return nullptr;
    ResolveMultisample(copy);
    gl().BindFramebuffer(GL_FRAMEBUFFER, GetFramebuffer(SingleSet(copy, &m_DepthTemplate)));
    return copy;
}

void RenderSurfacesGLES::FinishResolvedCopy(GLuint framebuffer, RenderSurfaceGLES* copy)
{
    // The old framebuffer is bound before the copy is destroyed. Otherwise DeleteSurfaceObjects
    // would find the copy's framebuffer current and leave 0 bound.
    gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    if (copy != nullptr)
    {
        RenderSurfaceBase* handle = copy;
        DestroySurface(handle);
    }
}

// Copies a rectangle of the current target to the lower left corner of the destination's level 0.
// The destination must be a texture and not a back buffer.
void RenderSurfacesGLES::GrabIntoRenderTexture(RenderSurfaceBase* destination, int x, int y, int width, int height)
{
    RenderSurfaceGLES* target = AsGLES(destination);
    if (target == nullptr || target->backBuffer || target->textureID == 0)
        return;
    BindPendingTargets();
    const GLuint framebuffer = CurrentFramebuffer();
    RenderSurfaceGLES* copy = nullptr;
    const RenderSurfaceGLES* source = m_Pending.colors[0];
    if (ActiveTargetIsMultisampled() && GetGraphicsCaps().hasAppleMSAA)
    {
        // A grab of the whole target can resolve straight into the destination. A smaller
        // rectangle needs the temporary copy, because the resolve takes no rectangle.
        if (x == 0 && y == 0 && source != nullptr && width == source->width && height == source->height)
        {
            ResolveMultisample(target);
            gl().BindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            return;
        }
        copy = PrepareResolvedCopy();
    }
    m_Device.SetTexture(kShaderFragment, 0, 0, target->textureID, kTexDim2D, kNoBias);
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl().CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    FinishResolvedCopy(framebuffer, copy);
}

bool RenderSurfacesGLES::ReadbackImage(const GfxImageView& image, int x, int y, int width, int height, int destX,
                                       int destY)
{
    // Checked before any GL call, so a refused request leaves bindings and pending targets
    // untouched.
    uint8_t* destination = ReadbackDestination(image, width, height, destX, destY);
    if (destination == nullptr)
        return false;
    BindPendingTargets();
    const GLuint framebuffer = CurrentFramebuffer();
    RenderSurfaceGLES* copy = PrepareResolvedCopy();
    // Rows are written without padding. The default alignment of 4 would pad an RGB24 row of 5
    // pixels from 15 to 16 bytes.
    gl().PixelStorei(GL_PACK_ALIGNMENT, 1);
    GLint readFormat = 0, readType = 0;
    gl().GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    gl().GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    const TextureFormatGLES20& row = GetTextureFormatGLES20(image.format);
    bool ok = true;
    // The pixels go straight into the image when the driver's own read format is the image's, or
    // when the image is RGBA32 with unpadded rows. Both cases need a rectangle as wide as the
    // image, as ReadPixels is given no row length.
    if (row.format != 0 && static_cast<GLenum>(readFormat) == row.format && static_cast<GLenum>(readType) == row.type &&
        width == image.width)
        gl().ReadPixels(x, y, width, height, row.format, row.type, destination);
    else if (image.format == kTexFormatRGBA32 && row.format == GL_RGBA && width == image.width &&
             image.rowBytes == width * 4)
        gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
    else
    {
        // GL_RGBA with unsigned bytes is the general way to read, so other cases go through a
        // packed buffer and are converted: 100 x 50 pixels take 20000 bytes.
        std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        gl().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        const GfxImageView source = {kTexFormatRGBA32, width, height, width * 4, rgba.data()};
        // This view starts at the rectangle's first pixel but keeps the row size of the whole
        // image, so each converted row lands below the last one at the right column.
        const GfxImageView target = {image.format, width, height, image.rowBytes, destination};
        ok = GetTextureFormatServices().blitImage(target, source);
    }
    FinishResolvedCopy(framebuffer, copy);
    return ok;
}

// Answers from the pending set, so a new target is visible before it is bound. An index outside
// 0..3 gives null.
RenderSurfaceBase* RenderSurfacesGLES::GetActiveColorSurface(int index) const
{
    return index >= 0 && index < 4 ? m_Pending.colors[index] : nullptr;
}

// Without a colour target, or with the back buffer, this is the format worked out in
// EnsureDefaultFramebufferKnown.
int RenderSurfacesGLES::GetDefaultFormat() const
{
    const RenderSurfaceGLES* color = m_Pending.colors[0];
    return color != nullptr && !color->backBuffer ? color->format : m_BackBufferFormat;
}

// An empty first slot counts as having colour. Only a surface of a depth-only format gives false.
bool RenderSurfacesGLES::ActiveTargetHasColor() const
{
    const RenderSurfaceGLES* color = m_Pending.colors[0];
    return color == nullptr || color->backBuffer || !IsDepthOnlyRenderTextureFormat(color->format);
}

bool RenderSurfacesGLES::ActiveTargetIsMultisampled() const
{
    return m_Pending.colors[0] != nullptr && m_Pending.colors[0]->samples > 1;
}

// Forgets the framebuffer names without any GL call, so no current context is needed. The default
// framebuffer is asked for again at the next target change or bind.
void RenderSurfacesGLES::CleanupSharedBuffers()
{
    m_Framebuffers.clear();
    m_DefaultFramebufferKnown = false;
    m_Framebuffers[DefaultSet()] = 0;
    m_Bound = false;
}

// Wraps GL objects made elsewhere. Passing the earlier surface keeps its address and texture ID,
// so pointers and cache keys stay valid, and a texture of 0 leaves the registered name as it was.
RenderSurfaceGLES* RenderSurfacesGLES::AdoptBackBufferSurface(RenderSurfaceGLES* existing, GLuint texture,
                                                              GLuint renderBuffer, int width, int height, int samples,
                                                              bool backBuffer)
{
    RenderSurfaceGLES* surface = existing != nullptr ? existing : new RenderSurfaceGLES{};
    if (existing == nullptr)
        surface->textureID = m_Device.CreateTextureID();
    if (texture != 0)
        RegisterNativeTextureName(surface->textureID, texture);
    surface->renderBuffer = renderBuffer;
    surface->width = width;
    surface->height = height;
    surface->samples = std::max(samples, 1);
    surface->backBuffer = backBuffer ? 1 : 0;
    return surface;
}

RenderSurfaceGLES* RenderSurfacesGLES::CreateBackBufferColorSurface(RenderSurfaceGLES* existing, GLuint texture,
                                                                    GLuint renderBuffer, int width, int height,
                                                                    bool is32Bit, int samples, bool backBuffer)
{
    RenderSurfaceGLES* surface =
        AdoptBackBufferSurface(existing, texture, renderBuffer, width, height, samples, backBuffer);
    surface->colorSurface = 1;
    surface->format = is32Bit ? kRTFormatARGB32 : kRTFormatRGB565;
    surface->dimension = kTexDim2D;
    return surface;
}

RenderSurfaceGLES* RenderSurfacesGLES::CreateBackBufferDepthSurface(RenderSurfaceGLES* existing, GLuint texture,
                                                                    GLuint renderBuffer, int width, int height,
                                                                    bool is24Bit, int samples, bool backBuffer)
{
    RenderSurfaceGLES* surface =
        AdoptBackBufferSurface(existing, texture, renderBuffer, width, height, samples, backBuffer);
    surface->colorSurface = 0;
    surface->format = is24Bit ? kDepthFormat24 : kDepthFormat16;
    return surface;
}

// Frees the description alone and leaves the GL objects untouched. DestroySurface refuses surfaces
// marked as back buffers, so those are released here.
void RenderSurfacesGLES::FreeBackBufferSurface(RenderSurfaceGLES* surface)
{
    delete surface;
}

// Stores a framebuffer made elsewhere, so that GetFramebuffer returns it instead of building one.
// The key only matches sets with mip level 0 and face -1.
void RenderSurfacesGLES::RegisterFramebuffer(RenderSurfaceGLES* color, RenderSurfaceGLES* depth, GLuint framebuffer)
{
    m_Framebuffers[SingleSet(color != nullptr ? color : &m_ColorTemplate,
                             depth != nullptr ? depth : &m_DepthTemplate)] = framebuffer;
}

RenderSurfaceGLES* RenderSurfacesGLES::SetBackBuffer(const RenderSurfaceGLES& color, const RenderSurfaceGLES& depth)
{
    // Looked up by the addresses of the arguments, under which RegisterFramebuffer stored it. The
    // members copied below have other addresses, so the name is entered again for the default set.
    // The casts serve the key's pointer type, and the surfaces are not written to.
    const GLuint framebuffer =
        GetFramebuffer(SingleSet(const_cast<RenderSurfaceGLES*>(&color), const_cast<RenderSurfaceGLES*>(&depth)));
    m_BackBufferColor = color;
    m_BackBufferDepth = depth;
    m_Framebuffers[DefaultSet()] = framebuffer;
    // Keeps EnsureDefaultFramebufferKnown from replacing this framebuffer with the one that
    // happens to be bound.
    m_DefaultFramebufferKnown = true;
    m_BackBufferColor.shouldClear = 1;
    m_BackBufferDepth.shouldClear = 1;
    m_Pending = DefaultSet();
    m_Bound = false;
    // This is the member copy, not the caller's surface, and it is the address the default set
    // uses.
    return &m_BackBufferDepth;
}

} // namespace Orvex
