/*
 * Works out which pixels of a shadow map have been drawn on, so that the next pass can clear those
 * alone. CasterRect turns caster boxes into a pixel rectangle, JoinNearShadowMapRects trades a
 * number of rectangles against wasted area, and DrawnShadowRegions carries the result from pass to
 * pass for each map. Within a pass ToClear must run before Remember, which replaces the list it
 * reads. A remembered list has to cover everything drawn, or old depth outlives the next clear.
 */
#include "engine/render/shadows/ShadowMapRegions.h"

#include "engine/base/math/geometry/AABB.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace Orvex
{

ShadowMapRect JoinShadowMapRects(const ShadowMapRect& a, const ShadowMapRect& b)
{
    // An empty rectangle still has coordinates: joining a default one by minimum and maximum would
    // stretch the result to the map's origin.
    if (a.IsEmpty())
        return b;
    if (b.IsEmpty())
        return a;
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

ShadowMapRect CasterRect(const Matrix4x4f& worldToClip, const AABB* boxes, int count, int size)
{
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& c = boxes[i].m_Center;
        const Vector3f& e = boxes[i].m_Extent;
        // An affine map takes the box to a parallelepiped whose extent along x and y is the sum of
        // the absolute terms.
        const float x = worldToClip.Get(0, 0) * c.x + worldToClip.Get(0, 1) * c.y + worldToClip.Get(0, 2) * c.z +
                        worldToClip.Get(0, 3);
        const float y = worldToClip.Get(1, 0) * c.x + worldToClip.Get(1, 1) * c.y + worldToClip.Get(1, 2) * c.z +
                        worldToClip.Get(1, 3);
        const float ex = std::fabs(worldToClip.Get(0, 0)) * e.x + std::fabs(worldToClip.Get(0, 1)) * e.y +
                         std::fabs(worldToClip.Get(0, 2)) * e.z;
        const float ey = std::fabs(worldToClip.Get(1, 0)) * e.x + std::fabs(worldToClip.Get(1, 1)) * e.y +
                         std::fabs(worldToClip.Get(1, 2)) * e.z;
        minX = std::min(minX, x - ex);
        maxX = std::max(maxX, x + ex);
        minY = std::min(minY, y - ey);
        maxY = std::max(maxY, y + ey);
    }
    // Without boxes the limits are still inverted infinities, which must not reach the conversion
    // to pixels.
    if (!(minX <= maxX) || !(minY <= maxY))
        return {};
    // Clip -1..1 spans the viewport from texel 1 to size - 1.
    const float scale = 0.5f * static_cast<float>(size - 2);
    const auto toPixel = [scale](float clip) { return 1.0f + (clip + 1.0f) * scale; };
    // For size 1024, clip 0 to 0.5 is pixel 512 to 767.5 and gives 511 to 769. A box wholly
    // outside clamps to the same edge twice and so comes out empty. Clamping before the cast keeps
    // huge values within int, and needs a size of at least 2.
    const auto lowest = [size](float pixel)
    { return static_cast<int>(std::clamp(std::floor(pixel) - 1.0f, 1.0f, float(size - 1))); };
    const auto highest = [size](float pixel)
    { return static_cast<int>(std::clamp(std::ceil(pixel) + 1.0f, 1.0f, float(size - 1))); };
    return {lowest(toPixel(minX)), lowest(toPixel(minY)), highest(toPixel(maxX)), highest(toPixel(maxY))};
}

void JoinNearShadowMapRects(std::vector<ShadowMapRect>& rects, std::size_t most, int64_t slack)
{
    std::erase_if(rects, [](const ShadowMapRect& rect) { return rect.IsEmpty(); });
    most = std::max<std::size_t>(most, 1);
    // A pass's runs are a few dozen at most: trying every pair is cheap.
    while (rects.size() > 1)
    {
        std::size_t first = 0, second = 1;
        int64_t least = INT64_MAX;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
            {
                // Negative when the two overlap, as the shared pixels are counted twice: two 10 x
                // 10 squares overlapping by half give 150 - 200 = -50. Set 10 pixels apart in a
                // row, they give 300 - 200 = 100.
                const int64_t added =
                    JoinShadowMapRects(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (added < least)
                {
                    least = added;
                    first = i;
                    second = j;
                }
            }
        // Above the limit the cheapest pair is joined whatever it costs; slack decides only once
        // the count fits.
        if (rects.size() <= most && least > slack)
            break;
        rects[first] = JoinShadowMapRects(rects[first], rects[second]);
        // second is greater than first, so erasing it does not move the joined rectangle.
        rects.erase(rects.begin() + std::ptrdiff_t(second));
    }
}

void DrawnShadowRegions::ToClear(int mapID, uint32_t activations, int size, std::vector<ShadowMapRect>& out) const
{
    out.clear();
    for (const Entry& entry : m_Entries)
        if (entry.mapID == mapID && entry.activations + 1 == activations)
        {
            out.assign(entry.drawn.begin(), entry.drawn.end());
            return;
        }
    out.push_back({0, 0, size, size});
}

void DrawnShadowRegions::Remember(int mapID, uint32_t activations, const std::vector<ShadowMapRect>& drawn)
{
    auto known =
        std::find_if(m_Entries.begin(), m_Entries.end(), [mapID](const Entry& entry) { return entry.mapID == mapID; });
    if (known == m_Entries.end())
    {
        // The front entry is the map remembered longest ago, since each call moves its own map to
        // the back.
        if (m_Entries.size() == kKept)
            m_Entries.erase(m_Entries.begin());
        m_Entries.push_back({mapID, activations, {}});
    }
    else
        // The newest goes last; its list keeps its storage from frame to frame.
        std::rotate(known, known + 1, m_Entries.end());
    // Both branches leave this map's entry last.
    Entry& entry = m_Entries.back();
    entry.activations = activations;
    entry.drawn.assign(drawn.begin(), drawn.end());
}

} // namespace Orvex
