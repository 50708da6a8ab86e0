/*
 * Prepares rendered glyph pixels for the font texture, copying them only when they must be turned
 * or their rows carry padding.
 */
#include "engine/text/internal/GlyphStorage.h"

#include <cstring>

namespace Orvex
{
StoredGlyph StoreGlyph(const std::uint8_t* pixels, int width, int height, int pitch)
{
    // Without a copy, pixels still points at the caller's memory, which must then outlive the
    // result.
    StoredGlyph stored;
    stored.width = width;
    stored.height = height;
    stored.pixels = pixels;
    if (width > height)
    {
        stored.width = height;
        stored.height = width;
        stored.flipped = true;
        if (pixels == nullptr)
            return stored;
        stored.buffer.resize(static_cast<std::size_t>(width) * height);
        // In a 3 by 2 glyph, source pixel (0, 0) lands at 2 * 2 + 1 = 5, the last byte, and (2, 1)
        // at 0.
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < width; ++i)
                stored.buffer[static_cast<std::size_t>(width - 1 - i) * height + (height - 1 - j)] =
                    pixels[static_cast<std::size_t>(j) * pitch + i];
        stored.pixels = stored.buffer.data();
    }
    else if (pixels != nullptr && pitch > width)
    {
        stored.buffer.resize(static_cast<std::size_t>(width) * height);
        for (int j = 0; j < height; ++j)
            std::memcpy(&stored.buffer[static_cast<std::size_t>(j) * width],
                        pixels + static_cast<std::size_t>(j) * pitch, static_cast<std::size_t>(width));
        stored.pixels = stored.buffer.data();
    }
    return stored;
}

} // namespace Orvex
