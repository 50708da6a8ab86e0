/*
 * Answers ray and point queries by asking the b2World for fixtures and turning them into
 * colliders, listing a collider once even when several of its fixtures match. Candidates pass one
 * shared filter on trigger state, layer and depth, where depth is the z of the collider's
 * transform. The queries build on each other: the 3D ray query runs RaycastAll on its xy
 * projection, and RaycastAll uses OverlapPointAll for colliders around its start. Pending collider
 * shapes are created before the world is searched, so new colliders are found too.
 */
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Physics2DSettings.h"
#include "engine/physics2d/internal/Box2DAdapter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
constexpr float kMaxDepth = 3.4028235e38f;

// Replaces open ends with the largest finite floats and puts the ends in order, so callers may
// pass them either way round: 10 and -90 become -90 and 10. GetRayIntersectionAll relies on this
// for rays that run towards lower z.
void NormaliseDepthRange(float& minDepth, float& maxDepth)
{
    if (minDepth == -std::numeric_limits<float>::infinity())
        minDepth = -kMaxDepth;
    if (maxDepth == std::numeric_limits<float>::infinity())
        maxDepth = kMaxDepth;
    if (!(minDepth < maxDepth))
        std::swap(minDepth, maxDepth);
}

float DepthOf(const Collider2D* collider)
{
    const Transform* transform = collider->QueryTransform();
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

// The filter both query callbacks apply.
bool PassesFilter(const b2Fixture* fixture, int layerMask, float minDepth, float maxDepth)
{
    // Sensors are rejected only when the settings exist and turn trigger hits off; without a
    // settings object they count.
    const Physics2DSettings* settings = GetPhysics2DSettings();
    if (fixture->IsSensor() && !(settings == nullptr || settings->GetRaycastsHitTriggers()))
        return false;
    const Collider2D* collider = ColliderOf(fixture);
    if (collider == nullptr || collider->GetGameObjectPtr() == nullptr)
        return false;
    const unsigned layer = static_cast<std::uint8_t>(collider->GetGameObject().GetLayer());
    // The bound is tested first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 3 tests bit value 8, so a mask of 12 lets layers 2 and 3 through.
    if (layer >= 32 || (static_cast<std::uint32_t>(layerMask) & (1u << layer)) == 0)
        return false;
    const float depth = DepthOf(collider);
    // Both ends belong to the range: depth 5 passes for 5 to 10.
    return !(depth < minDepth || depth > maxDepth);
}

// Collects the nearest hit per collider along a segment. Box2D reports fixtures in no useful
// order, so the class compares fractions itself and leaves sorting to the caller.
class Raycast2DQuery : public b2RayCastCallback
{
public:
    Raycast2DQuery(int layerMask, float minDepth, float maxDepth, const Vector2f& from, std::vector<RaycastHit2D>& hits)
        : m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_From(from), m_Hits(hits)
    {
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        // Returning -1 tells Box2D to ignore this fixture and go on.
        if (!PassesFilter(fixture, m_LayerMask, m_MinDepth, m_MaxDepth))
            return -1.0f;
        Collider2D* collider = ColliderOf(fixture);
        const Vector2f p = FromB2(point);
        const float distance = fraction > 0.0f ? Magnitude(p - m_From) : 0.0f;
        // A collider with several fixtures keeps its smallest fraction: a hit at 0.6 followed by
        // one at 0.25 leaves 0.25. Colliders that RaycastAll entered at the start point have
        // fraction 0, so a later hit cannot replace them.
        for (RaycastHit2D& hit : m_Hits)
        {
            if (hit.collider != collider)
                continue;
            if (fraction < hit.fraction)
                hit = RaycastHit2D{p, p, FromB2(normal), distance, fraction, collider};
            return 1.0f;
        }
        m_Hits.push_back(RaycastHit2D{p, p, FromB2(normal), distance, fraction, collider});
        // Returning 1 leaves the ray at full length. Returning the fraction instead would clip it
        // and lose the colliders further away.
        return 1.0f;
    }

private:
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    Vector2f m_From;
    std::vector<RaycastHit2D>& m_Hits;
};

// Collects the colliders that contain a point. The world query compares bounding boxes alone, so
// TestPoint makes the exact decision. The callback returns true throughout, since false would end
// the search early.
class OverlapPointQuery2D : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& colliders)
        : m_Point(point), m_LayerMask(layerMask), m_MinDepth(minDepth), m_MaxDepth(maxDepth), m_Colliders(colliders)
    {
    }

    bool ReportFixture(b2Fixture* fixture) override
    {
        if (!PassesFilter(fixture, m_LayerMask, m_MinDepth, m_MaxDepth))
            return true;
        Collider2D* collider = ColliderOf(fixture);
        // A collider already found through another fixture needs no second point test.
        if (std::find(m_Colliders.begin(), m_Colliders.end(), collider) != m_Colliders.end())
            return true;
        if (fixture->TestPoint(ToB2(m_Point)))
            m_Colliders.push_back(collider);
        return true;
    }

private:
    Vector2f m_Point;
    int m_LayerMask;
    float m_MinDepth;
    float m_MaxDepth;
    std::vector<Collider2D*>& m_Colliders;
};

// Where the ray meets the plane z = depth: the distance along the ray, when positive.
bool IntersectRayWithDepth(const Vector3f& origin, const Vector3f& direction, float depth, float& t)
{
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::fabs(direction.z) < 1e-6f)
        return false;
    // The result is a distance only because the caller passes a unit direction. From z -10 with
    // direction.z 0.5, the plane at 0 is met at t = 20. Planes at or behind the origin give t <= 0
    // and are refused.
    t = (depth - origin.z) / direction.z;
    return t > 0.0f;
}

} // namespace

