// Texture2D: reading and writing texel data, read-back, resizing, applying
// changes to the device and encoding.

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/textures/ImageCodecs.h"
#include "engine/textures/ImagePixels.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureDecompression.h"
#include "engine/textures/TextureDevice.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// Pairs the view's pointer and size with the texture's own format, so the result describes the
// same memory as the view and writes through it land in the texture.
ImageData LevelData(const Texture2D& texture, const PixelImage& view)
{
    return {view.GetData(), view.GetWidth(), view.GetHeight(), texture.GetTextureFormat()};
}

} // namespace

// The test is whether data is in memory; m_IsReadable only picks the message. A texture flagged
// unreadable whose data is still held therefore passes.
bool Texture2D::CheckReadable() const
{
    if (m_TexData)
        return true;
    if (m_IsReadable)
        ErrorStringFormat("Texture '%s' has no data", GetName());
    else
        ErrorStringFormat("Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                          "can make the texture readable in the Texture Import Settings.",
                          GetName());
    return false;
}

// Writes into level 0 alone. Smaller levels keep their old texels until the chain is rebuilt, for
// example through Apply with updateMipMaps set.
void Texture2D::SetPixel(int imageIndex, int x, int y, const ColorRGBAf& color)
{
    if (!CheckReadable())
        return;
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringFormat("SetPixel called on an undefined image (valid values are 0 - %d", m_ImageCount - 1);
        return;
    }
    PixelImage view;
    if (!GetImageReference(view, imageIndex, 0))
    {
        // A compressed format has no single texel to address, so it gets a message naming usable
        // formats instead of the general one.
        if (TextureFormatIsCompressed(m_TextureFormat))
            ErrorString("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8");
        else
            ErrorString("Unable to retrieve image reference");
        return;
    }
    SetImagePixel(LevelData(*this, view), x, y, m_TextureSettings.wrapMode, color);
}

// Samples level 0. Each failure returns opaque white, so a caller can't tell an error from a white
// texel by the result alone.
ColorRGBAf Texture2D::GetPixelBilinear(int imageIndex, float u, float v) const
{
    if (!CheckReadable())
        return {1, 1, 1, 1};
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringFormat("GetPixelBilinear called on an undefined image (valid values are 0 - %d", m_ImageCount - 1);
        return {1, 1, 1, 1};
    }
    // Built from the raw offset and not through GetImageReference, so compressed formats are not
    // turned away at this point.
    const ImageData image{m_TexData + ImageOffset(imageIndex, 0), m_Width, m_Height, m_TextureFormat};
    return GetImagePixelBilinear(image, u, v, m_TextureSettings.wrapMode);
}

bool Texture2D::GetPixels(int x, int y, int width, int height, int mipLevel, ColorRGBAf* destination,
                          int imageIndex) const
{
    // An empty rectangle counts as success before anything else is checked, even when the texture
    // has no data or the level is invalid.
    if (width == 0 || height == 0)
        return true;
    if (!CheckReadable())
        return false;
    // The level must exist both in the stored chain and in the chain the size allows.
    if (mipLevel < 0 || mipLevel >= CountMipmaps() || mipLevel >= ComputeMipLevelCount(m_Width, m_Height, 1))
    {
        ErrorString("Invalid mip level");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringFormat("GetPixels called on an undefined image (valid values are 0 - %d", m_ImageCount - 1);
        return false;
    }
    // Each side halves per level but stops at 1: for a 64 x 16 texture, level 5 is 2 x 1, because
    // 16 >> 5 is 0.
    const ImageData image{m_TexData + ImageOffset(imageIndex, mipLevel), std::max(m_Width >> mipLevel, 1),
                          std::max(m_Height >> mipLevel, 1), m_TextureFormat};
    return GetImagePixels(image, x, y, width, height, destination);
}

// Writes one level of image 0 as tightly packed RGBA32, so destination must hold w * h * 4 bytes.
// A level that can be viewed directly is converted by a blit; a compressed one is decoded,
// straight into destination if its size suits the decoder and through a temporary image if not.
bool Texture2D::ExtractLevelRGBA32(int mipLevel, uint8_t* destination) const
{
    const int w = std::max(m_Width >> mipLevel, 1);
    const int h = std::max(m_Height >> mipLevel, 1);
    PixelImage target(w, h, w * 4, kTexFormatRGBA32, destination);
    PixelImage view;
    if (GetImageReference(view, 0, mipLevel))
    {
        target.BlitImage(view, kBlitCopy);
        return true;
    }
    if (!m_TexData || !TextureFormatIsCompressed(m_TextureFormat))
        return false;
    if (mipLevel < 0 || mipLevel >= (m_MipMap ? ComputeMipLevelCount(m_Width, m_Height, 1) : 1))
        return false;
    const int multiple = TextureFormatMinimumMultiple(m_TextureFormat);
    // The decoder works on whole blocks, so a level smaller than the minimum is decoded at that
    // minimum: with a multiple of 4, a 2 x 2 level becomes 4 x 4.
    const int sw = std::max(w, multiple);
    const int sh = std::max(h, multiple);
    const uint8_t* levelData = m_TexData + ImageOffset(0, mipLevel);
    if (sw % multiple == 0 && sh % multiple == 0 && sw == w && sh == h)
        return DecompressTextureImage(m_TextureFormat, w, h, levelData, w, h, destination);
    // Rounds up to the next multiple; a width of 10 with a multiple of 4 gives 12.
    const int rw = (sw + multiple - 1) / multiple * multiple;
    const int rh = (sh + multiple - 1) / multiple * multiple;
    OwnedImage temp(rw, rh, kTexFormatRGBA32);
    if (!DecompressTextureImage(m_TextureFormat, w, h, levelData, rw, rh, temp.GetData()))
        return false;
    // Only the w x h corner holds the level's own texels; the rest is block filler and must not
    // reach destination.
    target.BlitImage(temp.SubImage(0, 0, w, h), kBlitCopy);
    return true;
}

