/*
 * Answers ray and box queries about a scene's shapes and turns Bullet's hits into the kit's own
 * hit records. The three scene ray casts share one path: Cast limits the length, then Bullet's
 * rayTest drives a KitRayCallback that filters hits and decides, by cast kind, how far the ray
 * still reaches. The box query leaves Bullet's broadphase aside and walks the live actors,
 * comparing world bounds. Shape::Raycast tests a single shape and applies no kind, group or flag
 * filter. Ray ends are origin plus direction times length, so distances are in world units when
 * the direction has unit length.
 */
#include "platform/physics/internal/KitImpl.h"

#include <algorithm>

namespace platform::physics
{
namespace
{
// Longer rays are cut here: Bullet's ray tests lose their precision far out.
constexpr float kMaxRayLength = 1.0e6f;

enum class CastKind
{
    kAny,
    kClosest,
    kAll,
};

// Steers Bullet through m_closestHitFraction: hits beyond that fraction of the ray are dropped,
// and 0 ends the cast.
class KitRayCallback final : public btCollisionWorld::RayResultCallback
{
public:
    KitRayCallback(CastKind kind, int shapesType, std::uint32_t groups, float length, const Ray& ray)
        : m_Kind(kind), m_ShapesType(shapesType), m_Groups(groups), m_Length(length), m_Ray(ray)
    {
    }

    // Rejects whole objects before their shapes are tested. Static or dynamic is a property of the
    // actor, so one check covers its shapes; group and flags differ per shape and wait for
    // addSingleResult. The base version is not called, so Bullet's own filter masks play no part.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ActorImpl* actor = ActorOf(object);
        if (actor == nullptr)
            return false;
        const int kind = actor->dynamic ? kDynamicShapes : kStaticShapes;
        return (m_ShapesType & kind) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Bullet gives no shape info for a plain shape, part -1 with a child index for a member of
        // a compound, and part 0 or above with a triangle index for a mesh face. Hence the later
        // tests of part before child is used as a face.
        const int part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_shapePart : -1;
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        ShapeImpl* shape = ShapeAtPart(result.m_collisionObject, part, child);
        // A filtered shape returns the fraction unchanged, so it does not hide what lies behind
        // it. With groups 0x8 a shape of group 3 passes (8 >> 3 is 1), one of group 2 does not (8
        // >> 2 is 2, low bit 0).
        if (shape == nullptr || (shape->flags & kShapeDisableRaycasting) != 0 ||
            ((m_Groups >> (shape->group & 31)) & 1u) == 0)
            return m_closestHitFraction;
        RaycastHit hit;
        hit.shape = shape;
        // The fraction runs over the limited length: 0.25 of a 40 unit cast is a distance of 10.
        hit.distance = result.m_hitFraction * m_Length;
        hit.faceID = part >= 0 ? static_cast<std::uint32_t>(child) : 0;
        hit.materialIndex = shape->MaterialAt(part >= 0 ? child : -1);
        btVector3 normal = result.m_hitNormalLocal;
        // A normal is a direction, so it takes the object's rotation but not its position.
        if (!normalInWorldSpace)
            normal = result.m_collisionObject->getWorldTransform().getBasis() * normal;
        hit.worldNormal = FromBt(normal);
        hit.worldImpact = {m_Ray.origin.x + m_Ray.direction.x * hit.distance,
                           m_Ray.origin.y + m_Ray.direction.y * hit.distance,
                           m_Ray.origin.z + m_Ray.direction.z * hit.distance};
        m_collisionObject = result.m_collisionObject;
        ++hits;
        switch (m_Kind)
        {
        // One accepted hit settles the question; fraction 0 stops the search, and the hit need not
        // be the nearest.
        case CastKind::kAny:
            closest = hit;
            m_closestHitFraction = 0;
            return 0;
        // Shortening the ray to this hit means a later one must be nearer, so the last hit stored
        // is the closest.
        case CastKind::kClosest:
            closest = hit;
            m_closestHitFraction = result.m_hitFraction;
            return result.m_hitFraction;
        // The ray keeps its full length, so hits arrive in no order of distance and a mesh can
        // report several faces. A report that answers false ends the cast, and that last hit is
        // still counted.
        case CastKind::kAll:
            if (report != nullptr && !report->OnHit(hit))
                m_closestHitFraction = 0;
            return m_closestHitFraction;
        }
        return m_closestHitFraction;
    }

