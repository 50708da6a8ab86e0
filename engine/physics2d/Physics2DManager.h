#pragma once

// The 2D world's driver: one b2World with a static ground body, stepped once
// per fixed step with the poses written back to the transforms (parents
// before children), interpolated or extrapolated once per frame, plus the
// ignored collider pairs and the scene queries. Main thread only; no
// allocation per step in the manager itself.

#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/object/IntrusiveList.h"
#include "engine/physics2d/CollisionListener2D.h"
#include "engine/physics2d/RaycastHit2D.h"
#include "engine/physics2d/internal/ColliderPair.h"

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class b2World;
class b2Body;

namespace Orvex
{
class Collider2D;
class Rigidbody2D;

class Physics2DManager
{
public:
    static constexpr int kDepthBuckets = 64;

    Physics2DManager();
    ~Physics2DManager();
    Physics2DManager(const Physics2DManager&) = delete;
    Physics2DManager& operator=(const Physics2DManager&) = delete;

    // Files the rigidbody under its transform's depth (clamped to 63).
    void AddRigidbody(Rigidbody2D& rigidbody);
    void RemoveRigidbody(Rigidbody2D& rigidbody);

    bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const;
    void SetIgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore);
    void RemoveIgnoredCollisions(const Collider2D& collider);

    // Switches "OnTransformChanged" off for every collider class while the manager writes transforms.
    void SetColliderTransformMessages(bool enabled);
    bool GetColliderTransformMessages() const { return m_ColliderTransformMessages; }

    void MarkColliderContacts(const Collider2D& collider, ContactState2D state);
    void RemoveColliderContacts(const Collider2D& collider);
    void RemoveRigidbodyContacts(const Rigidbody2D& rigidbody);

    // Queries (Physics2DQueries.cpp).
    int RaycastAll(const Vector2f& from, const Vector2f& to, int layerMask, float minDepth, float maxDepth,
                   std::vector<RaycastHit2D>& hits);
    int OverlapPointAll(const Vector2f& point, int layerMask, float minDepth, float maxDepth,
                        std::vector<Collider2D*>& colliders);
    int GetRayIntersectionAll(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                              std::vector<RaycastHit2D>& hits);
    int GetRayIntersectionNonAlloc(const Vector3f& origin, const Vector3f& direction, float distance, int layerMask,
                                   RaycastHit2D* out, int capacity);

    // Steps (Physics2DStep.cpp).
    void FixedUpdate();
    void DynamicUpdate();
    // A body joined or left a bucket, in any manager: the write-back lists its bodies again.
    static void BucketsChanged() { ++s_BucketChanges; }

    bool IsInterpolationListEmpty() { return m_Interpolated.IsEmpty(); }

private:
    void WriteBackBody(Rigidbody2D& rigidbody);
    // The buckets' bodies into m_WriteBack, shallow buckets first, each in its order.
    void ListWriteBack();

    static inline std::uint64_t s_BucketChanges = 1;

    void ForgetIgnoredPair(const Collider2D* collider, const ColliderPair& pair);

    std::unordered_set<ColliderPair, ColliderPairHash> m_IgnoredPairs;
    // Each collider's ignored pairs, so removing a collider visits its own pairs only.
    std::unordered_map<const Collider2D*, std::vector<ColliderPair>> m_IgnoredPairsOf;
    IntrusiveList<Rigidbody2D> m_Buckets[kDepthBuckets];
    IntrusiveList<Rigidbody2D> m_Interpolated;
    // The bodies in write-back order, kept between steps while no body joins or leaves a bucket
    // (m_WriteBackListed is the count of such changes they were listed at).
    std::vector<Rigidbody2D*> m_WriteBack;
    std::uint64_t m_WriteBackListed = 0;
    std::vector<int> m_ColliderClasses;
    bool m_ColliderTransformMessages = true;
    bool m_InterpolationListStale = true;
};

// The module's world; null outside the settings class's life.
Physics2DManager* GetPhysics2DManager();
b2World* GetPhysics2DWorld();
b2Body* GetPhysics2DGroundBody();
CollisionListener2D& GetCollisionListener2D();

// Run by the settings class start and clean-up.
void CreatePhysics2DWorld();
void DestroyPhysics2DWorld();
// Replaces the world with a new one, same settings, once it holds nothing but
// the bare ground body: run when a body or a ground fixture goes.
void RenewPhysics2DWorldIfEmpty();

// The player-loop steps: the installed manager's fixed and per-frame updates (no-ops without a world).
void Physics2DFixedStep();
void Physics2DDynamicStep();

} // namespace Orvex
