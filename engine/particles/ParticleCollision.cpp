/*
 * Bounces particles off prepared planes or off collider surfaces found by ray casts, after the
 * step has moved them. PreparePlanes must fill state.collisionPlanes before Update runs in plane
 * mode. Update first collects at most one plane per particle in a results array, from those
 * planes, from rays or from the cache of earlier hits, then walks the particles to reflect them,
 * record events and kill. The ray budget and the next window index live in the run state, so
 * particles take turns at casting over successive steps.
 */
#include "engine/particles/ParticleCollision.h"

#include "engine/core/scene/Transform.h"
#include "engine/particles/ParticleSimulation.h"
#include "engine/player/InstalledInterfaces.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace Orvex
{
// The plane is Dot(normal, p) + distance = 0, and a distance of FLT_MAX means no hit. direct marks
// a ray that covered exactly this step's motion, so its hit needs no range check.
struct CollisionModule::Result
{
    Vector3f normal;
    float distance = FLT_MAX;
    bool direct = false;
    int32_t colliderInstanceID = -1;
    int32_t bodyInstanceID = -1;
};

namespace
{
// Scales normal and offset together so the plane stays where it was: (0, 2, 0) with -6 becomes (0,
// 1, 0) with -3. If nothing is left of the normal once tiny components are zeroed, the plane y = 0
// is returned instead of dividing by zero.
Plane NormalizeRobust(Vector3f n, float d)
{
    for (int k = 0; k < 3; ++k)
        if (std::fabs(n[k]) < 1e-5f)
            n[k] = 0.0f;
    const float length = Magnitude(n);
    if (length == 0.0f)
        return Plane{Vector3f(0, 1, 0), 0.0f};
    return Plane{n / length, d / length};
}

Plane TransformPlane(const Plane& plane, const Matrix4x4f& m)
{
    const Vector3f n = m.MultiplyVector3(plane.normal);
    // For a unit normal, normal * -distance is a point on the plane. Moving that point and
    // rebuilding the offset from it carries the translation, which the normal alone does not.
    const Vector3f p = m.MultiplyPoint3(plane.normal * -plane.distance);
    return Plane{n, -Dot(n, p)};
}
} // namespace

void CollisionModule::PreparePlanes(const ParticleSystemSettings& settings, ParticleSystemRunState& state) const
{
    state.collisionPlanes.clear();
    Matrix4x4f w;
    if (settings.moveWithTransform)
        w = state.worldToLocal;
    else
        w.SetIdentity();
    for (const PPtr<Transform>& reference : planes)
    {
        Transform* transform = reference.Get();
        if (transform == nullptr)
            continue;
        const Vector3f p = w.MultiplyPoint3(transform->GetPosition());
        const Vector3f n =
            w.MultiplyVector3(transform->GetLocalToWorldMatrixNoScale().MultiplyVector3(Vector3f(0, 1, 0)));
        state.collisionPlanes.push_back(NormalizeRobust(n, -Dot(n, p)));
    }
}

void CollisionModule::CheckConsistency()
{
    // std::clamp would pass NaN through, so it is mapped to 0 first. The radius test below is
    // written so that NaN fails it and yields 0.01.
    auto clamp = [](float v, float hi) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, hi); };
    dampen = clamp(dampen, 1.0f);
    bounce = clamp(bounce, 2.0f);
    energyLossOnCollision = clamp(energyLossOnCollision, 1.0f);
    particleRadius = particleRadius >= 0.01f ? particleRadius : 0.01f;
}

void CollisionModule::FindPlaneCollisions(const ParticleSystemRunState& state, const ParticleBuffer& buffer,
                                          uint32_t first, std::vector<Result>& results, int& found) const
{
    for (uint32_t i = first; i < buffer.GetParticleCount(); ++i)
        for (const Plane& plane : state.collisionPlanes)
        {
            // The distance is signed, so a particle behind the plane counts at whatever depth. The
            // first match in list order wins.
            if (Dot(plane.normal, buffer.position[i]) + plane.distance <= particleRadius)
            {
                Result& r = results[i - first];
                r.normal = plane.normal;
                r.distance = plane.distance;
                // Id 0 keeps plane hits out of the collision messages in Update.
                r.colliderInstanceID = r.bodyInstanceID = 0;
                ++found;
                break;
            }
        }
}

