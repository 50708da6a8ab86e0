#pragma once

namespace Orvex
{
// A rectangle of whole pixels: left and top inclusive, width and height in pixels.
struct PixelRect
{
    PixelRect() = default;
    PixelRect(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
    int x = 0, y = 0, width = 0, height = 0;
};

} // namespace Orvex
