/*
 * Wraps pixel memory in views that clip, copy, scale and flip through the blitter, and manages the
 * buffer of the owning type. A null data pointer marks an empty or unaddressable image, and blits
 * and flips on it do nothing. Sub-views share the memory and stride of their parent, so a resize
 * or conversion that replaces the buffer leaves earlier views dangling.
 */
#include "engine/textures/PixelImage.h"

#include "engine/base/MemoryManager.h"
#include "engine/textures/TextureFormat.h"

#include <algorithm>
#include <utility>

namespace Orvex
{
namespace
{
constexpr MemoryLabel kImageLabel = kMemTexture;

} // namespace

PixelImage::PixelImage(int width, int height, int rowBytes, int format, void* data)
    : m_Format(format), m_Width(width), m_Height(height), m_RowBytes(rowBytes)
{
    // The size fields keep their values even when the pointer is refused, so a non-zero width does
    // not prove that there are pixels.
    if (data && width > 0 && height > 0 && TextureFormatIsPixelAddressable(format))
        m_Data = static_cast<uint8_t*>(data);
}

BlitSurface PixelImage::AsBlitSurface() const
{
    BlitSurface surface;
    surface.width = m_Width;
    surface.height = m_Height;
    surface.pitch = m_RowBytes;
    surface.layout = GetPixelLayoutForFormat(m_Format);
    surface.data = m_Data;
    return surface;
}

void PixelImage::BlitImage(const PixelImage& source, BlitMode mode)
{
    if (!m_Data || !source.m_Data)
        return;
    BlitSurfaces(AsBlitSurface(), source.AsBlitSurface(), mode);
}

void PixelImage::FlipY()
{
    if (m_Data)
        FlipSurfaceRows(AsBlitSurface());
}

void PixelImage::BlitAt(int x, int y, const PixelImage& source)
{
    if (!m_Data || !source.m_Data)
        return;
    // A negative position cuts off the left or top of the source: x = -3 with a source 10 wide
    // copies source columns 3 to 9 to target column 0 onwards.
    const int srcX = std::max(-x, 0);
    const int srcY = std::max(-y, 0);
    PixelImage target = SubImage(x, y, source.m_Width - srcX, source.m_Height - srcY);
    // Using the clipped target size makes both sides equal, as the right and bottom edges may have
    // cut the target further.
    PixelImage from = source.SubImage(srcX, srcY, target.m_Width, target.m_Height);
    target.BlitImage(from, kBlitCopy);
}

PixelImage PixelImage::SubImage(int x, int y, int width, int height) const
{
    if (!m_Data)
        return PixelImage(0, 0, 0, m_Format, nullptr);
    // The width counts from the clamped position, so x = -3 with width 10 still yields up to 10
    // columns from 0. BlitAt therefore shortens the size itself.
    x = std::clamp(x, 0, m_Width);
    y = std::clamp(y, 0, m_Height);
    const int w = std::max(std::min(x + width, m_Width) - x, 0);
    const int h = std::max(std::min(y + height, m_Height) - y, 0);
    uint8_t* data = m_Data + static_cast<ptrdiff_t>(x) * TextureFormatBytesPerPixel(m_Format) +
                    static_cast<ptrdiff_t>(y) * m_RowBytes;
    // An empty intersection gives a zero size, and the constructor then drops the pointer.
    PixelImage view(w, h, m_RowBytes, m_Format, data);
    return view;
}

OwnedImage::OwnedImage(int width, int height, int format)
{
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = ComputeRowBytes(width, format);
    Allocate();
}

OwnedImage::~OwnedImage()
{
    Free();
}

void OwnedImage::Allocate()
{
    m_Data = nullptr;
    if (m_Width > 0 && m_Height > 0 && TextureFormatIsPixelAddressable(m_Format))
    {
        const size_t size = 16 + static_cast<size_t>(m_RowBytes) * static_cast<size_t>(m_Height);
        m_Data = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kImageLabel, size, 16));
    }
}

void OwnedImage::Free()
{
    if (m_Data)
        ORVEX_FREE(kImageLabel, m_Data);
    m_Data = nullptr;
}

void OwnedImage::SetSize(int width, int height, int format, bool exact)
{
    // The old size is derived from the current fields, so it must be computed before they are
    // overwritten.
    const int64_t oldSize = int64_t(TextureFormatBytesPerPixel(m_Format)) + int64_t(m_RowBytes) * m_Height;
    const int newRowBytes = ComputeRowBytes(width, format);
    const int64_t newSize = int64_t(TextureFormatBytesPerPixel(format)) + int64_t(newRowBytes) * height;
    const bool keep = m_Data && (oldSize == newSize || (!exact && oldSize >= newSize)) &&
                      TextureFormatIsPixelAddressable(format) && width > 0 && height > 0;
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = newRowBytes;
    // A kept buffer is not converted; its old bytes are simply seen through the new layout.
    if (keep)
        return;
    Free();
    Allocate();
}

void OwnedImage::ConvertTo(int width, int height, int format, BlitMode mode)
{
    OwnedImage converted(width, height, format);
    // The blit reads the current buffer, so it must run before Free. If the new format is not
    // addressable, nothing is copied and the image ends up without data.
    converted.BlitImage(*this, mode);
    Free();
    m_Width = width;
    m_Height = height;
    m_Format = format;
    m_RowBytes = converted.m_RowBytes;
    // Clearing the pointer in the temporary stops its destructor from freeing the buffer taken
    // over here.
    m_Data = std::exchange(converted.m_Data, nullptr);
}

void OwnedImage::ConvertIfNeeded(int width, int height, int format, BlitMode mode)
{
    if (width != m_Width || height != m_Height || format != m_Format)
        ConvertTo(width, height, format, mode);
}

} // namespace Orvex