void CollisionModule::FindWorldCollisions(const ParticleSystemSettings& settings, ParticleSystemRunState& state,
                                          const ParticleBuffer& buffer, uint32_t first, float dt, IRaycast& raycast,
                                          bool useCache, uint32_t windowStart, std::vector<Result>& results,
                                          int& raysCast, int& cached)
{
    const uint32_t count = buffer.GetParticleCount();
    const bool local = settings.moveWithTransform;
    const uint32_t start = useCache ? windowStart : first;
    const uint32_t end =
        useCache ? std::min<uint32_t>(count, windowStart + static_cast<uint32_t>(std::max(state.raycastBudget, 0)))
                 : count;
    auto motion = [&](uint32_t i, Vector3f& from, Vector3f& to)
    {
        to = buffer.position[i];
        from = to - (buffer.velocity[i] + buffer.animatedVelocity[i]) * dt;
    };
    std::vector<RaycastSegment> rays;
    std::vector<uint32_t> particleOf;
    for (uint32_t i = start; i < end; ++i)
    {
        Vector3f from, to;
        motion(i, from, to);
        if (useCache)
        {
            // Cached rays all have one length, so a hit answers the whole cell.
            const Vector3f d = to - from;
            const float length = Magnitude(d);
            // A cached ray is stretched along its direction to four voxels, 2 units for a
            // voxelSize of 0.5, so its hit may lie beyond this step; Update checks for that. A
            // particle at rest has no direction to stretch.
            if (length > 0.0f)
                to = from + d * (4.0f * voxelSize / length);
        }
        results[i - first].direct = !useCache;
        if (local)
        {
            from = state.localToWorld.MultiplyPoint3(from);
            to = state.localToWorld.MultiplyPoint3(to);
        }
        RaycastSegment ray;
        ray.userWord = i;
        ray.start = from;
        ray.end = to;
        rays.push_back(ray);
        particleOf.push_back(i);
    }
    std::vector<RaycastSegmentHit> hits(rays.size());
    const int hitCount = rays.empty() ? 0
                                      : raycast.RaycastSegments(rays.data(), static_cast<int>(rays.size()), hits.data(),
                                                                collidesWith.m_Bits, useCache);
    raysCast += static_cast<int>(rays.size());
    for (int h = 0; h < hitCount; ++h)
    {
        const RaycastSegmentHit& hit = hits[h];
        if (hit.segmentIndex < 0 || hit.segmentIndex >= static_cast<int>(rays.size()))
            continue;
        const RaycastSegment& ray = rays[hit.segmentIndex];
        const Plane world{hit.normal, -Dot(hit.normal, hit.point)};
        const Plane sim = local ? TransformPlane(world, state.worldToLocal) : world;
        Result& r = results[particleOf[hit.segmentIndex] - first];
        r.normal = sim.normal;
        r.distance = sim.distance;
        r.colliderInstanceID = hit.colliderInstanceID;
        r.bodyInstanceID = hit.bodyInstanceID;
        if (useCache && voxelSize > 0.0f)
            cache.Insert(ray.start, ray.end - ray.start, world, hit.colliderInstanceID, hit.bodyInstanceID, voxelSize);
    }
    // Inserts come before lookups, so particles outside the window can already use this step's
    // hits. The cache divides by the voxel size, hence the test for a positive one.
    if (!useCache || !(voxelSize > 0.0f))
        return;
    auto lookup = [&](uint32_t i)
    {
        Vector3f from, to;
        motion(i, from, to);
        if (local)
        {
            from = state.localToWorld.MultiplyPoint3(from);
            to = state.localToWorld.MultiplyPoint3(to);
        }
        Plane world;
        int32_t collider = 0, body = 0;
        if (!cache.Lookup(from, to - from, world, collider, body, voxelSize))
            return;
        const Plane sim = local ? TransformPlane(world, state.worldToLocal) : world;
        Result& r = results[i - first];
        r.normal = sim.normal;
        r.distance = sim.distance;
        r.direct = false;
        r.colliderInstanceID = collider;
        r.bodyInstanceID = body;
        ++cached;
    };
    // The two loops cover the particles outside the window; one whose own ray missed is not looked
    // up.
    for (uint32_t i = first; i < std::min(start, count); ++i)
        lookup(i);
    for (uint32_t i = std::max(end, first); i < count; ++i)
        lookup(i);
}

