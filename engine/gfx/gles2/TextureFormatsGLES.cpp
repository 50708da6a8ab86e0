/*
 * Maps texture format codes to the enums the driver calls take, with one table for OpenGL ES 2.0
 * and one for 3.0. The code is the row index in both, so rows must keep their places. Codes out of
 * range get a shared all-zero row, so callers can test a field instead of the code. The helpers
 * that classify codes and compute sizes work on fixed code ranges and have to agree with the rows.
 */
#include "engine/gfx/gles2/TextureFormatsGLES.h"

#include <algorithm>

namespace Orvex
{
namespace
{

// Extension enums, spelled out so that every header version agrees.
constexpr GLenum kGL_BGRA_EXT = 0x80E1;
constexpr GLenum kGL_SRGB_EXT = 0x8C40;
constexpr GLenum kGL_SRGB_ALPHA_EXT = 0x8C42;
constexpr GLenum kGL_HALF_FLOAT_OES = 0x8D61;
constexpr GLenum kGL_DXT1 = 0x83F0;
constexpr GLenum kGL_DXT3 = 0x83F2;
constexpr GLenum kGL_DXT5 = 0x83F3;
constexpr GLenum kGL_SRGB_DXT1_NV = 0x8C4C;
constexpr GLenum kGL_SRGB_DXT3_NV = 0x8C4E;
constexpr GLenum kGL_SRGB_DXT5_NV = 0x8C4F;
constexpr GLenum kGL_PVRTC_RGB_2 = 0x8C01;
constexpr GLenum kGL_PVRTC_RGBA_2 = 0x8C03;
constexpr GLenum kGL_PVRTC_RGB_4 = 0x8C00;
constexpr GLenum kGL_PVRTC_RGBA_4 = 0x8C02;
constexpr GLenum kGL_ETC1 = 0x8D64;
constexpr GLenum kGL_ATC_RGB = 0x8C92;
constexpr GLenum kGL_ATC_RGBA_INTERPOLATED = 0x87EE;
constexpr GLenum kGL_ASTC_4x4 = 0x93B0;

const TextureFormatGLES20 kEmpty20 = {0, 0, 0, 0};

// A row with format 0 and a fallback names the code to convert to: 5 goes to 4, 8 to 3 and 9 to 1.
// Code 6 has both, for drivers without half-float textures. Rows 30 to 36 have no sRGB format, so
// an sRGB request finds 0 there.
const TextureFormatGLES20 kTable20[37] = {
    {0, 0, 0, 0},
    {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0},
    {GL_RGB, kGL_SRGB_EXT, GL_UNSIGNED_BYTE, 0},
    {GL_RGBA, kGL_SRGB_ALPHA_EXT, GL_UNSIGNED_BYTE, 0},
    {0, 0, 0, 4},
    {GL_RGBA, kGL_SRGB_ALPHA_EXT, kGL_HALF_FLOAT_OES, 4},
    {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0},
    {0, 0, 0, 3},
    {0, 0, 0, 1},
    {kGL_DXT1, kGL_SRGB_DXT1_NV, 0, 0},
    {kGL_DXT3, kGL_SRGB_DXT3_NV, 0, 0},
    {kGL_DXT5, kGL_SRGB_DXT5_NV, 0, 0},
    {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0},
    {kGL_BGRA_EXT, kGL_BGRA_EXT, GL_UNSIGNED_BYTE, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {}, // 15-29
    {kGL_PVRTC_RGB_2, 0, 0, 0},
    {kGL_PVRTC_RGBA_2, 0, 0, 0},
    {kGL_PVRTC_RGB_4, 0, 0, 0},
    {kGL_PVRTC_RGBA_4, 0, 0, 0},
    {kGL_ETC1, 0, 0, 0},
    {kGL_ATC_RGB, 0, 0, 0},
    {kGL_ATC_RGBA_INTERPOLATED, 0, 0, 0},
};

const TextureFormatGLES30 kEmpty30 = {kTexKindNone, 0, 0, 0, 0, 0};

TextureFormatGLES30 Plain(GLenum internal, GLenum srgb, GLenum format, GLenum type)
{
    return {kTexKindPlain, internal, srgb, format, type, 0};
}

TextureFormatGLES30 Compressed(GLenum internal, GLenum srgb = 0)
{
    return {kTexKindCompressed, internal, srgb, 0, 0, 0};
}

struct Table30
{
    // Zeroed rows have kind kTexKindNone, so codes the constructor does not fill, such as 14 to 29
    // and 38 to 40, read as unavailable.
    TextureFormatGLES30 rows[60] = {};

    Table30()
    {
        rows[1] = Plain(GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE);
        rows[2] = Plain(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        rows[3] = Plain(GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE);
        rows[4] = Plain(GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE);
        rows[5] = {kTexKindConverted, 0, 0, 0, 0, 4};
        rows[6] = Plain(GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT);
        rows[7] = Plain(GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
        rows[8] = {kTexKindConverted, 0, 0, 0, 0, 3};
        rows[9] = Plain(GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE);
        rows[10] = Compressed(kGL_DXT1, kGL_SRGB_DXT1_NV);
        rows[11] = Compressed(kGL_DXT3, kGL_SRGB_DXT3_NV);
        rows[12] = Compressed(kGL_DXT5, kGL_SRGB_DXT5_NV);
        rows[13] = Plain(GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
        rows[30] = Compressed(kGL_PVRTC_RGB_2);
        rows[31] = Compressed(kGL_PVRTC_RGBA_2);
        rows[32] = Compressed(kGL_PVRTC_RGB_4);
        rows[33] = Compressed(kGL_PVRTC_RGBA_4);
        // ETC2 decoders also read ETC1 data, so code 34 needs no ETC1 extension here.
        rows[34] = Compressed(GL_COMPRESSED_RGB8_ETC2);
        rows[35] = Compressed(kGL_ATC_RGB);
        rows[36] = Compressed(kGL_ATC_RGBA_INTERPOLATED);
        rows[37] = Plain(kGL_BGRA_EXT, 0, kGL_BGRA_EXT, GL_UNSIGNED_BYTE);
        const GLenum eac[] = {GL_COMPRESSED_R11_EAC,       GL_COMPRESSED_SIGNED_R11_EAC,
                              GL_COMPRESSED_RG11_EAC,      GL_COMPRESSED_SIGNED_RG11_EAC,
                              GL_COMPRESSED_RGB8_ETC2,     GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2,
                              GL_COMPRESSED_RGBA8_ETC2_EAC};
        for (int code = 41; code <= 47; ++code)
            rows[code] = Compressed(eac[code - 41]);
        // Both ASTC ranges map to the same six block sizes (4x4, 5x5, 6x6,
        // 8x8, 10x10, 12x12: enums 0x93B0, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD).
        const GLenum astc[] = {kGL_ASTC_4x4, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD};
        // Codes 48 to 53 take the six sizes in order and 54 starts again: (54 - 48) % 6 is 0,
        // which is 4x4.
        for (int code = 48; code <= 59; ++code)
            rows[code] = Compressed(astc[(code - 48) % 6]);
    }
};

// Counts 4x4 blocks with partial ones rounded up: 10x6 pixels give 3 * 2 = 6 blocks, and 1x1 still
// gives one.
int Blocks(int width, int height)
{
    return ((width + 3) / 4) * ((height + 3) / 4);
}

} // namespace

const TextureFormatGLES20& GetTextureFormatGLES20(int code)
{
    return code >= 0 && code < 37 ? kTable20[code] : kEmpty20;
}

bool IsCompressedTextureFormatGLES20(int code)
{
    // Codes 38 to 59 count as compressed although the 2.0 table ends at 36; their empty row makes
    // the 2.0 upload decode them in software. Code 37 is left out because it is uncompressed BGRA.
    return (code >= 10 && code <= 12) || (code >= 30 && code <= 36) || (code >= 38 && code <= 59);
}

const char* GetCompressedFormatFamilyName(int code)
{
    if (code >= 10 && code <= 12)
        return "DXT";
    if (code >= 30 && code <= 33)
        return "PVRTC";
    if (code == 34)
        return "ETC1";
    if (code == 35 || code == 36)
        return "ATC";
    if (code >= 41 && code <= 44)
        return "EAC";
    if (code >= 45 && code <= 47)
        return "ETC2";
    return "UNKNOWN";
}

int32_t GetCompressedImageSizeGLES20(int code, int width, int height)
{
    switch (code)
    {
    case 10:
    case 35:
    case 34:
        // A 10x6 image takes 6 * 8 = 48 bytes here and 96 in the 16-byte block formats below.
        return Blocks(width, height) * 8;
    case 11:
    case 12:
    case 36:
        return Blocks(width, height) * 16;
    case 30:
    case 31:
        // At 2 bits per pixel a width below 16 counts as 16 and a height below 8 as 8, so an 8x8
        // image takes 32 * 8 bits, or 32 bytes.
        return ((width < 16 ? 32 : 2 * width) * std::max(height, 8) + 7) / 8;
    case 32:
    case 33:
        // At 4 bits per pixel the least width is 8, which again makes 32 bytes the smallest size.
        return ((width < 8 ? 32 : 4 * width) * std::max(height, 8) + 7) / 8;
    default:
        return 0;
    }
}

const TextureFormatGLES30& GetTextureFormatGLES30(int code)
{
    // Built on the first call; the references returned stay valid until the program exits.
    static const Table30 table;
    return code >= 0 && code < 60 ? table.rows[code] : kEmpty30;
}

} // namespace Orvex
