/*
 * Answers ray queries against the main scene, in batches or one at a time. A batch makes a single
 * overlap query around all its segments, then tests each segment against the shapes found, cheap
 * box check first and exact ray second. The actors are held from before that query until the
 * function returns, because the shape pointers are used throughout. The single ray goes through
 * RaycastClosest and shares only the choice of body ID with the batch.
 */
#include "engine/physics/internal/SegmentRaycast.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/KitConversions.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Shape.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <memory>

namespace Orvex
{
namespace
{
using namespace platform::physics;

// Padding for the boxes, so that flat shapes and axis-parallel segments have some thickness and
// rounding does not drop a pair that just touches.
constexpr float kWiden = 1e-5f;
// Segments no longer than this have no usable direction and are skipped before the division by
// length.
constexpr float kMinLength = 1e-6f;

// An axis-aligned box as centre and half size, the form Overlap needs.
struct Box
{
    Vector3f center;
    Vector3f extents;
};

// Boxes overlap when the centre distance is within the summed half sizes on all three axes;
// touching counts.
bool Overlap(const Box& a, const Box& b)
{
    return std::fabs(a.center.x - b.center.x) <= a.extents.x + b.extents.x &&
           std::fabs(a.center.y - b.center.y) <= a.extents.y + b.extents.y &&
           std::fabs(a.center.z - b.center.z) <= a.extents.z + b.extents.z;
}

// A collider without a rigidbody reports its own ID in the body's place, so the field is filled
// either way.
int BodyOrColliderID(const Collider& collider)
{
    const Rigidbody* body = collider.GetRigidbody();
    return body != nullptr ? body->GetInstanceID() : collider.GetInstanceID();
}
} // namespace

int SegmentRaycast::RaycastSegments(const RaycastSegment* segments, int count, RaycastSegmentHit* hits,
                                    std::uint32_t layerMask, bool staticOnly)
{
    Scene* scene = GetMainScene();
    if (scene == nullptr || segments == nullptr || hits == nullptr || count <= 0)
        return 0;
    Bounds all;
    // Starts inside out, so the first point replaces both min and max.
    all.min = {std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    all.max = {-all.min.x, -all.min.y, -all.min.z};
    for (int i = 0; i < count; ++i)
    {
        for (const Vector3f& p : {segments[i].start, segments[i].end})
        {
            all.min = {std::min(all.min.x, p.x), std::min(all.min.y, p.y), std::min(all.min.z, p.z)};
            all.max = {std::max(all.max.x, p.x), std::max(all.max.y, p.y), std::max(all.max.z, p.z)};
        }
    }
    all.min = {all.min.x - kWiden, all.min.y - kWiden, all.min.z - kWiden};
    all.max = {all.max.x + kWiden, all.max.y + kWiden, all.max.z + kWiden};

    // The shapes found stay alive until the last ray is cast.
    const auto holding = scene->HoldActorsForQueries();
    // Kept on the heap to spare the calling thread's stack: 256 boxes of six floats alone take 6
    // KB.
    auto shapes = std::make_unique<std::array<Shape*, kMaxShapes>>();
    auto boxes = std::make_unique<std::array<Box, kMaxShapes>>();
    const int found =
        scene->OverlapBoundsShapes(all, staticOnly ? kStaticShapes : kAllShapes, kMaxShapes, shapes->data(), layerMask);
    for (int s = 0; s < found; ++s)
    {
        // World bounds are worked out once per shape here, then reused for every segment.
        const Bounds b = (*shapes)[s]->GetWorldBounds();
        const Vector3f min = FromKit(b.min), max = FromKit(b.max);
        (*boxes)[s] = {(min + max) * 0.5f, (max - min) * 0.5f + Vector3f(kWiden, kWiden, kWiden)};
    }

    // Hits are packed, so their position is not the segment index. If only segments 0 and 2 of
    // three hit, hits[0] and hits[1] carry indices 0 and 2 and the result is 2. The caller must
    // leave room for count entries.
    int written = 0;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f delta = segments[i].end - segments[i].start;
        const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
        if (length <= kMinLength)
            continue;
        const Vector3f half = delta * 0.5f;
        // A segment from (0, 0, 0) to (4, 0, 0) gives centre (2, 0, 0) and half size 2 along x,
        // with only the padding along y and z.
        const Box segmentBox{segments[i].start + half, Vector3f(std::fabs(half.x) + kWiden, std::fabs(half.y) + kWiden,
                                                                std::fabs(half.z) + kWiden)};
        const Ray ray{ToKit(segments[i].start), ToKit(delta / length)};
        bool kept = false;
        float nearest = std::numeric_limits<float>::max();
        RaycastSegmentHit best;
        for (int s = 0; s < found; ++s)
        {
            if (!Overlap(segmentBox, (*boxes)[s]))
                continue;
            platform::physics::RaycastHit kitHit;
            bool hit;
            {
                // The lock covers just this one ray test, so batches on other threads can take
                // turns between shapes.
                std::lock_guard<std::mutex> lock(m_Lock);
                hit = (*shapes)[s]->Raycast(ray, length, kitHit);
            }
            const auto* collider = hit ? static_cast<const Collider*>((*shapes)[s]->userData) : nullptr;
            if (collider == nullptr || collider->GetIsTrigger())
                continue;
            const Vector3f point = FromKit(kitHit.worldImpact);
            const Vector3f fromStart = point - segments[i].start;
            const float distance = fromStart.x * fromStart.x + fromStart.y * fromStart.y + fromStart.z * fromStart.z;
            // Squared distances are enough for ordering. On a tie the shape found first is kept.
            if (distance >= nearest)
                continue;
            nearest = distance;
            kept = true;
            best = {i, point, FromKit(kitHit.worldNormal), collider->GetInstanceID(), BodyOrColliderID(*collider)};
        }
        if (kept)
            hits[written++] = best;
    }
    return written;
}

bool SegmentRaycast::Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance,
                             std::uint32_t layerMask, RaycastSingleHit& hit)
{
    Orvex::RaycastHit found;
    // On false, hit keeps what the caller had in it.
    if (!RaycastClosest({origin, direction}, maxDistance, found, layerMask) || found.collider == nullptr)
        return false;
    hit.point = found.point;
    hit.normal = found.normal;
    hit.colliderInstanceID = found.collider->GetInstanceID();
    hit.bodyInstanceID = BodyOrColliderID(*found.collider);
    return true;
}

} // namespace Orvex