void CollisionModule::Update(const ParticleSystemSettings& settings, ParticleSystemRunState& state,
                             ParticleBuffer& buffer, uint32_t first, float dt,
                             const std::function<void(uint32_t)>& kill,
                             const std::function<void(uint32_t)>& onCollision)
{
    const uint32_t count = buffer.GetParticleCount();
    if (first >= count)
        return;
    const bool useCache = quality > 0;
    // The window resumes where the last step stopped and wraps to first once past the end: with
    // 1000 particles, first 0 and a budget of 256 at each step, it starts at 0, 256, 512, 768 and
    // then 0 again.
    const uint32_t windowStart = state.nextRaycastIndex < count ? std::max(state.nextRaycastIndex, first) : first;
    // Slots are indexed by i - first for the count at entry, so the callbacks must not add
    // particles to this buffer.
    std::vector<Result> results(count - first);
    int raysCast = 0, cached = 0, found = 0;
    IRaycast* raycast = GetRaycastInterface();
    const bool world = type != 0;
    if (world && raycast != nullptr)
        FindWorldCollisions(settings, state, buffer, first, dt, *raycast, useCache, windowStart, results, raysCast,
                            cached);
    else if (!world)
        FindPlaneCollisions(state, buffer, first, results, found);
    const int budgetBefore = state.raycastBudget;
    state.nextRaycastIndex = windowStart + static_cast<uint32_t>(std::max(budgetBefore, 0));
    state.raycastBudget = std::max(0, budgetBefore - raysCast);
    if (raysCast == 0 && cached == 0 && found == 0)
        return;

    const float e = world ? 1e-5f : particleRadius;
    const float D = 1.0f - dampen, K = 1.0f - bounce;
    const float killSpeed2 = minKillSpeed * minKillSpeed;
    uint32_t i = first;
    while (i < buffer.GetParticleCount())
    {
        const Result r = results[i - first];
        if (r.distance == FLT_MAX)
        {
            ++i;
            continue;
        }
        const Vector3f v = buffer.velocity[i] + buffer.animatedVelocity[i];
        const Vector3f& n = r.normal;
        Vector3f h;
        if (world)
        {
            const Vector3f m = v * dt;
            const float q = Dot(n, m);
            if ((!r.direct && q >= 0.0f) || q == 0.0f) // parallel motion has no finite hit point
            {
                ++i;
                continue;
            }
            const Vector3f prev = buffer.position[i] - m;
            // f is the fraction of the step at which the path meets the plane: falling from height
            // 1 to -1 through y = 0 gives q = -2 and f = 0.5.
            const float f = -(r.distance + Dot(n, prev)) / q;
            if (!r.direct && (f < 0.0f || f > 1.0f))
            {
                ++i;
                continue;
            }
            h = prev + m * f + n * e;
        }
        else
        {
            const float s = Dot(n, buffer.position[i]) + r.distance;
            const float q = Dot(n, v);
            if (s > e || q == 0.0f)
            {
                ++i;
                continue;
            }
            // Slides along the velocity line to where the particle is one radius from the plane: s
            // = -0.5, e = 0.01 and q = -2 give -0.255, a step back in time.
            h = buffer.position[i] + v * (-(s - e) / q);
        }
        // Mirror the position and the velocity in the plane, damped and bounced.
        Vector3f o = buffer.position[i] - h;
        o = (o - n * (2.0f * Dot(o, n))) * D;
        buffer.position[i] = h + o - n * (K * Dot(n, o));
        // With dampen 0.2 and bounce 0.5, a velocity of 5 along the plane and 10 into it ends as 4
        // along and 4 away: mirroring turns the 10 outward, D scales the parts to 4 and 8, and K
        // removes half of the 8.
        Vector3f rv = (v - n * (2.0f * Dot(v, n))) * D;
        buffer.velocity[i] = rv - n * (K * Dot(n, rv)) - buffer.animatedVelocity[i];
        onCollision(i);
        buffer.lifetime[i] -= energyLossOnCollision * buffer.startLifetime[i];
        if (collisionMessages && r.colliderInstanceID != 0)
        {
            ParticleCollisionEvent event;
            event.position = settings.moveWithTransform ? state.localToWorld.MultiplyPoint3(h) : h;
            event.normal = settings.moveWithTransform ? state.localToWorld.MultiplyVector3(n) : n;
            event.velocity = settings.moveWithTransform ? state.localToWorld.MultiplyVector3(v) : v;
            event.colliderInstanceID = r.colliderInstanceID;
            event.bodyInstanceID = r.bodyInstanceID;
            state.collisionEvents.push_back(event);
        }
        const Vector3f after = buffer.velocity[i] + buffer.animatedVelocity[i];
        // The comparison is strict, so a minKillSpeed of 0 kills no particle for being slow.
        if (buffer.lifetime[i] < 0.0f || killSpeed2 > Dot(after, after))
        {
            const uint32_t last = buffer.GetParticleCount() - 1;
            // This must precede kill: the last particle's result has to follow it into slot i, or
            // it would be bounced off the dead particle's plane.
            results[i - first] = results[last - first];
            kill(i); // the last particle moves into slot i, which is examined again
            continue;
        }
        ++i;
    }
    // Groups the events by collider; the order within one collider is not fixed, because std::sort
    // is not stable.
    std::sort(state.collisionEvents.begin(), state.collisionEvents.end(),
              [](const ParticleCollisionEvent& a, const ParticleCollisionEvent& b)
              { return a.colliderInstanceID < b.colliderInstanceID; });
}

} // namespace Orvex
