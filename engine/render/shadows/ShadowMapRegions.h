#pragma once

// The parts of a directional shadow map its casters were drawn into. The map
// is far larger than what its casters cover, and the driver clears a part of
// a map by drawing it: each pass into a map it drew before clears only the
// rectangles its last pass drew in (all else still holds the clear value),
// and draws each run of casters scissored to the rectangles they reach, so
// that the next pass knows what to clear again. The casters lie scattered
// over the map: a few rectangles around them hold a small part of the one
// rectangle around them all.

#include "engine/base/math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
struct AABB;

// Pixels [x0, x1) x [y0, y1) of a map.
struct ShadowMapRect
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool IsEmpty() const { return x1 <= x0 || y1 <= y0; }
    int64_t Area() const { return IsEmpty() ? 0 : int64_t(x1 - x0) * (y1 - y0); }
    bool operator==(const ShadowMapRect&) const = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
ShadowMapRect JoinShadowMapRects(const ShadowMapRect& a, const ShadowMapRect& b);

// The pixels of a `size` x `size` map that the boxes can reach through `worldToClip` (an orthographic
// projection and view) when drawn into the viewport inside its one-texel border: their corners' extent
// widened by a texel for the rasteriser's rounding, within the viewport. Empty without boxes.
ShadowMapRect CasterRect(const Matrix4x4f& worldToClip, const AABB* boxes, int count, int size);

// Joins rectangles into at most `most` (at least one) that hold every pixel of them, each join the one
// that adds the fewest pixels, and goes on joining while a join adds at most `slack` pixels (a clear
// of its own costs more than that). Empty rectangles go.
void JoinNearShadowMapRects(std::vector<ShadowMapRect>& rects, std::size_t most, int64_t slack);

// What each map's last caster pass drew, known only while no one else has made the map a render target
// or made its storage anew since: its activation count is then the one the pass left.
class DrawnShadowRegions
{
public:
    // The rectangles to clear before a pass into the map (`activations` its count after it was made the
    // target for this pass): the last pass's rectangles, or the whole map when they are not known.
    void ToClear(int mapID, uint32_t activations, int size, std::vector<ShadowMapRect>& out) const;
    // The pass drew only inside `drawn`, and the map's count is `activations` after it.
    void Remember(int mapID, uint32_t activations, const std::vector<ShadowMapRect>& drawn);

private:
    struct Entry
    {
        int mapID;
        uint32_t activations;
        std::vector<ShadowMapRect> drawn;
    };
    // A few maps at most (one a camera that draws directional shadows); the oldest goes first.
    static constexpr std::size_t kKept = 8;
    std::vector<Entry> m_Entries;
};

} // namespace Orvex