// Copies a screen or render target rectangle into level 0 of one image. The destination corner
// must lie inside the texture, while the rectangle itself may stick out and is clipped.
void Texture2D::ReadPixels(int imageIndex, int sourceX, int sourceY, int width, int height, int destinationX,
                           int destinationY, bool flip, bool rebuildMipMaps)
{
    if (destinationX < 0 || destinationY < 0 || destinationX >= m_Width || destinationY >= m_Height)
    {
        ErrorString("Trying to read pixels out of bounds");
        return;
    }
    if (width < 0 || height < 0)
    {
        ErrorString("Negative read pixels rectangle width|height");
        return;
    }
    const TextureDeviceHooks& hooks = GetTextureDeviceHooks();
    const bool renderTextureActive = hooks.isRenderTextureActive && hooks.isRenderTextureActive();
    GfxDevice* device = GetGfxDevice();
    // This reports the problem but does not stop the read.
    if (!renderTextureActive && !(device && device->IsInsideFrame()))
        ErrorString("ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.");
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        ErrorStringFormat("ReadPixels called on undefined image %d (valid values are 0 - %d", imageIndex,
                          m_ImageCount - 1);
        return;
    }
    const int renderer = device ? device->GetRenderer() : 0;
    // Alpha8 is accepted as a target on these two renderers alone. Without a device the renderer
    // is 0 and the check falls back on the comparison with that value.
    const bool alphaAllowed = renderer == kRendererGLES20 || renderer == kRendererGLES30;
    if (m_TextureFormat != kTexFormatRGB24 && m_TextureFormat != kTexFormatARGB32 &&
        !(alphaAllowed && m_TextureFormat == kTexFormatAlpha8))
    {
        ErrorString("Unsupported image format - the texture needs to be ARGB32 or RGB24");
        return;
    }
    PixelImage view;
    if (!GetImageReference(view, imageIndex, 0))
    {
        ErrorString("Unable to retrieve image reference");
        return;
    }
    // The window's origin is 0, 0 until the render manager offsets the back buffer.
    int copyWidth = width;
    // Columns left of the source edge are dropped from the count: sourceX -10 with width 100
    // leaves 90, read from column 0. destinationX does not move.
    if (sourceX < 0)
        copyWidth -= -sourceX;
    // Keeps the copy inside the texture: with a width of 64 and destinationX 50, at most 14
    // columns remain.
    copyWidth = std::min(copyWidth, m_Width - destinationX);
    int copyHeight = height;
    if (sourceY < 0)
        copyHeight -= -sourceY;
    copyHeight = std::min(copyHeight, m_Height - destinationY);
    if (copyWidth <= 0 || copyHeight <= 0)
        return;
    ReadbackImageFromDevice(view, std::max(sourceX, 0), std::max(sourceY, 0), copyWidth, copyHeight, destinationX,
                            destinationY);
    // Flips just the rows that were copied, leaving texels around the rectangle as they were.
    if (flip)
        view.SubImage(destinationX, destinationY, copyWidth, copyHeight).FlipY();
    if (rebuildMipMaps && m_MipMap)
        RebuildMipMap();
}

// Encodes level 0 of image 0. An encoding of 0 means PNG and any other value JPEG, the one case
// where jpegQuality is used.
bool Texture2D::EncodeImage(std::vector<uint8_t>& output, int encoding, int jpegQuality) const
{
    if (TextureFormatIsCompressed(m_TextureFormat))
    {
        ErrorString("Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8");
        return false;
    }
    PixelImage view;
    if (!GetImageReference(view, 0, 0))
    {
        ErrorString("Unable to retrieve image reference");
        return false;
    }
    const bool ok = encoding == 0 ? EncodeImagePNG(view, output) : EncodeImageJPEG(view, output, jpegQuality);
    if (!ok)
        ErrorStringFormat("Failed to encode to %s", encoding == 0 ? "PNG" : "JPG");
    return ok;
}

bool Texture2D::Resize(int width, int height, int format, bool hasMipMaps)
{
    // Unlike CheckReadable, this looks at the flag and not at the data, so a readable texture
    // without data can still be resized.
    if (!m_IsReadable)
    {
        ErrorString("Texture is not readable.");
        return false;
    }
    if (TextureFormatIsCompressed(format))
    {
        ErrorStringObject("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTexture(width, height, format, hasMipMaps ? kTextureCreateMipMaps : 0, 1, 0);
}

// The release request is recorded before either path runs, because UploadTexture decides at its
// end, from m_IsReadable, whether to drop the system copy.
void Texture2D::Apply(bool updateMipMaps, bool makeNoLongerReadable)
{
    if (makeNoLongerReadable)
        MarkDataReleased();
    // Compressed levels are not rebuilt from level 0, so such a texture takes the plain path even
    // when updateMipMaps is set.
    if (TextureFormatIsCompressed(m_TextureFormat) || !updateMipMaps)
        ApplyWithoutMipmaps();
    else
        ApplyWithMipmaps();
}

} // namespace Orvex
