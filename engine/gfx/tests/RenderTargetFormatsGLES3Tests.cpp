/*
 * Checks the lookup functions that turn render texture codes, depth codes, sized formats and bit
 * counts into GL enums. They are pure functions, so no context or device is needed, and each test
 * runs a table of inputs with their expected results. GL_NONE marks an input that has no matching
 * GL format.
 */
#include "engine/gfx/gles3/RenderTargetFormatsGLES3.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{

TEST(RenderTargetFormatsGLES3, ColorFormatsOfTheRenderTextureTable)
{
    // The position in the array is the format code, five to a row: code 4 is GL_RGB565 and code 19
    // is GL_R32I. Codes 1 and 3 have no colour format.
    const GLenum expected[20] = {GL_RGBA8, GL_NONE,    GL_RGBA16F, GL_NONE,     GL_RGB565,
                                 GL_RGBA4, GL_RGB5_A1, GL_RGBA8,   GL_RGB10_A2, GL_R11F_G11F_B10F,
                                 GL_RGBA8, GL_RGBA32F, GL_RG32F,   GL_RG16F,    GL_R32F,
                                 GL_R16F,  GL_R8,      GL_RGBA32I, GL_RG32I,    GL_R32I};
    for (int format = 0; format < 20; ++format)
        EXPECT_EQ(expected[format], GetColorRenderTextureFormatGLES3(format)) << format;
    // The two ends behave differently: a code above the table falls back to GL_RGBA8, while a
    // negative one gives GL_NONE.
    EXPECT_EQ(static_cast<GLenum>(GL_RGBA8), GetColorRenderTextureFormatGLES3(25));
    EXPECT_EQ(static_cast<GLenum>(GL_NONE), GetColorRenderTextureFormatGLES3(-1));
}

TEST(RenderTargetFormatsGLES3, DepthFormats)
{
    // One code gives different storage for a texture and for a render buffer. Code 1 is a 16-bit
    // depth texture without stencil, but a packed 24-bit depth and 8-bit stencil render buffer.
    // Code 0 has stencil storage only as a render buffer, and code 3 has neither.
    const struct
    {
        int code;
        GLenum texture;
        GLenum renderbuffer;
    } cases[] = {
        {0, GL_NONE, GL_STENCIL_INDEX8},
        {1, GL_DEPTH_COMPONENT16, GL_DEPTH24_STENCIL8},
        {2, GL_DEPTH_COMPONENT24, GL_DEPTH24_STENCIL8},
        {3, GL_NONE, GL_NONE},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.texture, GetDepthTextureFormatGLES3(c.code)) << c.code;
        EXPECT_EQ(c.renderbuffer, GetDepthRenderbufferFormatGLES3(c.code)) << c.code;
    }
}

TEST(RenderTargetFormatsGLES3, TexImageFormatAndTypeOfSizedFormats)
{
    // GLES 3 accepts only certain format and type pairs for each sized format, and integer formats
    // need the _INTEGER variants. The last row is an unsized format, for which both results are
    // GL_NONE.
    const struct
    {
        GLenum internal;
        GLenum format;
        GLenum type;
    } cases[] = {
        {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {GL_RG32F, GL_RG, GL_FLOAT},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {GL_RGB8_SNORM, GL_RGB, GL_BYTE},
        {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
        {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
        {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
        {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
        {GL_RGBA, GL_NONE, GL_NONE},
    };
    for (const auto& c : cases)
    {
        // Both start at 1 so that an expected GL_NONE, which is 0, has to be written by the
        // function.
        GLenum format = 1, type = 1;
        GetTexImageFormatAndType(c.internal, format, type);
        EXPECT_EQ(c.format, format) << std::hex << c.internal;
        EXPECT_EQ(c.type, type) << std::hex << c.internal;
    }
}

TEST(RenderTargetFormatsGLES3, DisplayColorFormatFromBitCounts)
{
    // All four counts have to match: 8, 8, 8 gives GL_RGB8 or GL_RGBA8 depending on alpha alone.
    // There is no nearest match, so 10, 10, 10, 2 gives GL_NONE.
    const struct
    {
        int r, g, b, a;
        GLenum format;
    } cases[] = {
        {4, 4, 4, 4, GL_RGBA4}, {5, 5, 5, 1, GL_RGB5_A1}, {5, 6, 5, 0, GL_RGB565},
        {8, 8, 8, 0, GL_RGB8},  {8, 8, 8, 8, GL_RGBA8},   {10, 10, 10, 2, GL_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format, GetColorFormatForBits(c.r, c.g, c.b, c.a)) << c.r << c.g << c.b << c.a;
}

} // namespace
} // namespace Orvex
