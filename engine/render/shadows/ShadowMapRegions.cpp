#include "engine/render/shadows/ShadowMapRegions.h"

#include "engine/base/math/geometry/AABB.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{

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
    if (!(minX <= maxX) || !(minY <= maxY))
        return {};
    // Clip -1..1 spans the viewport from texel 1 to size - 1.
    const float scale = 0.5f * static_cast<float>(size - 2);
    const auto toPixel = [scale](float clip) { return 1.0f + (clip + 1.0f) * scale; };
    const auto lowest = [size](float pixel)
    { return static_cast<int>(std::clamp(std::floor(pixel) - 1.0f, 1.0f, float(size - 1))); };
    const auto highest = [size](float pixel)
    { return static_cast<int>(std::clamp(std::ceil(pixel) + 1.0f, 1.0f, float(size - 1))); };
    return {lowest(toPixel(minX)), lowest(toPixel(minY)), highest(toPixel(maxX)), highest(toPixel(maxY))};
}

ShadowMapRect DrawnShadowRegions::ToClear(int mapID, uint32_t activations, int size) const
{
    for (const Entry& entry : m_Entries)
        if (entry.mapID == mapID && entry.activations + 1 == activations)
            return entry.drawn;
    return {0, 0, size, size};
}

void DrawnShadowRegions::Remember(int mapID, uint32_t activations, const ShadowMapRect& drawn)
{
    const auto known =
        std::find_if(m_Entries.begin(), m_Entries.end(), [mapID](const Entry& entry) { return entry.mapID == mapID; });
    if (known != m_Entries.end())
        m_Entries.erase(known);
    else if (m_Entries.size() == kKept)
        m_Entries.erase(m_Entries.begin());
    m_Entries.push_back({mapID, activations, drawn});
}

} // namespace Orvex
