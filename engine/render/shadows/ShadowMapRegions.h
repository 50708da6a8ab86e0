#pragma once

// The part of a directional shadow map its casters were drawn into. The map
// is far larger than what its casters cover, and clearing all of it every
// frame costs the driver a clear of every tile: each pass into a map it drew
// before clears only the rectangle its last pass drew (all else still holds
// the clear value) and draws inside a rectangle of its own, scissored to it,
// so that the next pass knows what to clear again.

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
    bool operator==(const ShadowMapRect&) const = default;
};

// The pixels of a `size` x `size` map that the boxes can reach through `worldToClip` (an orthographic
// projection and view) when drawn into the viewport inside its one-texel border: their corners' extent
// widened by a texel for the rasteriser's rounding, within the viewport. Empty without boxes.
ShadowMapRect CasterRect(const Matrix4x4f& worldToClip, const AABB* boxes, int count, int size);

// What each map's last caster pass drew, known only while no one else has made the map a render target
// or made its storage anew since: its activation count is then the one the pass left.
class DrawnShadowRegions
{
public:
    // The rectangle to clear before a pass into the map (`activations` its count after it was made the
    // target for this pass): the last pass's rectangle, or the whole map when that is not known.
    ShadowMapRect ToClear(int mapID, uint32_t activations, int size) const;
    // The pass drew only inside `drawn`, and the map's count is `activations` after it.
    void Remember(int mapID, uint32_t activations, const ShadowMapRect& drawn);

private:
    struct Entry
    {
        int mapID;
        uint32_t activations;
        ShadowMapRect drawn;
    };
    // A few maps at most (one a camera that draws directional shadows); the oldest goes first.
    static constexpr std::size_t kKept = 8;
    std::vector<Entry> m_Entries;
};

} // namespace Orvex
