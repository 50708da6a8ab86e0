// Texture uploads of the OpenGL ES 3.0 device: plain and compressed formats
// go as they are, two formats are converted, compressed formats without
// support are decoded in software to RGBA.

#include "engine/base/Log.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatServices.h"
#include "engine/gfx/gles2/TextureFormatsGLES.h"
#include "engine/gfx/gles3/GfxDeviceGLES30.h"
#include "engine/gfx/internal/NativeTextureMap.h"

#include <algorithm>
#include <vector>

namespace Orvex
{
namespace
{

// The route a whole upload takes. It is chosen once per texture by DecideUploader and then applies
// to all its levels and faces.
enum class Uploader
{
    kPlain,
    kCompressed,
    kDecompress,
    kConvert,
};

int32_t ImageSize(int width, int height, int format)
{
    return GetTextureFormatServices().calculateImageSize(width, height, format);
}

// Rounds up to the 4-pixel block grid: 5 becomes 8 and 8 stays 8. The mask trick relies on 4 being
// a power of two.
int RoundUp4(int value)
{
    return (value + 3) & ~3;
}

// Picks the route from the table row's kind and the device caps. Only compressed formats are
// tested for support; a converted format goes to kConvert whatever the caps say. The warning is
// printed on each call, so callers decide once per texture rather than per level.
Uploader DecideUploader(int format)
{
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    // The range test must come first, because the format indexes the caps array directly.
    const bool supported =
        format >= 0 && format < kTextureFormatCount && GetGraphicsCaps().supportsTextureFormat[format];
    if (row.kind == kTexKindCompressed && !supported)
    {
        PrintConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                     GetCompressedFormatFamilyName(format));
        return Uploader::kDecompress;
    }
    if (row.kind == kTexKindConverted)
        return Uploader::kConvert;
    return row.kind == kTexKindCompressed ? Uploader::kCompressed : Uploader::kPlain;
}

// Falls back to the linear format when the row has no sRGB variant, so asking for sRGB is not an
// error for such formats.
GLenum InternalFormat(const TextureFormatGLES30& row, bool srgb)
{
    return srgb && row.srgbInternalFormat != 0 ? row.srgbInternalFormat : row.internalFormat;
}

// Converts one tightly packed 2D image. The row pitch is the size of a one-pixel-high image, and
// blitImage takes the destination view before the source view. The const_cast is there because the
// view type has a single non-const pointer for both roles.
bool Convert(int fromFormat, int toFormat, int width, int height, const uint8_t* source, uint8_t* destination)
{
    const GfxImageView from = {fromFormat, width, height, ImageSize(width, 1, fromFormat),
                               const_cast<uint8_t*>(source)};
    const GfxImageView to = {toFormat, width, height, ImageSize(width, 1, toFormat), destination};
    return GetTextureFormatServices().blitImage(to, from);
}

// Uploads `levels` levels of one face or 2D image; returns the bytes reported.
int64_t UploadLevels(Uploader uploader, GLenum target, int format, bool srgb, int width, int height, int levels,
                     const uint8_t* data)
{
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    // Looked up for all formats, but read only on the kConvert route.
    const TextureFormatGLES30& targetRow = GetTextureFormatGLES30(row.target);
    const TextureFormatServices& services = GetTextureFormatServices();
    // Sized once, at the first level, and reused afterwards, since later levels are never larger
    // than the first.
    std::vector<uint8_t> work;
    int64_t bytes = 0;
    for (int level = 0; level < levels; ++level)
    {
        // Each side halves on its own and stops at 1, so 8x2 goes 8x2, 4x1, 2x1, 1x1.
        const int w = std::max(width >> level, 1);
        const int h = std::max(height >> level, 1);
        const int32_t size = ImageSize(w, h, format);
        switch (uploader)
        {
        case Uploader::kDecompress:
        {
            const GLenum internal = srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8;
            if (work.empty())
                work.resize(static_cast<size_t>(RoundUp4(width)) * static_cast<size_t>(RoundUp4(height)) * 4);
            // The decoder is given the real size and the block-padded size. A 5x5 level is written
            // as 8x8 pixels, of which glTexImage2D later takes the first 5 of each row and the
            // first 5 rows.
            if (!services.decompressNativeTextureFormat(format, w, h, data, RoundUp4(w), RoundUp4(h), work.data()))
                ErrorStringFormat("Decompressing level %d failed!", level);
            // Rows of the decoded block are RoundUp4(w) pixels wide.
            gl().PixelStorei(GL_UNPACK_ROW_LENGTH, RoundUp4(w));
            gl().TexImage2D(target, level, static_cast<GLint>(internal), w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                            work.data());
            // Row length is context-wide state; left set, it would skew the rows of later uploads.
            gl().PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            // Counts the padded image, so a 5x5 level reports 8 * 8 * 4 = 256 bytes.
            bytes += static_cast<int64_t>(RoundUp4(w)) * RoundUp4(h) * 4;
            break;
        }
        case Uploader::kCompressed:
            // GL checks the byte count against the format and dimensions, so it must be the exact
            // size of this level.
            gl().CompressedTexImage2D(target, level, InternalFormat(row, srgb), w, h, 0, size, data);
            bytes += size;
            break;
        case Uploader::kConvert:
        {
            // A negative size is clamped to 0, which leaves the buffer empty and sends the level
            // to the error branch below instead of asking for a huge allocation.
            if (work.empty())
                work.resize(static_cast<size_t>(std::max(ImageSize(width, height, row.target), 0)));
            if (work.empty() || !Convert(format, row.target, w, h, data, work.data()))
                ErrorStringFormat("Converting texture format %d to %d failed!", format, row.target);
            else
                gl().TexImage2D(target, level, static_cast<GLint>(InternalFormat(targetRow, srgb)), w, h, 0,
                                targetRow.format, targetRow.type, work.data());
            bytes += ImageSize(w, h, row.target);
            break;
        }
        case Uploader::kPlain:
            gl().TexImage2D(target, level, static_cast<GLint>(InternalFormat(row, srgb)), w, h, 0, row.format, row.type,
                            data);
            bytes += size;
            break;
        }
        // Advances by the size in the source format, even when the level was decoded or converted
        // to a different size.
        data += size;
    }
    return bytes;
}

} // namespace

