/*
 * Builds mip chains, pads used areas and repacks compressed blocks, all in memory that the caller
 * supplies. The mip builders walk one tightly packed allocation in which each level directly
 * follows the one before, and they scale each level from the level just written, so the order of
 * the loop matters. Volumes take a separate path that also averages pairs of slices. The block
 * functions count in 4x4 blocks with sizes rounded up. Buffers must be large enough for the whole
 * result, because no size is passed in to check against.
 */
#include "engine/textures/ImageOperations.h"

#include "engine/base/MemoryManager.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
void BuildMipChain3D(uint8_t* data, int width, int height, int depth, int format)
{
    const int bpp = TextureFormatBytesPerPixel(format);
    const int levels = ComputeMipLevelCount(width, height, depth);
    // Level 1 has the largest slice that gets written, so one scratch buffer of that size serves
    // the whole chain. For an 8x4 slice at 4 bytes per pixel that is 4 * 2 * 4 = 32 bytes, plus 16
    // spare.
    const int maxSlice = std::max(width / 2, 1) * std::max(height / 2, 1) * bpp;
    uint8_t* temp = static_cast<uint8_t*>(ORVEX_MALLOC(kMemTexture, static_cast<size_t>(maxSlice) + 16));
    for (int level = 0; level + 1 < levels; ++level)
    {
        const int nw = std::max(width / 2, 1);
        const int nh = std::max(height / 2, 1);
        const int nd = std::max(depth / 2, 1);
        const size_t slice = static_cast<size_t>(width) * height * bpp;
        const size_t nextSlice = static_cast<size_t>(nw) * nh * bpp;
        // The next level starts right behind all slices of the current one.
        uint8_t* next = data + slice * depth;
        PixelImage tempView(nw, nh, nw * bpp, format, temp);
        for (int k = 0; k < nd; ++k)
        {
            PixelImage target(nw, nh, nw * bpp, format, next + nextSlice * k);
            // The clamps matter once depth has reached 1 while width or height still shrinks: both
            // indices are then 0, and averaging the slice with itself leaves it unchanged.
            const int first = std::min(2 * k, depth - 1);
            const int second = std::min(2 * k + 1, depth - 1);
            target.BlitImage(PixelImage(width, height, width * bpp, format, data + slice * first), kBlitBilinearScale);
            tempView.BlitImage(PixelImage(width, height, width * bpp, format, data + slice * second),
                               kBlitBilinearScale);
            uint8_t* t = next + nextSlice * k;
            // The sum is computed as int, so 255 + 255 does not wrap; the shift rounds down, so 10
            // and 13 give 11.
            for (size_t i = 0; i < nextSlice; ++i)
                t[i] = static_cast<uint8_t>((t[i] + temp[i]) >> 1);
        }
        data = next;
        width = nw;
        height = nh;
        depth = nd;
    }
    ORVEX_FREE(kMemTexture, temp);
}

} // namespace

void BuildMipChain(uint8_t* data, int width, int height, int depth, int format)
{
    if (!data || !TextureFormatIsPixelAddressable(format))
        return;
    if (depth >= 2)
    {
        BuildMipChain3D(data, width, height, depth, format);
        return;
    }
    const int bpp = TextureFormatBytesPerPixel(format);
    const int levels = ComputeMipLevelCount(width, height, 1);
    for (int level = 0; level + 1 < levels; ++level)
    {
        const int nw = std::max(width / 2, 1);
        const int nh = std::max(height / 2, 1);
        // An 8x8 level at 4 bytes per pixel puts its successor 256 bytes further on.
        uint8_t* next = data + static_cast<size_t>(width) * height * bpp;
        PixelImage target(nw, nh, nw * bpp, format, next);
        target.BlitImage(PixelImage(width, height, width * bpp, format, data), kBlitBilinearScale);
        data = next;
        width = nw;
        height = nh;
    }
}

// Columns are filled before rows, so the rows copied downwards already have their right part
// extended and the corner area receives the last used pixel.
void PadImageEdges(const PixelImage& image, int usedWidth, int usedHeight)
{
    uint8_t* data = image.GetData();
    if (!data || usedWidth <= 0 || usedHeight <= 0)
        return;
    const int bpp = TextureFormatBytesPerPixel(image.GetFormat());
    // After clamping, the last used column and row lie inside the view; a used size that covers
    // the view leaves both loops nothing to do.
    usedWidth = std::min(usedWidth, image.GetWidth());
    usedHeight = std::min(usedHeight, image.GetHeight());
    for (int y = 0; y < usedHeight; ++y)
    {
        uint8_t* row = image.GetRowPtr(y);
        const uint8_t* edge = row + (usedWidth - 1) * bpp;
        for (int x = usedWidth; x < image.GetWidth(); ++x)
            std::memcpy(row + x * bpp, edge, static_cast<size_t>(bpp));
    }
    // Only the visible pixels of a row are copied, not the full stride, so memory beside a
    // sub-view stays untouched.
    const size_t rowBytes = static_cast<size_t>(image.GetWidth()) * bpp;
    for (int y = usedHeight; y < image.GetHeight(); ++y)
        std::memcpy(image.GetRowPtr(y), image.GetRowPtr(usedHeight - 1), rowBytes);
}

void CopyBlocksPadded(int format, const uint8_t* source, int sourceWidth, int sourceHeight, uint8_t* destination,
                      int destinationWidth, int destinationHeight, bool zeroFill)
{
    const int blockBytes = TextureFormatBlockBytes(format);
    // Partial blocks count as whole ones: width 5 gives (5 + 3) / 4 = 2 blocks per row.
    const size_t sourceRow = static_cast<size_t>(blockBytes) * ((sourceWidth + 3) / 4);
    const size_t destinationRow = static_cast<size_t>(blockBytes) * ((destinationWidth + 3) / 4);
    // Taking the smaller row and row count crops the source when the destination is smaller.
    const size_t copyRow = std::min(sourceRow, destinationRow);
    const int sourceRows = std::min((sourceHeight + 3) / 4, (destinationHeight + 3) / 4);
    for (int row = 0; row < sourceRows; ++row)
    {
        uint8_t* d = destination + destinationRow * row;
        std::memcpy(d, source + sourceRow * row, copyRow);
        // Without zeroFill the rest of the row keeps its earlier contents.
        if (zeroFill)
            std::memset(d + copyRow, 0, destinationRow - copyRow);
    }
    if (zeroFill)
    {
        const int rest = (destinationHeight + 3) / 4 - sourceRows;
        if (rest > 0)
            std::memset(destination + destinationRow * sourceRows, 0, destinationRow * rest);
    }
}

void ExpandDXT1Blocks(const uint8_t* source, int width, int height, uint8_t* destination, int destinationWidth)
{
    const int blocksX = (width + 3) / 4;
    const int blocksY = (height + 3) / 4;
    const int destinationBlocksX = (destinationWidth + 3) / 4;
    for (int by = 0; by < blocksY; ++by)
    {
        for (int bx = 0; bx < blocksX; ++bx, source += 8)
        {
            // The source is read as one packed run, while the destination position uses its own
            // row width, so blocks to the right of the copied area are skipped.
            uint8_t* d = destination + (static_cast<size_t>(by) * destinationBlocksX + bx) * 16;
            // The alpha half comes first. With all bits set, both DXT5 endpoints are 255 and each
            // index is 7, which decodes to 255, so the block is opaque.
            std::memset(d, 0xFF, 8);
            std::memcpy(d + 8, source, 8);
        }
    }
}

} // namespace Orvex
