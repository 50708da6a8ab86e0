#pragma once

// A picture painted from plain shapes, each pixel covered when its centre
// falls inside the shape, and written as a PNG: the content's generated
// images (the sharing screen's, the cards').

#include "host/screenshots/PngWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace content
{

struct Colour
{
    std::uint8_t r, g, b, a;
};

class Image
{
public:
    Image(int width, int height) : width(width), height(height), pixels(std::size_t(width) * height * 4, 0) {}

    // Covers every pixel whose centre `inside` accepts.
    void fill(Colour c, const std::function<bool(double x, double y)>& inside)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (inside(x + 0.5, y + 0.5))
                {
                    std::uint8_t* p = &pixels[(std::size_t(y) * width + x) * 4];
                    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
                }
    }

    void roundedRect(double x0, double y0, double x1, double y1, double radius, Colour c)
    {
        fill(c,
             [=](double x, double y)
             {
                 const double dx = std::max({x0 + radius - x, 0.0, x - (x1 - radius)});
                 const double dy = std::max({y0 + radius - y, 0.0, y - (y1 - radius)});
                 return x >= x0 && x < x1 && y >= y0 && y < y1 && dx * dx + dy * dy <= radius * radius;
             });
    }

    void disc(double cx, double cy, double radius, Colour c)
    {
        fill(c, [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; });
    }

    // A stroke of the given thickness from (ax, ay) to (bx, by).
    void line(double ax, double ay, double bx, double by, double thickness, Colour c)
    {
        fill(c,
             [=](double x, double y)
             {
                 const double vx = bx - ax, vy = by - ay;
                 double t = ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy);
                 t = std::fmax(0.0, std::fmin(1.0, t));
                 const double dx = x - (ax + t * vx), dy = y - (ay + t * vy);
                 return dx * dx + dy * dy <= thickness * thickness / 4;
             });
    }

    bool write(const std::filesystem::path& file) const
    {
        std::string error;
        if (Orvex::WritePng(file.string(), width, height, pixels, &error))
            return true;
        std::fprintf(stderr, "%s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }

    int width, height;
    std::vector<std::uint8_t> pixels;
};

} // namespace content