// Reports a conversion once per format for this device, using one bit per format. The range test
// comes before the bit is touched, and an out-of-range format returns without a message.
void GfxDeviceGLES30::WarnFormatConversion(int format, int target)
{
    if (format < 0 || format >= kTextureFormatCount || m_WarnedConversions.test(static_cast<size_t>(format)))
        return;
    m_WarnedConversions.set(static_cast<size_t>(format));
    PrintConsole("WARNING: no native support for texture format %d, converting to %d!\n", format, target);
}

// Expects the mip chain tightly packed, largest level first. Skipped levels are stepped over in
// the data, and the first one kept becomes GL level 0. With 256x256, 9 mips and 2 skipped, the
// upload starts at 64x64, has 7 levels and sets the maximum level to 6.
void GfxDeviceGLES30::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                      int format, int mipCount, int levelsToSkip, int colorSpace)
{
    if (data == nullptr || width <= 0 || height <= 0 || GetTextureFormatGLES30(format).kind == kTexKindNone)
    {
        ErrorStringFormat("Texture upload of format %d needs data and a positive size", format);
        return;
    }
    const Uploader uploader = DecideUploader(format);
    if (uploader == Uploader::kConvert)
        WarnFormatConversion(format, GetTextureFormatGLES30(format).target);
    BindTextureForUpload(texture, dimension);
    // At least one level survives: skipping 5 of 3 levels is cut to 2.
    const int skip = std::clamp(levelsToSkip, 0, std::max(mipCount - 1, 0));
    for (int level = 0; level < skip; ++level)
    {
        data += ImageSize(width, height, format);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
    const int levels = std::max(mipCount - skip, 0);
    // Colour spaces 1 and 2 both ask for the sRGB variant.
    const int64_t bytes =
        UploadLevels(uploader, GL_TEXTURE_2D, format, colorSpace == 1 || colorSpace == 2, width, height, levels, data);
    // The default maximum level would make GL expect a chain down to 1x1, and a shorter chain
    // would count as incomplete when sampled with mipmaps.
    gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(levels - 1, 0));
    // The new images replace what the texture held, so the old amount is reported as freed before
    // the new one is reported.
    ReportTextureMemoryFree(texture);
    ReportTextureMemoryAlloc(texture, bytes);
}

// Each face holds its whole mip chain, and faces start bytesPerFace apart, which must cover that
// chain. The six GL face targets are consecutive values, so face 2 reads from 2 * bytesPerFace and
// lands in the positive Y face. Levels are not skipped here.
void GfxDeviceGLES30::UploadTextureCube(TextureID texture, const uint8_t* data, int bytesPerFace, int size, int format,
                                        int mipCount, int colorSpace)
{
    if (data == nullptr || size <= 0 || GetTextureFormatGLES30(format).kind == kTexKindNone)
    {
        ErrorStringFormat("Texture upload of format %d needs data and a positive size", format);
        return;
    }
    const Uploader uploader = DecideUploader(format);
    if (uploader == Uploader::kConvert)
        WarnFormatConversion(format, GetTextureFormatGLES30(format).target);
    BindTextureForUpload(texture, kTexDimCube);
    int64_t bytes = 0;
    for (int face = 0; face < 6; ++face)
        bytes += UploadLevels(uploader, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face), format,
                              colorSpace == 1 || colorSpace == 2, size, size, mipCount,
                              data + static_cast<size_t>(face) * static_cast<size_t>(bytesPerFace));
    gl().TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, std::max(mipCount - 1, 0));
    ReportTextureMemoryFree(texture);
    ReportTextureMemoryAlloc(texture, bytes);
}

