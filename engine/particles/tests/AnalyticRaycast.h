/*
 * Answers ray casts by solving each ray against a flat list of shapes in closed form. A test fills
 * the list first; both interface methods then reduce their input to a start, a unit direction and
 * a length, and Cast walks the list and keeps the nearest hit. Segment batches also log their user
 * words, while single casts leave no trace. The mutex guards only that log, so shapes and
 * batchCost must not change while casts run on job workers.
 */
#pragma once

// A ray caster over planes, spheres and boxes worked out analytically, behind
// the engine's batch ray-cast interface, recording what was asked of it.

#include "engine/player/InstalledInterfaces.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Orvex::particles_test
{
class AnalyticRaycast final : public IRaycast
{
public:
    // The kind decides which of the fields below are read; the rest are ignored for that shape.
    struct Shape
    {
        enum Kind
        {
            kPlane,
            kSphere,
            kBox,
        } kind = kPlane;
        Vector3f a;      // plane normal, sphere centre, box minimum
        Vector3f b;      // box maximum
        float value = 0; // plane distance (n . p + d = 0), sphere radius
        int colliderInstanceID = 1;
        int bodyInstanceID = 1;
        bool isStatic = true;
    };

    // The distance is the d of the plane equation, not a height: an upward plane at y = 2 takes
    // -2. The one ID serves as both collider and body, as it does for the other two shapes.
    void AddPlane(const Vector3f& normal, float distance, int collider = 1, bool isStatic = true)
    {
        shapes.push_back(Shape{Shape::kPlane, normal, Vector3f(), distance, collider, collider, isStatic});
    }
    void AddSphere(const Vector3f& centre, float radius, int collider = 1, bool isStatic = true)
    {
        shapes.push_back(Shape{Shape::kSphere, centre, Vector3f(), radius, collider, collider, isStatic});
    }
    // lo must be the smaller corner on each axis, since both the normal's sign and the test for
    // parallel rays depend on it.
    void AddBox(const Vector3f& lo, const Vector3f& hi, int collider = 1, bool isStatic = true)
    {
        shapes.push_back(Shape{Shape::kBox, lo, hi, 0, collider, collider, isStatic});
    }

    // Hits are packed at the front, so hits needs room for count entries and segmentIndex leads
    // back to the segment. If only the last of three segments hits, hits[0].segmentIndex is 2 and
    // the result is 1.
    int RaycastSegments(const RaycastSegment* segments, int count, RaycastSegmentHit* hits, std::uint32_t,
                        bool staticOnly) override
    {
        std::vector<std::uint32_t> words;
        int n = 0;
        for (int s = 0; s < count; ++s)
        {
            // Logged before the length check, so a segment too short to cast still appears in its
            // batch.
            words.push_back(segments[s].userWord);
            const Vector3f d = segments[s].end - segments[s].start;
            const float length = Magnitude(d);
            if (length < 1e-6f)
                continue;
            RaycastSingleHit hit;
            if (Cast(segments[s].start, d / length, length, staticOnly, hit))
            {
                hits[n].segmentIndex = s;
                hits[n].point = hit.point;
                hits[n].normal = hit.normal;
                hits[n].colliderInstanceID = hit.colliderInstanceID;
                hits[n].bodyInstanceID = hit.bodyInstanceID;
                ++n;
            }
        }
        // A slow world: each batch keeps its caster busy this long.
        for (const auto until = std::chrono::steady_clock::now() + batchCost; std::chrono::steady_clock::now() < until;)
        {
        }
        // Taken after the casting and the busy wait, so that batches from different workers can
        // overlap in time. The log order is the order in which batches reach this lock.
        const std::lock_guard<std::mutex> lock(m_Mutex); // systems cast from several job workers
        batches.push_back(words);
        return n;
    }

    bool Raycast(const Vector3f& origin, const Vector3f& direction, float maxDistance, std::uint32_t,
                 RaycastSingleHit& hit) override
    {
        const float length = Magnitude(direction);
        // A zero direction is a miss and leaves hit untouched. Static and moving shapes both count
        // here.
        return length > 0.0f && Cast(origin, direction / length, maxDistance, false, hit);
    }

    std::vector<Shape> shapes;
    std::chrono::microseconds batchCost{0};
    // The user words of each batch, in order.
    std::vector<std::vector<std::uint32_t>> batches;

private:
    std::mutex m_Mutex;
    // Needs a unit d: the sphere equation leaves out its leading coefficient, and t is compared
    // directly with maxDistance. The output is written only on a hit.
    bool Cast(const Vector3f& o, const Vector3f& d, float maxDistance, bool staticOnly, RaycastSingleHit& out) const
    {
        float best = maxDistance;
        bool any = false;
        for (const Shape& shape : shapes)
        {
            if (staticOnly && !shape.isStatic)
                continue;
            float t = FLT_MAX;
            Vector3f normal;
            if (shape.kind == Shape::kPlane)
            {
                const float q = Dot(shape.a, d);
                if (q >= 0.0f)
                    continue; // planes are one-sided: hit from the front only
                // From y = 3 straight down onto the plane y = 0, q is -1 and t is 3. A start
                // behind the plane gives a negative t, which the range check below rejects.
                t = -(Dot(shape.a, o) + shape.value) / q;
                normal = shape.a;
            }
            else if (shape.kind == Shape::kSphere)
            {
                const Vector3f e = o - shape.a;
                const float b = Dot(e, d), c = Dot(e, e) - shape.value * shape.value;
                const float disc = b * b - c;
                if (disc < 0.0f)
                    continue;
                // Only the near root is used, so a ray starting inside the sphere misses it. For
                // radius 1 at the origin and a ray from z = -3 along +z, b = -3, c = 8, disc = 1
                // and t = 2.
                t = -b - std::sqrt(disc);
                normal = (o + d * t - shape.a) / shape.value;
            }
            else
            {
                // lo is the latest entry into the three pairs of faces and hi the earliest exit;
                // the ray misses once entry comes after exit.
                float lo = -FLT_MAX, hi = FLT_MAX;
                int axis = -1;
                float sign = 0.0f;
                bool miss = false;
                for (int k = 0; k < 3 && !miss; ++k)
                {
                    // A ray parallel to these faces would divide by nearly zero, so the origin
                    // alone decides whether it lies between them.
                    if (std::fabs(d[k]) < 1e-12f)
                    {
                        miss = o[k] < shape.a[k] || o[k] > shape.b[k];
                        continue;
                    }
                    float t0 = (shape.a[k] - o[k]) / d[k], t1 = (shape.b[k] - o[k]) / d[k];
                    float s = -1.0f;
                    if (t0 > t1)
                    {
                        // Moving towards the negative side, the ray enters through the maximum
                        // face, whose normal points the positive way.
                        std::swap(t0, t1);
                        s = 1.0f;
                    }
                    if (t0 > lo)
                    {
                        lo = t0;
                        axis = k;
                        sign = s;
                    }
                    hi = std::min(hi, t1);
                    miss = lo > hi;
                }
                if (miss || axis < 0)
                    continue;
                t = lo;
                normal = Vector3f(0, 0, 0);
                normal[axis] = sign;
            }
            // Starting best at maxDistance lets one comparison enforce both the reach and the
            // nearest hit. At equal distances the later shape wins.
            if (t >= 0.0f && t <= best)
            {
                best = t;
                any = true;
                out.point = o + d * t;
                out.normal = normal;
                out.colliderInstanceID = shape.colliderInstanceID;
                out.bodyInstanceID = shape.bodyInstanceID;
            }
        }
        return any;
    }
};

} // namespace Orvex::particles_test