// Does not clear hits: entries already there stay, take part in the duplicate check and the sort,
// and are included in the returned count.
int Physics2DManager::RaycastAll(const Vector2f& from, const Vector2f& to, int layerMask, float minDepth,
                                 float maxDepth, std::vector<RaycastHit2D>& hits)
{
    CreatePendingColliderShapes();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return static_cast<int>(hits.size());
    NormaliseDepthRange(minDepth, maxDepth);
    const Vector2f segment = to - from;
    // Compares squared lengths, so the limit is a length of about 1.2e-7. Box2D's ray cast
    // requires a segment of non-zero length, so a shorter one gets the start overlap at most.
    const bool hasLength = SqrMagnitude(segment) > 1.4210855e-14f;
    const Physics2DSettings* settings = GetPhysics2DSettings();
    if (settings == nullptr || settings->GetRaycastsStartInColliders())
    {
        std::vector<Collider2D*> inside;
        // OverlapPointAll clears its output, hence the separate vector.
        OverlapPointAll(from, layerMask, minDepth, maxDepth, inside);
        // There is no surface to take a normal from, so a unit vector back along the ray is used:
        // from (0,0) to (4,0) it is (-1,0). A segment without length gets a zero normal.
        const Vector2f normal = hasLength ? (from - to) * (1.0f / Magnitude(segment)) : Vector2f();
        for (Collider2D* collider : inside)
            hits.push_back(RaycastHit2D{from, from, normal, 0.0f, 0.0f, collider});
    }
    if (hasLength)
    {
        Raycast2DQuery query(layerMask, minDepth, maxDepth, from, hits);
        world->RayCast(&query, ToB2(from), ToB2(to));
        // Start colliders have fraction 0 and come first; the stable sort keeps them in the depth
        // order OverlapPointAll gave them.
        std::stable_sort(hits.begin(), hits.end(),
                         [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    }
    return static_cast<int>(hits.size());
}

int Physics2DManager::OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                                      std::vector<Collider2D*>& colliders)
{
    CreatePendingColliderShapes();
    colliders.clear();
    b2World* world = GetPhysics2DWorld();
    if (world == nullptr)
        return 0;
    NormaliseDepthRange(minDepth, maxDepth);
    OverlapPointQuery2D query(point, layerMask, minDepth, maxDepth, colliders);
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    world->QueryAABB(&query, box);
    // Lowest z first; colliders at equal depth stay in the order Box2D reported them.
    std::stable_sort(colliders.begin(), colliders.end(),
                     [](const Collider2D* a, const Collider2D* b) { return DepthOf(a) < DepthOf(b); });
    return static_cast<int>(colliders.size());
}

// Finds candidates with a 2D cast of the ray's xy projection, then keeps those whose shape
// contains the point where the 3D ray crosses their depth plane.
int Physics2DManager::GetRayIntersectionAll(const Vector3f& origin, const Vector3f& rayDirection, float distance,
                                            int layerMask, std::vector<RaycastHit2D>& hits)
{
    hits.clear();
    const float length = Magnitude(rayDirection);
    // A zero direction stays zero instead of dividing by zero, and then leaves through the depth
    // test below.
    const Vector3f direction = length > 0.0f ? rayDirection * (1.0f / length) : Vector3f(0.0f, 0.0f, 0.0f);
    const bool infinite = distance == std::numeric_limits<float>::infinity();
    const float scale = infinite ? 1.0f : 1.0f / distance;
    // An infinite ray is cut to 100000 units so that its end point stays finite.
    const float reach = infinite ? 100000.0f : distance;
    const float endZ = origin.z + direction.z * reach;
    // A ray that does not change depth crosses no collider's plane at a single point, so it has no
    // hits.
    if (std::fabs(origin.z - endZ) < 1e-6f)
        return 0;
    std::vector<RaycastHit2D> candidates;
    // The ray's two z values serve as the depth range in either order. A ray straight along z
    // projects to one point, so its candidates come from RaycastAll's start overlap alone.
    RaycastAll(Vector2f(origin.x, origin.y), Vector2f(origin.x + direction.x * reach, origin.y + direction.y * reach),
               layerMask, origin.z, endZ, candidates);
    const bool ascending = direction.z > 0.0f;
    // Replaces the order by 2D fraction with the order in which the ray passes the depth planes.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [ascending](const RaycastHit2D& a, const RaycastHit2D& b) {
                         return ascending ? DepthOf(a.collider) < DepthOf(b.collider)
                                          : DepthOf(a.collider) > DepthOf(b.collider);
                     });
    for (RaycastHit2D hit : candidates)
    {
        float t = 0.0f;
        if (!IntersectRayWithDepth(origin, direction, DepthOf(hit.collider), t))
            continue;
        // The 2D cast hit the outline of the projection, which is not where the 3D ray meets the
        // collider. From (0,0,-10) along (0.6,0,0.8), a collider at z 6 gives t = 16 / 0.8 = 20
        // and the point (12,0), which must lie inside it.
        const Vector2f p(origin.x + direction.x * t, origin.y + direction.y * t);
        if (!hit.collider->OverlapPoint(p))
            continue;
        hit.point = p;
        hit.distance = hit.fraction = t * scale;
        hits.push_back(hit);
    }
    return static_cast<int>(hits.size());
}

int Physics2DManager::GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, float distance,
                                                 int layerMask, RaycastHit2D* out, int capacity)
{
    if (capacity <= 0 || out == nullptr)
        return 0;
    std::vector<RaycastHit2D> hits;
    // The list is ordered along the ray, so a small capacity keeps the hits met first.
    const int count = std::min(GetRayIntersectionAll(origin, direction, distance, layerMask, hits), capacity);
    std::copy(hits.begin(), hits.begin() + count, out);
    return count;
}

} // namespace Orvex
