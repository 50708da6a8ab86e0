#pragma once

// How the OpenGL ES devices send each texture format of the texture code to
// the driver: the 2.0 table (format, sRGB variant, type, fallback) and the
// 3.0 table (plain, converted, compressed), the family names used in
// messages and the compressed image sizes of the 2.0 device.

#include <GLES3/gl3.h>

#include <cstdint>

namespace Orvex
{
enum TextureFormatCode
{
    kTexFormatAlpha8 = 1,
    kTexFormatARGB4444 = 2,
    kTexFormatRGB24 = 3,
    kTexFormatRGBA32 = 4,
    kTexFormatARGB32 = 5,
    kTexFormatRGBAHalf = 6,
    kTexFormatRGB565 = 7,
    kTexFormatR16 = 8,
    kTexFormatLA16 = 9,
    kTexFormatDXT1 = 10,
    kTexFormatDXT3 = 11,
    kTexFormatDXT5 = 12,
    kTexFormatRGBA4444 = 13,
    kTexFormatBGRA32 = 14,
    kTexFormatPVRTC_RGB2 = 30,
    kTexFormatPVRTC_RGBA2 = 31,
    kTexFormatPVRTC_RGB4 = 32,
    kTexFormatPVRTC_RGBA4 = 33,
    kTexFormatETC_RGB4 = 34,
    kTexFormatATC_RGB4 = 35,
    kTexFormatATC_RGBA8 = 36,
    kTexFormatBGRA32Alt = 37,
};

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
