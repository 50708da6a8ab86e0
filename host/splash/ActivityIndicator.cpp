/*
 * Computes the spinner's picture on the CPU and blends it over the window. DrawActivityIndicator
 * takes the style from the splash state and has ActivityIndicatorImage build a new picture for the
 * given time, so no animation state is kept between frames. Each pixel takes the strongest of the
 * spokes' alphas, found from its distance to each spoke's centre line.
 */
#include "host/splash/ActivityIndicator.h"

#include "host/display/SurfaceImagePainter.h"
#include "host/splash/SplashScreen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orvex
{
namespace
{
constexpr int kSpokes = 12;

struct SpokeShape
{
    float inner, outer, halfWidth; // fractions of the side
};
constexpr SpokeShape kSpoke{0.22f, 0.47f, 0.045f};

// Distance from p to the segment a-b.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float dx = bx - ax, dy = by - ay;
    // Clamping t to the segment rounds the spoke's ends. The two ends must differ, or this divides
    // by zero.
    const float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}
} // namespace

std::vector<std::uint8_t> ActivityIndicatorImage(int style, float scale, double seconds, int& side)
{
    const float points = style == 0 ? 37.0f : 20.0f;
    // Style 0 at scale 2 gives 74 pixels; a scale below 0.1 counts as 0.1.
    side = std::max(1, static_cast<int>(std::lround(points * std::max(scale, 0.1f))));
    const std::uint8_t grey = style == 2 ? 128 : 255;
    // The leading spoke: 0.25 seconds gives 3, and a negative time counts as 0.
    const int lead = static_cast<int>(std::floor(std::max(seconds, 0.0) * kSpokes)) % kSpokes;
    const float s = static_cast<float>(side);
    const float centre = s / 2.0f;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4, 0);
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            const float px = static_cast<float>(x) + 0.5f - centre;
            const float py = static_cast<float>(y) + 0.5f - centre; // down the picture
            float alpha = 0.0f;
            for (int i = 0; i < kSpokes; ++i)
            {
                // Spoke 0 points up; they go round clockwise.
                const float angle = static_cast<float>(i) * 2.0f * std::numbers::pi_v<float> / kSpokes;
                const float ux = std::sin(angle), uy = -std::cos(angle);
                const float distance = SegmentDistance(px, py, ux * kSpoke.inner * s, uy * kSpoke.inner * s,
                                                       ux * kSpoke.outer * s, uy * kSpoke.outer * s);
                // Fades the edge over one pixel: full half a pixel inside the spoke's outline, a
                // half on it, none half a pixel outside.
                const float coverage = std::clamp(kSpoke.halfWidth * s - distance + 0.5f, 0.0f, 1.0f);
                // Adding kSpokes keeps the remainder from going negative: with lead 3, spoke 5 is
                // 10 behind and fades to about 0.29.
                const int behind = (lead - i + kSpokes) % kSpokes;
                const float fade = 1.0f - 0.85f * static_cast<float>(behind) / kSpokes;
                alpha = std::max(alpha, coverage * fade);
            }
            std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
            // The colour is the same even where alpha is 0; alpha alone draws the shape.
            pixel[0] = pixel[1] = pixel[2] = grey;
            pixel[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return rgba;
}

bool DrawActivityIndicator(SurfaceImagePainter& painter, int width, int height, float scale, double seconds)
{
    if (!IsActivityIndicatorShown())
        return false;
    int side = 0;
    const std::vector<std::uint8_t> rgba = ActivityIndicatorImage(GetActivityIndicatorStyle(), scale, seconds, side);
    const SurfaceRect target{(width - side) / 2, (height - side) / 2, side, side};
    return painter.DrawOver(rgba.data(), side, side, target, width, height);
}

} // namespace Orvex
