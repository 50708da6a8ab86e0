#pragma once

// The two image-memory types the texture code passes around: PixelImage, a
// view of pixels it does not own, and OwnedImage, a buffer that owns them.
// Both keep a data pointer only for pixel-addressable formats.

#include "engine/textures/Blitter.h"

#include <cstddef>
#include <cstdint>

namespace Orvex
{
class PixelImage
{
public:
    PixelImage() = default;
    PixelImage(int width, int height, int rowBytes, int format, void* data);

    int GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    uint8_t* GetData() const { return m_Data; }
    uint8_t* GetRowPtr(int y) const { return m_Data + static_cast<ptrdiff_t>(y) * m_RowBytes; }
    BlitSurface AsBlitSurface() const;

    // Does nothing when either side has no data.
    void BlitImage(const PixelImage& source, BlitMode mode = kBlitCopy);
    void FlipY();
    // Copies `source` with its top-left corner at (x, y), clipped.
    void BlitAt(int x, int y, const PixelImage& source);
    PixelImage SubImage(int x, int y, int width, int height) const;

protected:
    int32_t m_Format = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_RowBytes = 0;
    uint8_t* m_Data = nullptr;
};

class OwnedImage : public PixelImage
{
public:
    OwnedImage() = default;
    OwnedImage(int width, int height, int format);
    ~OwnedImage();
    OwnedImage(const OwnedImage&) = delete;
    OwnedImage& operator=(const OwnedImage&) = delete;

    // Keeps the buffer when it is as large (exact) or at least as large (not exact).
    void SetSize(int width, int height, int format, bool exact);
    void ConvertTo(int width, int height, int format, BlitMode mode);
    void ConvertIfNeeded(int width, int height, int format, BlitMode mode);

private:
    void Allocate();
    void Free();
};

} // namespace Orvex