// Replaces a rectangle of an existing level, so no texture memory is reported. The routes must
// match those of UploadLevels, because the pixels have to suit the storage that it allocated: RGBA
// bytes for decoded formats, the target row's format and type for converted ones.
void GfxDeviceGLES30::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                             int width, int height, int format, int colorSpace)
{
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    if (data == nullptr || width <= 0 || height <= 0 || row.kind == kTexKindNone)
        return;
    const bool supported =
        format >= 0 && format < kTextureFormatCount && GetGraphicsCaps().supportsTextureFormat[format];
    if (row.kind == kTexKindCompressed && !supported)
        PrintConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                     GetCompressedFormatFamilyName(format));
    if (row.kind == kTexKindConverted)
        WarnFormatConversion(format, row.target);
    BindTextureForUpload(texture, kTexDim2D);
    // Matters only to the compressed call, which names the internal format again and must repeat
    // the one used at allocation; the uncompressed calls pass just a pixel format and type.
    const bool srgb = colorSpace == 1 || colorSpace == 2;
    std::vector<uint8_t> work;
    if (row.kind == kTexKindCompressed && supported)
        gl().CompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, InternalFormat(row, srgb),
                                     ImageSize(width, height, format), data);
    else if (row.kind == kTexKindCompressed)
    {
        work.resize(static_cast<size_t>(RoundUp4(width)) * static_cast<size_t>(RoundUp4(height)) * 4);
        if (!GetTextureFormatServices().decompressNativeTextureFormat(format, width, height, data, RoundUp4(width),
                                                                      RoundUp4(height), work.data()))
            ErrorString("Decompressing texture data failed!");
        gl().PixelStorei(GL_UNPACK_ROW_LENGTH, RoundUp4(width));
        gl().TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, work.data());
        gl().PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    else if (row.kind == kTexKindConverted)
    {
        const TextureFormatGLES30& targetRow = GetTextureFormatGLES30(row.target);
        work.resize(static_cast<size_t>(std::max(ImageSize(width, height, row.target), 0)));
        if (!work.empty() && Convert(format, row.target, width, height, data, work.data()))
            gl().TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, targetRow.format, targetRow.type,
                               work.data());
        else
            ErrorStringFormat("Converting texture format %d to %d failed!", format, row.target);
    }
    else
        gl().TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, row.format, row.type, data);
}

// Has no colour space parameter, so the linear internal format is used. The data holds the levels
// one after another, each as depth consecutive 2D slices.
void GfxDeviceGLES30::UploadTexture3D(TextureID texture, const uint8_t* data, int width, int height, int depth,
                                      int format, int mipCount)
{
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    if (row.kind == kTexKindConverted)
        WarnFormatConversion(format, row.target);
    if (data == nullptr || width <= 0 || height <= 0 || depth <= 0 || row.kind == kTexKindNone)
    {
        ErrorStringFormat("Texture upload of format %d needs data and a positive size", format);
        return;
    }
    BindTextureForUpload(texture, kTexDim3D);
    if (row.kind == kTexKindCompressed)
    {
        // The texture stays bound and is reported with 0 bytes, so the accounting does not keep an
        // earlier size.
        ErrorString("Compressed 3D textures are not supported!");
        ReportTextureMemoryFree(texture);
        ReportTextureMemoryAlloc(texture, 0);
        return;
    }
    const TextureFormatGLES30& targetRow = GetTextureFormatGLES30(row.target);
    std::vector<uint8_t> work;
    int64_t bytes = 0;
    int w = width, h = height, d = depth;
    for (int level = 0; level < mipCount; ++level)
    {
        const int32_t slice = ImageSize(w, h, format);
        if (row.kind == kTexKindConverted)
        {
            const int32_t targetSlice = ImageSize(w, h, row.target);
            // Resized per level to hold all converted slices, because glTexImage3D takes the level
            // in one piece.
            work.resize(static_cast<size_t>(std::max(targetSlice, 0)) * static_cast<size_t>(d));
            bool ok = !work.empty();
            // Convert handles a single 2D image, so slices go one by one, with separate strides
            // for source and target; the first failure stops the loop.
            for (int z = 0; ok && z < d; ++z)
                ok = Convert(format, row.target, w, h, data + static_cast<size_t>(z) * slice,
                             work.data() + static_cast<size_t>(z) * targetSlice);
            if (ok)
                gl().TexImage3D(GL_TEXTURE_3D, level, static_cast<GLint>(targetRow.internalFormat), w, h, d, 0,
                                targetRow.format, targetRow.type, work.data());
            else
                ErrorStringFormat("Converting texture format %d to %d failed!", format, row.target);
            bytes += static_cast<int64_t>(targetSlice) * d;
        }
        else
        {
            gl().TexImage3D(GL_TEXTURE_3D, level, static_cast<GLint>(row.internalFormat), w, h, d, 0, row.format,
                            row.type, data);
            bytes += static_cast<int64_t>(slice) * d;
        }
        data += static_cast<size_t>(slice) * static_cast<size_t>(d);
        // Depth halves as well: 16x8x4 is followed by 8x4x2, 4x2x1, 2x1x1 and 1x1x1.
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
        d = std::max(d / 2, 1);
    }
    gl().TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, std::max(mipCount - 1, 0));
    ReportTextureMemoryFree(texture);
    ReportTextureMemoryAlloc(texture, bytes);
}

} // namespace Orvex
