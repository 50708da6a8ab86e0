#pragma once

// The engine's ray-cast service over the main physics scene: single rays for
// engine code that does not link physics, and batches of segments (nearest
// non-trigger hit per segment) that job workers may run at once while the
// main thread goes on; a batch holds the scene's actors unchanged, and every
// call into a shape's ray test is made under one lock.

#include "engine/player/InstalledInterfaces.h"

#include <mutex>

namespace Orvex
{
class SegmentRaycast final : public IRaycast
{
public:
    static constexpr int kMaxShapes = 256;

    int RaycastSegments(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, std::uint32_t layerMask,
                        bool staticOnly) override;
    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, std::uint32_t layerMask,
                 RaycastSingleHit& hit) override;

private:
    std::mutex m_Lock;
};

} // namespace Orvex
