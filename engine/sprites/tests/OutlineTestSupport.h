#pragma once

// Texel blocks drawn as text for the outline tests: '#' is opaque, anything
// else transparent; the first line is row 0.

#include "engine/sprites/AlphaOutlineGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex::sprites_test
{
struct TexelBlock
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

inline TexelBlock BlockFromRows(const std::vector<std::string>& rows, uint8_t opaqueAlpha = 255)
{
    TexelBlock block;
    block.height = static_cast<int>(rows.size());
    block.width = rows.empty() ? 0 : static_cast<int>(rows[0].size());
    for (const std::string& row : rows)
    {
        for (char c : row)
            block.rgba.insert(block.rgba.end(), {255, 255, 255, static_cast<uint8_t>(c == '#' ? opaqueAlpha : 0)});
    }
    return block;
}

// A filled square of `size` texels with a square hole of `hole` texels in the middle.
inline std::vector<std::string> RingRows(int size, int hole)
{
    std::vector<std::string> rows(size, std::string(size, '#'));
    const int from = (size - hole) / 2;
    for (int y = from; y < from + hole; ++y)
        for (int x = from; x < from + hole; ++x)
            rows[y][x] = '.';
    return rows;
}

inline double SignedArea(const std::vector<OutlineVertex>& v)
{
    double area = 0.0;
    for (size_t i = 0; i < v.size(); ++i)
    {
        const OutlineVertex& a = v[i];
        const OutlineVertex& b = v[(i + 1) % v.size()];
        area += double(a.x) * b.y - double(a.y) * b.x;
    }
    return area * 0.5;
}

} // namespace Orvex::sprites_test
