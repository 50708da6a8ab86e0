// Texture uploads of the OpenGL ES 2.0 device: formats the driver lacks are
// converted by the pixel blitter or decoded in software to RGBA.

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatServices.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "engine/gfx/gles2/TextureFormatsGLES.h"
#include "engine/gfx/internal/NativeTextureMap.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace Orvex
{
namespace
{

constexpr GLenum kGL_TEXTURE_MAX_LEVEL = 0x813D;

// The code a level is sent in, which may differ from the source code. The two flags are never both
// set: data is either sent compressed or decoded first.
struct UploadFormat
{
    int format;
    bool compressed;
    bool decompress;
};

// A format goes to the driver as it is when the 2.0 table has an enum for it and the caps report
// support. Otherwise compressed data is decoded and other data converted, to the row's fallback or
// else to RGBA32. Code 6 without driver support is thus sent as code 4.
UploadFormat GetUploadFormat(int format)
{
    UploadFormat upload = {format, IsCompressedTextureFormatGLES20(format), false};
    const TextureFormatGLES20& row = GetTextureFormatGLES20(format);
    // The range test has to come first, because format indexes the caps array.
    const bool supported =
        format >= 0 && format < kTextureFormatCount && GetGraphicsCaps().supportsTextureFormat[format];
    if (row.format != 0 && supported)
        return upload;
    if (upload.compressed)
    {
        // Decoded data is plain pixels, so SendLevel must take its TexImage2D path.
        upload.compressed = false;
        upload.decompress = true;
        if (format >= 30 && format <= 33)
            PrintConsole("WARNING: PVRTC texture format is not supported, decompressing texture\n");
        else if (format >= 10 && format <= 12)
            PrintConsole("WARNING: DXT texture format is not supported, decompressing texture\n");
        else if (format == 34)
            PrintConsole("WARNING: ETC texture format is not supported, decompressing texture\n");
        else if (format == 35 || format == 36)
            PrintConsole("WARNING: ATC texture format is not supported, decompressing texture\n");
    }
    upload.format = row.fallback != 0 ? row.fallback : kTexFormatRGBA32;
    return upload;
}

int32_t ImageSize(int width, int height, int format)
{
    return GetTextureFormatServices().calculateImageSize(width, height, format);
}

// Sends one level; false after "Format not supported" (the upload stops).
bool SendLevel(GLenum target, int level, const UploadFormat& upload, bool srgb, int width, int height,
               const uint8_t* data)
{
    const TextureFormatGLES20& row = GetTextureFormatGLES20(upload.format);
    if (upload.compressed)
    {
        // Formats without an sRGB variant, such as PVRTC and ETC1, have 0 here, so an sRGB request
        // for them ends in the error below.
        const GLenum format = srgb ? row.srgbFormat : row.format;
        if (format < 1)
        {
            ErrorStringFormat("Format not supported: %u!", static_cast<unsigned>(upload.format));
            return false;
        }
        gl().CompressedTexImage2D(target, level, format, width, height, 0,
                                  GetCompressedImageSizeGLES20(upload.format, width, height), data);
        return true;
    }
    const GLenum format = srgb ? row.srgbFormat : row.format;
    if (format < 1)
    {
        ErrorStringFormat("Format not supported: %u!", static_cast<unsigned>(upload.format));
        return false;
    }
    // OpenGL ES 2.0 wants the internal format to repeat the format; BGRA data is the exception and
    // is stored as RGBA.
    const GLint internal = upload.format == kTexFormatBGRA32 ? GL_RGBA : static_cast<GLint>(format);
    gl().TexImage2D(target, level, internal, width, height, 0, format, row.type, data);
    return true;
}

// The level in the upload format: decoded, converted or as it is. Null when
// a decode or conversion left nothing usable.
const uint8_t* PrepareLevel(const UploadFormat& upload, int sourceFormat, int level, int width, int height,
                            const uint8_t* source, std::vector<uint8_t>& work, int workWidth, int workHeight,
                            bool swapDXTChannels)
{
    const TextureFormatServices& services = GetTextureFormatServices();
    if (upload.decompress)
    {
        // The buffer is sized once, on the first level prepared, and reused for the rest. The
        // caller must therefore pass work dimensions that cover its largest level. Four bytes per
        // pixel is the least size, as the decoder writes RGBA.
        if (work.empty())
            work.resize(static_cast<size_t>(
                std::max(ImageSize(workWidth, workHeight, upload.format), workWidth * workHeight * 4)));
        if (!services.decompressNativeTextureFormat(sourceFormat, width, height, source, std::max(width, 4),
                                                    std::max(height, 4), work.data()))
            ErrorStringFormat("Decompressing level %d failed!", level);
        // Decoded rows are max(width, 4) pixels wide; the level is sent tightly packed.
        const size_t decodedRow = static_cast<size_t>(std::max(width, 4)) * 4;
        const size_t row = static_cast<size_t>(width) * 4;
        // Only widths below 4 need packing. A 3-pixel level has 16-byte decoded rows and 12-byte
        // sent rows, so row 1 moves from offset 16 to 12. Source and target overlap there, hence
        // memmove, and going from the top down keeps rows that are still to be moved intact. Row 0
        // is already in place.
        if (decodedRow != row)
            for (int y = 1; y < height; ++y)
                std::memmove(work.data() + y * row, work.data() + y * decodedRow, row);
        if (swapDXTChannels && (sourceFormat == kTexFormatDXT3 || sourceFormat == kTexFormatDXT5))
        {
            PrintConsole("swapping DXT channels\n");
            for (size_t pixel = 0; pixel < static_cast<size_t>(width) * static_cast<size_t>(height); ++pixel)
            {
                // The two swaps reverse the pixel's bytes: 1 2 3 4 becomes 4 3 2 1.
                uint8_t* bytes = work.data() + pixel * 4;
                std::swap(bytes[0], bytes[3]);
                std::swap(bytes[1], bytes[2]);
            }
        }
        return work.data();
    }
    // No copy is made, so the result points into the caller's data and work stays empty.
    if (upload.format == sourceFormat)
        return source;
    // A negative size would turn into a huge size_t, so it is raised to 0; the empty buffer then
    // leads to the error below.
    if (work.empty())
        work.resize(static_cast<size_t>(std::max(ImageSize(workWidth, workHeight, upload.format), 0)));
    const GfxImageView from = {sourceFormat, width, height, ImageSize(width, 1, sourceFormat),
                               const_cast<uint8_t*>(source)};
    const GfxImageView to = {upload.format, width, height, ImageSize(width, 1, upload.format), work.data()};
    if (work.empty() || !services.blitImage(to, from))
    {
        ErrorStringFormat("Converting texture format %d to %d failed!", sourceFormat, upload.format);
        return nullptr;
    }
    return work.data();
}

} // namespace

// Makes the texture current on fragment unit 0, creating its GL name on the first upload, so that
// the upload calls that follow act on it.
void GfxDeviceGLES::BindTextureForUpload(TextureID texture, int dimension)
{
    GLuint name = FindNativeTextureName(texture);
    // Only a texture that already has a name can still be in use by earlier draws, so a new one
    // needs no wait. The flag limits the costly Finish to one until it is reset.
    if (name != 0 && GetGraphicsCaps().finishWorkaroundAdrenoES2 && !m_UploadSynchronised)
    {
        gl().Finish();
        m_UploadSynchronised = true;
    }
    if (name == 0)
    {
        gl().GenTextures(1, &name);
        RegisterNativeTextureName(texture, name);
    }
    SetTexture(kShaderFragment, 0, 0, texture, dimension, std::numeric_limits<float>::infinity());
    // Rows are sent without padding. With GL's default alignment of 4, a row of three RGB pixels
    // would be read as 12 bytes instead of 9.
    gl().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

// Sends a mip chain stored from the largest level down. Levels skipped on request and levels above
// the device's size limit are left out, and the remaining ones move up so that the first one sent
// becomes GL level 0.
void GfxDeviceGLES::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                    int format, int mipCount, int levelsToSkip, int colorSpace)
{
    if (dimension != kTexDim2D)
    {
        ErrorStringFormat("Incorrect texture dimension! (dimension = %d)", dimension);
        return;
    }
    if (data == nullptr || width <= 0 || height <= 0)
    {
        ErrorString("Texture upload needs data and a positive size");
        return;
    }
    const UploadFormat upload = GetUploadFormat(format);
    ReportTextureMemoryFree(texture);
    BindTextureForUpload(texture, kTexDim2D);
    const bool srgb = colorSpace == 1 || colorSpace == 2;
    const GraphicsCaps& caps = GetGraphicsCaps();

    const int last = mipCount - 1;
    // Without levels the texture is still bound and its memory is reported as 0, which pairs with
    // the free reported above.
    if (last < 0)
    {
        ReportTextureMemoryAlloc(texture, 0);
        return;
    }
    // Clamping to the last level keeps at least the smallest one in the range to send.
    const int skip = std::min(last, std::max(levelsToSkip, 0));
    int dropped = 0;
    // Counted ahead of the upload because the max level below depends on it. For a 4096x4096
    // texture with 13 levels, no skip and a limit of 2048, one level is dropped.
    for (int level = skip, w = std::max(width >> skip, 1), h = std::max(height >> skip, 1); level <= last;
         ++level, w = std::max(w / 2, 1), h = std::max(h / 2, 1))
        if (w > caps.maxTextureSize || h > caps.maxTextureSize)
            ++dropped;
    // GL needs to know how far the shortened chain goes: in the example above 12 - 0 - 1 = 11, and
    // source level 12 is indeed sent as level 11.
    if (caps.hasMipMaxLevel)
        gl().TexParameteri(GL_TEXTURE_2D, kGL_TEXTURE_MAX_LEVEL, std::max(last - skip - dropped, 0));

    std::vector<uint8_t> work;
    const uint8_t* source = data;
    int64_t total = 0;
    int droppedSoFar = 0;
    int w = width, h = height;
    for (int level = 0; level <= last; ++level)
    {
        // This is the size in the source format, since it also moves the source pointer. That has
        // to happen for levels that are not sent too, as their bytes are still in the data.
        const int32_t size = ImageSize(w, h, format);
        total += size;
        if (level >= skip)
        {
            if (w > caps.maxTextureSize || h > caps.maxTextureSize)
                ++droppedSoFar;
            else
            {
                const uint8_t* pixels =
                    PrepareLevel(upload, format, level, w, h, source, work, std::max(w, 4), std::max(h, 4), true);
                // A level that could not be converted is left out and the loop goes on; a format
                // the driver table lacks would fail for each level, so it ends the loop.
                if (pixels != nullptr &&
                    !SendLevel(GL_TEXTURE_2D, level - skip - droppedSoFar, upload, srgb, w, h, pixels))
                    break;
            }
        }
        source += size;
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
    ReportTextureMemoryAlloc(texture, total);
}

// Replaces a rectangle of one level. mipLevel is the GL level as it stands, with no shift for
// levels left out by UploadTexture2D.
void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                           int width, int height, int format, int colorSpace)
{
    const UploadFormat upload = GetUploadFormat(format);
    // The name is checked before binding, because BindTextureForUpload would otherwise create a
    // texture without storage to update.
    if (FindNativeTextureName(texture) == 0 || data == nullptr || width <= 0 || height <= 0)
        return;
    BindTextureForUpload(texture, kTexDim2D);
    // TexSubImage2D acts on the active unit, and unit 0 is where the texture was just bound.
    gl().ActiveTexture(GL_TEXTURE0);
    std::vector<uint8_t> work;
    const uint8_t* pixels = data;
    if (format != upload.format)
    {
        pixels = PrepareLevel(upload, format, mipLevel, width, height, data, work, std::max(width, 4),
                              std::max(height, 4), false);
        if (pixels == nullptr)
            return;
    }
    const TextureFormatGLES20& row = GetTextureFormatGLES20(upload.format);
    const bool srgb = colorSpace == 1 || colorSpace == 2;
    gl().TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, srgb ? row.srgbFormat : row.format, row.type,
                       pixels);
}

