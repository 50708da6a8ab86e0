// Texture2D: preparing the device copies and uploading them.

#include "engine/base/Log.h"
#include "engine/base/MemoryManager.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/textures/ImageOperations.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureDecompression.h"
#include "engine/textures/TextureDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
// Clamping to 1 keeps zero and negative sizes away from HighestBit.
int FloorLog2(int value)
{
    return HighestBit(static_cast<uint32_t>(std::max(value, 1)));
}

// A buffer of image count images at device size, each with its chain.
struct PreparedImage
{
    // May point at memory of its own, at the texture's data or at another PreparedImage's buffer;
    // owned tells which. There is no destructor, so Free has to be called.
    uint8_t* data = nullptr;
    int imageSize = 0; // one image with its chain
    int format = 0;
    // Copying the struct copies this flag too, so one of the two copies must clear it or the
    // buffer would be freed twice.
    bool owned = false;

    void Allocate(int width, int height, int fmt, bool mipMaps, int imageCount)
    {
        format = fmt;
        // Covers a single image; image n starts at n * imageSize, and the allocation below
        // multiplies by the image count and adds 16 spare bytes.
        imageSize = mipMaps ? ComputeFullMipChainSize(width, height, fmt) : ComputeImageSize(width, height, fmt);
        data = static_cast<uint8_t*>(
            ORVEX_MALLOC_ALIGNED(kMemTexture, static_cast<size_t>(imageSize) * imageCount + 16, 32));
        owned = true;
    }
    // Leaves borrowed memory alone and can be called again, or on an empty struct, without effect.
    void Free()
    {
        if (owned && data)
            ORVEX_FREE(kMemTexture, data);
        data = nullptr;
        owned = false;
    }
};

} // namespace