    RaycastReport* report = nullptr;
    // Filled by kAny and kClosest; kAll hands its hits to the report instead.
    RaycastHit closest;
    // Accepted hits. For kClosest this includes hits later replaced by nearer ones, so there it
    // tells just hit from miss.
    int hits = 0;

private:
    CastKind m_Kind;
    int m_ShapesType;
    std::uint32_t m_Groups;
    float m_Length;
    Ray m_Ray;
};

float RayLength(float maxDistance)
{
    return std::clamp(maxDistance, 0.0f, kMaxRayLength);
}

btVector3 RayEnd(const Ray& ray, float length)
{
    return ToBt(ray.origin) + ToBt(ray.direction) * length;
}

int Cast(const SceneImpl& scene, CastKind kind, const Ray& ray, int shapesType, std::uint32_t groups, float maxDistance,
         RaycastHit* hit, RaycastReport* report)
{
    const float length = RayLength(maxDistance);
    // Written as a negation so that a NaN length, which clamp lets through, also counts as a miss.
    if (!(length > 0))
        return 0;
    KitRayCallback callback(kind, shapesType, groups, length, ray);
    callback.report = report;
    scene.world->rayTest(ToBt(ray.origin), RayEnd(ray, length), callback);
    if (hit != nullptr && callback.hits > 0)
        *hit = callback.closest;
    return callback.hits;
}
} // namespace

bool Scene::RaycastAnyShape(const Ray& ray, int shapesType, std::uint32_t groups, float maxDistance) const
{
    return Cast(Impl(*this), CastKind::kAny, ray, shapesType, groups, maxDistance, nullptr, nullptr) > 0;
}

Shape* Scene::RaycastClosestShape(const Ray& ray, int shapesType, RaycastHit& hit, std::uint32_t groups,
                                  float maxDistance) const
{
    // A local record keeps the caller's hit untouched on a miss.
    RaycastHit found;
    if (Cast(Impl(*this), CastKind::kClosest, ray, shapesType, groups, maxDistance, &found, nullptr) == 0)
        return nullptr;
    hit = found;
    return found.shape;
}

int Scene::RaycastAllShapes(const Ray& ray, RaycastReport& report, int shapesType, std::uint32_t groups,
                            float maxDistance) const
{
    return Cast(Impl(*this), CastKind::kAll, ray, shapesType, groups, maxDistance, nullptr, &report);
}

int Scene::OverlapBoundsShapes(const Bounds& bounds, int shapesType, int maxShapes, Shape** out,
                               std::uint32_t groups) const
{
    int count = 0;
    // Job workers walk this at once: reading only, the holes stay.
    Impl(*this).actors.ForEachLive(
        [&](const ActorImpl* actor)
        {
            const int kind = actor->dynamic ? kDynamicShapes : kStaticShapes;
            if ((shapesType & kind) == 0)
                return true;
            for (ShapeImpl* shape : actor->shapes)
            {
                // Tested before the write, so out never receives more than maxShapes entries.
                if (count >= maxShapes)
                    return false;
                if (((groups >> (shape->group & 31)) & 1u) == 0)
                    continue;
                const Bounds b = shape->GetWorldBounds();
                // Boxes are apart if they are separated on one axis. The comparisons are strict,
                // so touching counts: a shape ending at x = 2 overlaps a box starting there.
                if (b.min.x > bounds.max.x || b.max.x < bounds.min.x || b.min.y > bounds.max.y ||
                    b.max.y < bounds.min.y || b.min.z > bounds.max.z || b.max.z < bounds.min.z)
                    continue;
                out[count++] = shape;
            }
            return true;
        });
    return count;
}

bool Shape::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    const ShapeImpl& self = Impl(*this);
    const float length = RayLength(maxDistance);
    if (!(length > 0))
        return false;
    // The closest hit, with the triangle it met.
    struct Closest final : btCollisionWorld::ClosestRayResultCallback
    {
        using ClosestRayResultCallback::ClosestRayResultCallback;
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
        {
            // Remembers the triangle before the base class stores the hit; -1 marks a shape
            // without faces.
            face = result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_shapePart >= 0
                       ? result.m_localShapeInfo->m_triangleIndex
                       : -1;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        int face = -1;
    } callback(ToBt(ray.origin), RayEnd(ray, length));
    // A temporary object, never added to a world: rayTestSingle wants one to name in its result,
    // while the pose is passed separately.
    btCollisionObject probe;
    probe.setCollisionShape(self.shape.get());
    const btTransform from(btQuaternion::getIdentity(), ToBt(ray.origin));
    const btTransform to(btQuaternion::getIdentity(), RayEnd(ray, length));
    btCollisionWorld::rayTestSingle(from, to, &probe, self.shape.get(), self.WorldTransform(), callback);
    if (!callback.hasHit())
        return false;
    hit.shape = const_cast<Shape*>(static_cast<const Shape*>(this));
    hit.distance = callback.m_closestHitFraction * length;
    hit.worldNormal = FromBt(callback.m_hitNormalWorld);
    hit.worldImpact = FromBt(callback.m_hitPointWorld);
    hit.faceID = callback.face >= 0 ? static_cast<std::uint32_t>(callback.face) : 0;
    hit.materialIndex = self.MaterialAt(callback.face);
    hit.u = hit.v = 0;
    return true;
}

} // namespace platform::physics
