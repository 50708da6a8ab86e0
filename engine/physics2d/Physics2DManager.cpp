/*
 * Keeps the module's b2World, ground body, manager, contact listener and contact filter in one
 * static state object, and creates, renews and destroys the world. The free getters read that
 * state, so they return null before creation and after destruction, apart from the listener, which
 * is always there. The manager methods here do the bookkeeping around the steps: rigidbodies filed
 * by transform depth, and ignored collider pairs held in a set plus a per-collider index that must
 * change together. Contact calls are passed on to the listener.
 */
#include "engine/physics2d/Physics2DManager.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/internal/ContactFilter2D.h"

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace Orvex
{
namespace
{
struct Physics2DModuleState
{
    std::unique_ptr<Physics2DManager> manager;
    std::unique_ptr<b2World> world;
    // Owned by the world, not by this struct. It dangles once its world is destroyed, so it is
    // reassigned or nulled whenever the world changes.
    b2Body* ground = nullptr;
    CollisionListener2D listener;
    ContactFilter2D filter;
};

Physics2DModuleState& State()
{
    // Constructed on the first call, so callers do not depend on the order in which static objects
    // of other files are initialised.
    static Physics2DModuleState state;
    return state;
}

} // namespace

Physics2DManager* GetPhysics2DManager()
{
    return State().manager.get();
}

b2World* GetPhysics2DWorld()
{
    return State().world.get();
}

b2Body* GetPhysics2DGroundBody()
{
    return State().ground;
}

CollisionListener2D& GetCollisionListener2D()
{
    return State().listener;
}

namespace
{
// A world with the module's filter, listener and ground body, the settings of `previous` when there is one.
std::unique_ptr<b2World> MakeWorld(Physics2DModuleState& state, const b2World* previous)
{
    // The first world starts with this default gravity; Physics2DSettings::ApplyToWorld later
    // replaces it with the stored value. A renewed world takes over the gravity of the one it
    // replaces.
    auto world = std::make_unique<b2World>(previous != nullptr ? previous->GetGravity() : b2Vec2(0.0f, -9.81f));
    if (previous != nullptr)
    {
        world->SetAllowSleeping(previous->GetAllowSleeping());
        world->SetWarmStarting(previous->GetWarmStarting());
        world->SetContinuousPhysics(previous->GetContinuousPhysics());
        world->SetSubStepping(previous->GetSubStepping());
        world->SetAutoClearForces(previous->GetAutoClearForces());
    }
    // The world keeps these as raw pointers. Both objects belong to the module state and stay at
    // the same address, so they serve each new world in turn.
    world->SetContactFilter(&state.filter);
    world->SetContactListener(&state.listener);
    b2BodyDef ground;
    // A default b2BodyDef describes a static body at the origin. During a renewal the old world
    // still exists here, but from this line on state.ground points into the new one.
    state.ground = world->CreateBody(&ground);
    return world;
}
} // namespace

void CreatePhysics2DWorld()
{
    Physics2DModuleState& state = State();
    // A second call leaves the existing world and manager untouched.
    if (state.world != nullptr)
        return;
    state.manager = std::make_unique<Physics2DManager>();
    state.world = MakeWorld(state, nullptr);
}

void RenewPhysics2DWorldIfEmpty()
{
    Physics2DModuleState& state = State();
    b2World* world = state.world.get();
    // The world is locked while it steps and runs its callbacks. Replacing it then would free it
    // underneath Box2D's own running code.
    if (world == nullptr || world->IsLocked())
        return;
    // Runs before the counts are read, because a shape created afterwards would be missing from
    // the check.
    CreatePendingColliderShapes();
    // The ground body counts as one, so a count of 1 means no other body is left. Its fixtures
    // need their own test, since the body count says nothing about them.
    if (world->GetBodyCount() != 1 || world->GetJointCount() != 0 || state.ground->GetFixtureList() != nullptr)
        return;
    // The world's block allocator hands out the last freed block first: the
    // next level's bodies, fixtures and contacts would lie scattered in the
    // order the old ones went, and every step's walk of them would miss the
    // cache. A new world lays them out in the order they are made, and gives
    // the old level's blocks back.
    std::unique_ptr<b2World> renewed = MakeWorld(state, world);
    // The old world is destroyed by this assignment and not earlier, because MakeWorld reads its
    // settings. Any b2World or ground body pointer fetched before the call is invalid afterwards
    // and has to be fetched again.
    state.world = std::move(renewed);
}

void DestroyPhysics2DWorld()
{
    Physics2DModuleState& state = State();
    // Contact records go first, while the world they came from still exists. Once the world and
    // manager are reset, the step functions below find no manager and do nothing.
    state.listener.Clear();
    state.ground = nullptr;
    state.world.reset();
    state.manager.reset();
}

void Physics2DFixedStep()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->FixedUpdate();
}

void Physics2DDynamicStep()
{
    if (Physics2DManager* manager = GetPhysics2DManager())
        manager->DynamicUpdate();
}

Physics2DManager::Physics2DManager()
{
    // The list of collider classes is taken once, here, so SetColliderTransformMessages can loop
    // over it without a search. A collider class registered after this point would not be in it.
    Object::FindAllDerivedClasses(kCollider2DClassID, m_ColliderClasses, true);
}

