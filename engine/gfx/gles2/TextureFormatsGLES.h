#pragma once

// How the OpenGL ES devices send each texture format of the texture code to
// the driver: the 2.0 table (format, sRGB variant, type, fallback) and the
// 3.0 table (plain, converted, compressed), the family names used in
// messages and the compressed image sizes of the 2.0 device.

#include "engine/gfx/TextureFormatCodes.h"

#include <GLES3/gl3.h>

#include <cstdint>

namespace Orvex
{
struct TextureFormatGLES20
{
    GLenum format; // also the internal format; 0 none
    GLenum srgbFormat;
    GLenum type; // 0 for compressed formats
    int32_t fallback;
};

// Row `code` of the 2.0 table; codes outside 0-36 get an empty row.
const TextureFormatGLES20& GetTextureFormatGLES20(int code);
bool IsCompressedTextureFormatGLES20(int code);
// "DXT", "PVRTC", "ETC1", "ATC", "EAC", "ETC2" or "UNKNOWN".
const char* GetCompressedFormatFamilyName(int code);
// Bytes of one compressed image of the 2.0 device's compressed codes.
int32_t GetCompressedImageSizeGLES20(int code, int width, int height);

enum TextureFormatKindGLES30
{
    kTexKindNone = 0,
    kTexKindPlain = 1,
    kTexKindConverted = 2,
    kTexKindCompressed = 3,
};

struct TextureFormatGLES30
{
    int32_t kind;
    GLenum internalFormat;
    GLenum srgbInternalFormat; // 0 none
    GLenum format;
    GLenum type;
    int32_t target; // for converted formats
};

// Row `code` of the 3.0 table; codes outside 0-59 get an empty row.
const TextureFormatGLES30& GetTextureFormatGLES30(int code);

} // namespace Orvex
