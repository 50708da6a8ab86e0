/*
 * Casts rays against the main scene by converting the engine's ray into the kit's, capping the
 * distance at a finite value and translating the kit's hits back into engine ones. Without a main
 * scene the casts find nothing. The all-hits cast fills one static array through a collector, so
 * its result holds only until the next such call.
 */
#include "engine/physics/PhysicsQueries.h"

#include "engine/physics/PhysicsManager.h"
#include "engine/physics/internal/KitConversions.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Shape.h"

#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
using platform::physics::kAllShapes;

platform::physics::Ray ToKitRay(const PhysicsRay& ray)
{
    return {ToKit(ray.origin), ToKit(ray.direction)};
}

std::vector<RaycastHit>& AllHits()
{
    static std::vector<RaycastHit> hits;
    return hits;
}

class RaycastCollector final : public platform::physics::RaycastReport
{
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
    bool OnHit(const platform::physics::RaycastHit& hit) override
    {
        // Each hit is converted in place in the new element; returning true lets the kit go on to
        // the next hit.
        ConvertRaycastHit(hit, m_Hits.emplace_back());
        return true;
    }

private:
    std::vector<RaycastHit>& m_Hits;
};
} // namespace

float KitDistance(float distance)
{
    // Only positive infinity is replaced: 250 passes unchanged, and so do negative infinity and
    // NaN.
    return std::isinf(distance) && distance > 0 ? std::numeric_limits<float>::max() : distance;
}

void ConvertRaycastHit(const platform::physics::RaycastHit& in, RaycastHit& out)
{
    out.point = FromKit(in.worldImpact);
    out.normal = FromKit(in.worldNormal);
    out.faceIndex = in.faceID;
    out.distance = in.distance;
    out.u = in.u;
    out.v = in.v;
    out.collider = in.shape != nullptr ? static_cast<Collider*>(in.shape->userData) : nullptr;
}

bool RaycastAny(const PhysicsRay& ray, float maxDistance, std::uint32_t layerMask)
{
    platform::physics::Scene* scene = GetMainScene();
    return scene != nullptr && scene->RaycastAnyShape(ToKitRay(ray), kAllShapes, layerMask, KitDistance(maxDistance));
}

bool RaycastClosest(const PhysicsRay& ray, float maxDistance, RaycastHit& hit, std::uint32_t layerMask)
{
    platform::physics::Scene* scene = GetMainScene();
    if (scene == nullptr)
        return false;
    platform::physics::RaycastHit kitHit;
    // The caller's hit is written only on success; a miss leaves it as it was.
    if (scene->RaycastClosestShape(ToKitRay(ray), kAllShapes, kitHit, layerMask, KitDistance(maxDistance)) == nullptr)
        return false;
    ConvertRaycastHit(kitHit, hit);
    return true;
}

const std::vector<RaycastHit>& RaycastAll(const PhysicsRay& ray, float maxDistance, std::uint32_t layerMask)
{
    std::vector<RaycastHit>& hits = AllHits();
    hits.clear();
    if (platform::physics::Scene* scene = GetMainScene())
    {
        RaycastCollector collector(hits);
        scene->RaycastAllShapes(ToKitRay(ray), collector, kAllShapes, layerMask, KitDistance(maxDistance));
    }
    return hits;
}

} // namespace Orvex