Physics2DManager::~Physics2DManager()
{
    for (IntrusiveList<Rigidbody2D>& bucket : m_Buckets)
        bucket.Clear();
    m_Interpolated.Clear();
}

void Physics2DManager::AddRigidbody(Rigidbody2D& rigidbody)
{
    // A rigidbody without a transform is filed at depth 0.
    int depth = 0;
    if (Transform* transform = rigidbody.QueryTransform())
        depth = transform->GetDepth();
    // Keeps the index inside m_Buckets: depth 5 goes to bucket 5, while 70 goes to bucket 63.
    // Within a bucket, bodies stand in the order they were added.
    depth = depth < 0 ? 0 : (depth >= kDepthBuckets ? kDepthBuckets - 1 : depth);
    // The node can be linked into one list at a time. Unlinking first lets this method also refile
    // a body that is already in a bucket, for instance after its depth has changed.
    rigidbody.m_BucketNode.RemoveFromList();
    m_Buckets[depth].PushBack(rigidbody.m_BucketNode);
    BucketsChanged();
    m_InterpolationListStale = true;
}

void Physics2DManager::RemoveRigidbody(Rigidbody2D& rigidbody)
{
    rigidbody.m_BucketNode.RemoveFromList();
    rigidbody.m_InterpolationNode.RemoveFromList();
    BucketsChanged();
    m_InterpolationListStale = true;
}

bool Physics2DManager::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) const
{
    if (a == nullptr || b == nullptr || a == b)
        return false;
    // The key must be built exactly as in SetIgnoreCollision, instance IDs included, or the lookup
    // misses.
    return m_IgnoredPairs.count(MakeColliderPair(a, a->GetInstanceID(), b, b->GetInstanceID())) != 0;
}

// Keeps one invariant: a pair in m_IgnoredPairs is also listed in m_IgnoredPairsOf under both of
// its colliders. Change one container without the other and RemoveIgnoredCollisions leaves stale
// pairs behind.
void Physics2DManager::SetIgnoreCollision(const Collider2D& a, const Collider2D& b, bool ignore)
{
    if (&a == &b)
        return;
    const ColliderPair pair = MakeColliderPair(&a, a.GetInstanceID(), &b, b.GetInstanceID());
    if (ignore)
    {
        // A pair that is already ignored stops here, so the per-collider lists never hold it
        // twice.
        if (!m_IgnoredPairs.insert(pair).second)
            return;
        m_IgnoredPairsOf[&a].push_back(pair);
        m_IgnoredPairsOf[&b].push_back(pair);
    }
    else if (m_IgnoredPairs.erase(pair) != 0)
    {
        ForgetIgnoredPair(&a, pair);
        ForgetIgnoredPair(&b, pair);
    }
}

// Both containers hold raw collider pointers, so a collider has to be taken out here before its
// memory is freed. If A ignores B and C, this drops A-B and A-C from the set and from the lists of
// B and C; a pair B-C stays.
void Physics2DManager::RemoveIgnoredCollisions(const Collider2D& collider)
{
    const auto own = m_IgnoredPairsOf.find(&collider);
    if (own == m_IgnoredPairsOf.end())
        return;
    // The list is moved out and its entry erased before the loop, because ForgetIgnoredPair may
    // erase entries of the same map. The loop then has just the other collider of each pair left
    // to update.
    const std::vector<ColliderPair> pairs = std::move(own->second);
    m_IgnoredPairsOf.erase(own);
    for (const ColliderPair& pair : pairs)
    {
        m_IgnoredPairs.erase(pair);
        ForgetIgnoredPair(pair.first == &collider ? pair.second : pair.first, pair);
    }
}

void Physics2DManager::ForgetIgnoredPair(const Collider2D* collider, const ColliderPair& pair)
{
    const auto entry = m_IgnoredPairsOf.find(collider);
    if (entry == m_IgnoredPairsOf.end())
        return;
    std::erase(entry->second, pair);
    // Dropping empty lists keeps the map down to colliders that have at least one ignored pair.
    if (entry->second.empty())
        m_IgnoredPairsOf.erase(entry);
}

void Physics2DManager::SetColliderTransformMessages(bool enabled)
{
    MessageHandler& handler = GetMessageHandler();
    // The switch is made per class, so it affects every collider of these classes at once, not
    // single objects. Code that turns the messages off has to turn them on again.
    for (int classID : m_ColliderClasses)
        handler.SetSupportedMessage(classID, kTransformChanged.messageID, enabled);
    m_ColliderTransformMessages = enabled;
}

void Physics2DManager::MarkColliderContacts(const Collider2D& collider, ContactState2D state)
{
    GetCollisionListener2D().MarkColliderContacts(collider, state);
}

void Physics2DManager::RemoveColliderContacts(const Collider2D& collider)
{
    GetCollisionListener2D().RemoveColliderContacts(collider);
}

void Physics2DManager::RemoveRigidbodyContacts(const Rigidbody2D& rigidbody)
{
    GetCollisionListener2D().RemoveRigidbodyContacts(rigidbody);
}

} // namespace Orvex