void GfxDeviceGLES::UploadTextureCube(TextureID texture, const uint8_t* data, int bytesPerFace, int size, int format,
                                      int mipCount, int colorSpace)
{
    if (data == nullptr || size <= 0)
    {
        ErrorString("Texture upload needs data and a positive size");
        return;
    }
    const UploadFormat upload = GetUploadFormat(format);
    ReportTextureMemoryFree(texture);
    BindTextureForUpload(texture, kTexDimCube);
    const bool srgb = colorSpace == 1 || colorSpace == 2;
    std::vector<uint8_t> work;
    int64_t total = 0;
    for (int face = 0; face < 6; ++face)
    {
        // Each face starts at its own multiple of bytesPerFace, so an early break in one face does
        // not shift the next.
        const uint8_t* source = data + static_cast<size_t>(face) * static_cast<size_t>(bytesPerFace);
        int d = size;
        for (int level = 0; level < mipCount; ++level)
        {
            const int32_t bytes = ImageSize(d, d, format);
            total += bytes;
            // The work size is that of level 0 throughout, so one buffer serves all faces and
            // levels.
            const uint8_t* pixels =
                PrepareLevel(upload, format, level, d, d, source, work, std::max(size, 4), std::max(size, 4), false);
            // The six face enums are consecutive from POSITIVE_X, so the face index can be added.
            // The break leaves this face only.
            if (pixels != nullptr && !SendLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), level,
                                                upload, srgb, d, d, pixels))
                break;
            source += bytes;
            d = std::max(d / 2, 1);
        }
    }
    ReportTextureMemoryAlloc(texture, total);
}

// Nothing is bound, sent or reported to the memory tracking.
void GfxDeviceGLES::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int)
{
    ErrorString("3D textures are not supported by OpenGLES!");
}

} // namespace Orvex
