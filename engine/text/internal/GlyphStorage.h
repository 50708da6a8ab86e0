#pragma once

// A rendered glyph in the form the font texture stores it: glyphs wider than
// tall turned a quarter turn (so no stored glyph is wider than tall), rows
// compacted to the glyph's width.

#include <cstdint>
#include <vector>

namespace Orvex
{
struct StoredGlyph
{
    std::vector<std::uint8_t> buffer;
    const std::uint8_t* pixels = nullptr; // the source itself or `buffer`
    int width = 0;
    int height = 0;
    bool flipped = false;
};

// Source pixel (column i, row j) of a turned glyph goes to row width-1-i, column height-1-j.
StoredGlyph StoreGlyph(const std::uint8_t* pixels, int width, int height, int pitch);

} // namespace Orvex