// Fills destination from the mip level whose size is nearest to it. With scale the level is
// stretched over the whole target; without it the texels keep their size and the remaining area is
// filled from the edges. Returns false when there is no data, the image index is out of range or
// decoding fails.
bool Texture2D::ExtractImageInternal(PixelImage& destination, bool scale, int imageIndex) const
{
    if (!m_TexData)
    {
        ErrorString("Texture is not accessible.");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return false;
    const int maxLevel = m_MipMap ? ComputeMipLevelCount(m_Width, m_Height, 1) - 1 : 0;
    // The axis that shrinks more decides. From 256 x 256 to 64 x 32 the differences are 2 and 3,
    // so level 3 is picked, which is 32 x 32. A target larger than the texture gives a negative
    // difference and ends at level 0.
    const int nearest = std::max({0, FloorLog2(m_Width) - FloorLog2(destination.GetWidth()),
                                  FloorLog2(m_Height) - FloorLog2(destination.GetHeight())});
    // A texture without a chain has a maxLevel of 0 and is read from its full size.
    const int level = std::min(maxLevel, nearest);
    const int w = std::max(m_Width >> level, 1);
    const int h = std::max(m_Height >> level, 1);
    const uint8_t* levelData = m_TexData + ImageOffset(imageIndex, level);
    auto blitFrom = [&](const PixelImage& source)
    {
        if (scale)
        {
            destination.BlitImage(source, kBlitBilinearScale);
        }
        else
        {
            destination.BlitImage(source, kBlitCopy);
            PadImageEdges(destination, source.GetWidth(), source.GetHeight());
        }
    };
    if (!TextureFormatIsCompressed(m_TextureFormat))
    {
        // The cast is there because PixelImage takes a writable pointer; this view serves only as
        // the source of the blit.
        blitFrom(
            PixelImage(w, h, ComputeRowBytes(w, m_TextureFormat), m_TextureFormat, const_cast<uint8_t*>(levelData)));
        return true;
    }
    // Decoding needs whole 4 x 4 blocks, so a width of 10 is decoded as 12. The SubImage below
    // cuts the extra texels off again, which keeps them out of the filter and the edge padding.
    const int rw = (w + 3) / 4 * 4;
    const int rh = (h + 3) / 4 * 4;
    OwnedImage decoded(rw, rh, kTexFormatRGBA32);
    if (!DecompressTextureImage(m_TextureFormat, w, h, levelData, rw, rh, decoded.GetData()))
        return false;
    blitFrom(decoded.SubImage(0, 0, w, h));
    return true;
}

// Prepares up to two device versions of the texture: main, stretched to the device size, and
// padded, at original scale with filled edges. Main goes to m_TexID; padded is uploaded as a
// second texture if the sizes differ and the usage mode isn't padded. The system copy must be
// present on entry and is dropped at the end for unreadable textures.
void Texture2D::UploadTexture(bool force)
{
    if (!m_TexData)
    {
        ErrorString("No Texture memory available to upload");
        return;
    }
    if (m_Width == 0 || m_Height == 0)
        return;
    EnsureTextureID();
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;

    PreparedImage main;
    PreparedImage padded;
    int mainWidth = m_Width;
    int mainHeight = m_Height;
    const int edge = TextureFormatBlockEdge(m_TextureFormat);
    // The data can go up unchanged only if both sides fill whole blocks and the device takes the
    // size. A height of 50 with a block edge of 4 fails, even where sizes that aren't powers of
    // two are usable.
    const bool asIs = m_Width % edge == 0 && m_Height % edge == 0 && (m_PowerOfTwo || IsNonPowerOfTwoUsable());
    if (asIs)
    {
        // Both structs borrow m_TexData and leave owned false, so the Free calls at the end don't
        // touch it.
        main.data = padded.data = m_TexData;
        main.imageSize = padded.imageSize = m_CompleteImageSize;
        main.format = padded.format = m_TextureFormat;
        SetTexelSize(1.0f / static_cast<float>(m_Width), 1.0f / static_cast<float>(m_Height));
    }
    else
    {
        const bool compressed = TextureFormatIsCompressed(m_TextureFormat);
        mainWidth = m_GLWidth;
        mainHeight = m_GLHeight;
        // Stretching needs decoded texels, so a compressed source gives an RGBA32 main copy. In
        // padded mode no stretched copy is made and main.data stays null, which the loop below
        // tests.
        if (m_UsageMode != kTexUsagePadded)
            main.Allocate(m_GLWidth, m_GLHeight, compressed ? kTexFormatRGBA32 : m_TextureFormat, m_MipMap,
                          m_ImageCount);
        padded.Allocate(m_GLWidth, m_GLHeight, m_TextureFormat, m_MipMap, m_ImageCount);
        // The device chain can be longer than the source chain: a side of 100 has 7 levels, one of
        // 128 has 8.
        const int levels = m_MipMap ? ComputeMipLevelCount(m_GLWidth, m_GLHeight, 1) : 1;
        const int sourceLevels = m_MipMap ? ComputeMipLevelCount(m_Width, m_Height, 1) : 1;
        for (int image = 0; image < m_ImageCount; ++image)
        {
            for (int level = 0; level < levels; ++level)
            {
                const int lw = std::max(m_GLWidth >> level, 1);
                const int lh = std::max(m_GLHeight >> level, 1);
                if (main.data)
                {
                    // Skips the earlier images, then the bytes of the levels before this one.
                    uint8_t* at = main.data + static_cast<size_t>(image) * main.imageSize +
                                  ComputeMipChainSize(m_GLWidth, m_GLHeight, main.format, level);
                    PixelImage target(lw, lh, ComputeRowBytes(lw, main.format), main.format, at);
                    ExtractImageInternal(target, true, image);
                }
                uint8_t* at = padded.data + static_cast<size_t>(image) * padded.imageSize +
                              ComputeMipChainSize(m_GLWidth, m_GLHeight, m_TextureFormat, level);
                if (compressed)
                {
                    // Device levels past the end of the source chain reuse its last level. Blocks
                    // are copied as they are, so the padded version keeps its compressed format.
                    const int sl = std::min(level, sourceLevels - 1);
                    CopyBlocksPadded(m_TextureFormat, m_TexData + ImageOffset(image, sl), std::max(m_Width >> sl, 1),
                                     std::max(m_Height >> sl, 1), at, lw, lh, true);
                }
                else
                {
                    PixelImage target(lw, lh, ComputeRowBytes(lw, m_TextureFormat), m_TextureFormat, at);
                    ExtractImageInternal(target, false, image);
                }
            }
        }
        if (m_UsageMode == kTexUsagePadded)
        {
            // Main takes over the padded buffer, and padded stays its one owner.
            main = padded;
            main.owned = false;
        }
    }

    if (m_UsageMode == kTexUsagePadded)
    {
        // In padded mode the content covers only part of the device texture, so the texel size
        // must follow the device size and replaces a value set above.
        m_GLWidth = mainWidth;
        m_GLHeight = mainHeight;
        SetTexelSize(1.0f / static_cast<float>(m_GLWidth), 1.0f / static_cast<float>(m_GLHeight));
    }
    const int mipCount = CountMipmaps();
    // Capped so that at least one level is left to upload.
    const int skip = std::min(GetMasterTextureLimit(), mipCount - 1);
    TextureUpload2D upload;
    upload.texture = m_TexID;
    upload.dimension = m_TextureDimension;
    upload.data = main.data;
    upload.dataSize = main.imageSize;
    upload.width = mainWidth;
    upload.height = mainHeight;
    upload.format = main.format;
    upload.mipCount = mipCount;
    // Storage is created on the first upload or when forced; later uploads reuse what exists.
    upload.uploadFlags = ((force || !m_IsUploaded) ? uint32_t(kUploadTextureCreateStorage) : 0u) |
                         ((m_CreationFlags & kTextureCreateDeviceFlag) ? uint32_t(kUploadTextureCreationFlag) : 0u);
    upload.skipMipLevels = skip;
    upload.usageMode = m_UsageMode;
    upload.sRGB = GetSRGBFlag();
    UploadTexture2DToDevice(upload);
    m_TextureSettings.Apply(m_TexID, m_TextureDimension, m_MipMap, GetSRGBFlag());
    m_IsUploaded = true;

    // The same upload struct is reused: size, mip count, skipped levels, usage mode and sRGB flag
    // carry over, while texture, data, format and flags are replaced. m_PaddedUploaded tracks this
    // texture's storage separately from m_IsUploaded.
    if ((m_Width != m_GLWidth || m_Height != m_GLHeight) && m_UsageMode != kTexUsagePadded)
    {
        const bool wasUploaded = m_PaddedUploaded;
        m_PaddedUploaded = true;
        if (m_SecondTexID == 0 && IsGfxDevice())
            m_SecondTexID = GetGfxDevice()->CreateTextureID();
        upload.texture = GetTextureID();
        upload.data = padded.data;
        upload.dataSize = padded.imageSize;
        upload.format = m_TextureFormat;
        upload.uploadFlags = ((force || !wasUploaded) ? uint32_t(kUploadTextureCreateStorage) : 0u) |
                             ((m_CreationFlags & kTextureCreateDeviceFlag) ? uint32_t(kUploadTextureCreationFlag) : 0u);
        UploadTexture2DToDevice(upload);
        m_TextureSettings.Apply(GetTextureID(), m_TextureDimension, m_MipMap, GetSRGBFlag());
    }

    // Must follow both uploads, since upload.data points into these buffers.
    main.Free();
    padded.Free();
    if (!m_IsReadable)
    {
        FreeTextureData();
        m_CompleteImageSize = 0;
    }
}

} // namespace Orvex
