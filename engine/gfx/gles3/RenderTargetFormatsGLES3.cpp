/*
 * Translates render-surface format codes and channel bit counts into OpenGL sized formats with
 * constant tables and switches. A sized format can then go through GetTexImageFormatAndType, which
 * supplies the format and type pair that glTexImage2D checks even when no pixels are passed.
 * GL_NONE stands for a missing mapping throughout, so callers have to test for it before
 * allocating. The one path that asks the driver reads four bit counts and hands them to the same
 * switch that serves counts given by a caller.
 */
#include "engine/gfx/gles3/RenderTargetFormatsGLES3.h"

#include "engine/gfx/GlDispatch.h"

#include <cstdint>

namespace Orvex
{
namespace
{

// The position is the render-texture format code, so entries can't be reordered; code 9, for
// example, gives GL_R11F_G11F_B10F. Growing the table also means raising the literal 20 in
// GetColorRenderTextureFormatGLES3.
const GLenum kColorFormats[20] = {
    GL_RGBA8,    GL_NONE,           GL_RGBA16F, GL_NONE,    GL_RGB565, GL_RGBA4, GL_RGB5_A1, GL_RGBA8,
    GL_RGB10_A2, GL_R11F_G11F_B10F, GL_RGBA8,   GL_RGBA32F, GL_RG32F,  GL_RG16F, GL_R32F,    GL_R16F,
    GL_R8,       GL_RGBA32I,        GL_RG32I,   GL_R32I,
};

struct TexImageFormat
{
    GLenum internalFormat;
    GLenum format;
    GLenum type;
};

// ES 3.0 accepts only certain pairs with a sized format, sometimes several, and one is listed for
// each. Integer formats need the _INTEGER pixel formats, since glTexImage2D rejects mixing them
// with normalized ones.
const TexImageFormat kTexImageFormats[] = {
    {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE},
    {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
    {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
    {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
    {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {GL_R8_SNORM, GL_RED, GL_BYTE},
    {GL_RG8_SNORM, GL_RG, GL_BYTE},
    {GL_RGB8_SNORM, GL_RGB, GL_BYTE},
    {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
    {GL_R16F, GL_RED, GL_HALF_FLOAT},
    {GL_RG16F, GL_RG, GL_HALF_FLOAT},
    {GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
    {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
    {GL_R32F, GL_RED, GL_FLOAT},
    {GL_RG32F, GL_RG, GL_FLOAT},
    {GL_RGB32F, GL_RGB, GL_FLOAT},
    {GL_RGBA32F, GL_RGBA, GL_FLOAT},
    {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
    {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV},
    {GL_R8I, GL_RED_INTEGER, GL_BYTE},
    {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE},
    {GL_R16I, GL_RED_INTEGER, GL_SHORT},
    {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
    {GL_R32I, GL_RED_INTEGER, GL_INT},
    {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT},
    {GL_RG8I, GL_RG_INTEGER, GL_BYTE},
    {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RG16I, GL_RG_INTEGER, GL_SHORT},
    {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RG32I, GL_RG_INTEGER, GL_INT},
    {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT},
    {GL_RGB8I, GL_RGB_INTEGER, GL_BYTE},
    {GL_RGB8UI, GL_RGB_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGB16I, GL_RGB_INTEGER, GL_SHORT},
    {GL_RGB16UI, GL_RGB_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RGB32I, GL_RGB_INTEGER, GL_INT},
    {GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT},
    {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE},
    {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE},
    {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT},
    {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT},
    {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
    {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT},
    {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV},
    {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
    {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
    {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
    {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
    {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
};

} // namespace

GLenum GetColorRenderTextureFormatGLES3(int renderTextureFormat)
{
    if (renderTextureFormat < 0)
        return GL_NONE;
    if (renderTextureFormat >= 20)
        return GL_RGBA8;
    return kColorFormats[renderTextureFormat];
}

GLenum GetDepthTextureFormatGLES3(int depthFormat)
{
    switch (depthFormat)
    {
    case 1:
        return GL_DEPTH_COMPONENT16;
    case 2:
        return GL_DEPTH_COMPONENT24;
    default:
        return GL_NONE;
    }
}

// Unlike the texture mapping, code 0 still yields a stencil-only buffer, and codes 1 and 2 share
// one packed format, so a 16-bit request gets 24 depth bits plus 8 stencil bits.
GLenum GetDepthRenderbufferFormatGLES3(int depthFormat)
{
    switch (depthFormat)
    {
    case 0:
        return GL_STENCIL_INDEX8;
    case 1:
    case 2:
        return GL_DEPTH24_STENCIL8;
    default:
        return GL_NONE;
    }
}

void GetTexImageFormatAndType(GLenum internalFormat, GLenum& outFormat, GLenum& outType)
{
    for (const TexImageFormat& entry : kTexImageFormats)
    {
        if (entry.internalFormat == internalFormat)
        {
            outFormat = entry.format;
            outType = entry.type;
            return;
        }
    }
    // Both outputs are written on a miss too, so the caller is not left with its old values.
    outFormat = GL_NONE;
    outType = GL_NONE;
}

GLenum GetColorFormatForBits(int red, int green, int blue, int alpha)
{
    // One count per byte: 5, 6, 5, 0 packs to 0x05060500 and selects GL_RGB565, while 10, 10, 10,
    // 2 packs to 0x0A0A0A02 and falls to GL_NONE. Counts must stay within 0 to 255 or they spill
    // into the neighbouring byte.
    const uint32_t bits = static_cast<uint32_t>(red) << 24 | static_cast<uint32_t>(green) << 16 |
                          static_cast<uint32_t>(blue) << 8 | static_cast<uint32_t>(alpha);
    switch (bits)
    {
    case 0x04040404:
        return GL_RGBA4;
    case 0x05050501:
        return GL_RGB5_A1;
    case 0x05060500:
        return GL_RGB565;
    case 0x08080800:
        return GL_RGB8;
    case 0x08080808:
        return GL_RGBA8;
    default:
        return GL_NONE;
    }
}

GLenum GetBackBufferColorFormat()
{
    // Zeroed first because a failed query leaves its variable untouched; all four at zero then end
    // in GL_NONE.
    GLint red = 0, green = 0, blue = 0, alpha = 0;
    gl().GetIntegerv(GL_RED_BITS, &red);
    gl().GetIntegerv(GL_GREEN_BITS, &green);
    gl().GetIntegerv(GL_BLUE_BITS, &blue);
    gl().GetIntegerv(GL_ALPHA_BITS, &alpha);
    return GetColorFormatForBits(red, green, blue, alpha);
}

} // namespace Orvex
