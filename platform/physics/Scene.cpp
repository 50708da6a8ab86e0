/*
 * Runs a Bullet world behind a scene: it owns the actors, materials and collision groups, and
 * advances them by elapsed time. Simulate places kinematic bodies and triggers, steps the world or
 * only searches for contacts when no time passes, then lists the awake bodies; FetchResults
 * afterwards delivers the reports, once per Simulate. During a step, Bullet calls back into the
 * pair filter, the dispatcher and the substep hooks, which read the group bits, joints and
 * materials kept in SceneImpl. Material edits rebuild a table of combined values that contacts
 * read. Changes to the actor list take an exclusive lock, so query threads holding the shared lock
 * see it unchanged.
 */
#include "platform/physics/internal/ClothImpl.h"
#include "platform/physics/internal/JointImpl.h"
#include "platform/physics/internal/PoolOrder.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace platform::physics
{
namespace
{
// Kinematic actors count as dynamic but not as moving, so two kinematic bodies, or a kinematic and
// a static one, make no solid contacts.
bool IsMoving(const ActorImpl* actor)
{
    return actor->dynamic && !actor->IsKinematic();
}

// Object-level pair filter: never an actor with itself; a pair with a trigger
// (two triggers included) needs one dynamic actor, kinematic or not; two solid
// shapes need one moving dynamic body.
class KitOverlapFilter final : public btOverlapFilterCallback
{
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const auto* object0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        // Two actors' bodies, the pair met most, each step: the general rules below, read from the
        // bodies alone (the actors are not brought into the cache).
        if (object0->getUserIndex() == kActorObject && object1->getUserIndex() == kActorObject)
            return object0->getUserPointer() != object1->getUserPointer() &&
                   ((object0->getUserIndex3() | object1->getUserIndex3()) & ActorImpl::kMovingBody) != 0 &&
                   object0->checkCollideWith(object1);
        // Null for an object that belongs to no actor, such as a cloth's body; the cloth branches
        // below rely on this to turn away cloth against cloth.
        const ActorImpl* actor0 = ActorOf(object0);
        const ActorImpl* actor1 = ActorOf(object1);
        // Cloth meets the solid shapes of actors, unless its collision is off.
        if (const ClothImpl* cloth = ClothOf(object0))
            return actor1 != nullptr && TriggerShapeOf(object1) == nullptr && cloth->Collides();
        if (const ClothImpl* cloth = ClothOf(object1))
            return actor0 != nullptr && TriggerShapeOf(object0) == nullptr && cloth->Collides();
        if (actor0 == nullptr || actor1 == nullptr || actor0 == actor1)
            return false;
        const bool trigger = TriggerShapeOf(object0) != nullptr || TriggerShapeOf(object1) != nullptr;
        // A kinematic trigger passing through a static shape is kept, because dynamic alone is
        // enough there; the same two as solid shapes are dropped, because neither is moving.
        if (trigger ? !(actor0->dynamic || actor1->dynamic) : !(IsMoving(actor0) || IsMoving(actor1)))
            return false;
        // Jointed actors that must not collide.
        const btCollisionObject* body0 = TriggerShapeOf(object0) == nullptr ? object0 : nullptr;
        const btCollisionObject* body1 = TriggerShapeOf(object1) == nullptr ? object1 : nullptr;
        // The joint exclusion is recorded between bodies. A trigger leaves its side null and skips
        // this test, so jointed actors still set off each other's triggers.
        if (body0 != nullptr && body1 != nullptr && !body0->checkCollideWith(body1))
            return false;
        return true;
    }
};

// Compound children meet by group in Bullet's compound callbacks; bodies and
// triggers that collide with a single shape of their own are checked here,
// every pass, by the group of that shape kept in the object's second user index.
class KitDispatcher final : public btCollisionDispatcher
{
public:
    // The element size is read from the configuration's pool, so the limit used in
    // allocateCollisionAlgorithm matches the slots that pool really has.
    KitDispatcher(btCollisionConfiguration* configuration, const SceneImpl& scene)
        : btCollisionDispatcher(configuration), m_Scene(scene),
          m_PooledSize(configuration->getCollisionAlgorithmPool()->getElementSize())
    {
        setNearCallback(&NearCallback);
    }

    // Bullet's own callback while no pair could be kept apart by its groups.
    void UseGroupFilter(bool on) { setNearCallback(on ? &NearCallback : &defaultNearCallback); }

    // The pool holds rigid pairs' algorithms; a cloth's larger ones come from the heap, where Bullet frees them.
    void* allocateCollisionAlgorithm(int size) override
    {
        // An algorithm larger than a slot would overrun its neighbour. btAlignedAlloc is the right
        // source because Bullet releases memory from outside the pool with btAlignedFree.
        if (size > m_PooledSize)
            return btAlignedAlloc(static_cast<std::size_t>(size), 16);
        return btCollisionDispatcher::allocateCollisionAlgorithm(size);
    }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override
    {
        // The friction walk has to come after this call, when the pass's manifolds are complete,
        // and before the solver reads them. It covers old points too, whose sliding speed may have
        // changed since they were found.
        btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
        m_Scene.ChooseStaticOrDynamicFriction(*this);
    }

private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
    {
        const auto* object0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* object1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        const int group0 = object0->getUserIndex2();
        const int group1 = object1->getUserIndex2();
        // A negative group marks an object with no single shape group of its own, so such a pair
        // goes straight to Bullet's callback. Groups are asked for on each pass, so a changed flag
        // takes effect without the pair having to separate first.
        if (group0 >= 0 && group1 >= 0 && !static_cast<KitDispatcher&>(dispatcher).m_Scene.GroupsCollide(group0, group1))
        {
            // Points found before the groups parted must not linger.
            if (pair.m_algorithm != nullptr)
            {
                // The algorithm stays with the pair and only its points are cleared, so contact
                // can resume at once if the groups are allowed to collide again.
                btManifoldArray manifolds;
                pair.m_algorithm->getAllContactManifolds(manifolds);
                for (int i = 0; i < manifolds.size(); ++i)
                    manifolds[i]->clearManifold();
            }
            return;
        }
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    }

    const SceneImpl& m_Scene;
    const int m_PooledSize;
};

// Bullet calls this ahead of each substep with that substep's length, not the whole elapsed time.
// Joint and wheel forces are therefore worked out afresh from the current poses, even when one
// Simulate takes several substeps.
void BeforeSubStep(btDynamicsWorld* world, btScalar dt)
{
    auto* scene = static_cast<SceneImpl*>(world->getWorldUserInfo());
    for (std::size_t i = 0; i < scene->joints.size(); ++i)
        scene->joints[i]->BeforeSubStep(static_cast<float>(dt));
    scene->ApplyWheelForces(dt);
}

// Runs once per substep after the solver, so joints see the result of each substep and not only
// the last one.
void AfterSubStep(btDynamicsWorld* world, btScalar)
{
    auto* scene = static_cast<SceneImpl*>(world->getWorldUserInfo());
    for (JointImpl* joint : scene->joints)
        joint->AfterSubStep();
}

// For 0.2 and 0.6 the minimum gives 0.2, multiplying 0.12, the maximum 0.6, and a mode outside the
// three cases the average, 0.4.
float Combine(int mode, float a, float b)
{
    switch (mode)
    {
    case kCombineMin:
        return std::min(a, b);
    case kCombineMultiply:
        return a * b;
    case kCombineMax:
        return std::max(a, b);
    default:
        return (a + b) * 0.5f;
    }
}
} // namespace

SceneImpl::SceneImpl(SdkImpl& owner, const SceneDesc& desc)
    : sdk(&owner), gravity(desc.gravity), maxTimestep(desc.maxTimestep), maxIterations(desc.maxIterations),
      variableTimestep(desc.variableTimestep)
{
    // The cloth configuration would size every pooled algorithm for its largest one, spreading the rigid
    // pairs' algorithms over more memory than bare Bullet's: the pool keeps the rigid configuration's size.
    btDefaultCollisionConstructionInfo construction;
    {
        // This configuration lives only long enough to tell its element size, so its own pools are
        // cut down to one entry each.
        btDefaultCollisionConstructionInfo probe;
        probe.m_defaultMaxCollisionAlgorithmPoolSize = 1;
        probe.m_defaultMaxPersistentManifoldPoolSize = 1;
        btDefaultCollisionConfiguration rigid(probe);
        algorithmPool = std::make_unique<btPoolAllocator>(rigid.getCollisionAlgorithmPool()->getElementSize(),
                                                          construction.m_defaultMaxCollisionAlgorithmPoolSize);
    }
    // Bullet does not take ownership of a pool passed in this way and does not resize it, so
    // algorithmPool has to outlive the configuration.
    construction.m_collisionAlgorithmPool = algorithmPool.get();
    configuration = std::make_unique<btSoftBodyRigidBodyCollisionConfiguration>(construction);
    dispatcher = std::make_unique<KitDispatcher>(configuration.get(), *this);
    pairCache = std::make_unique<IndexedPairCache>();
    broadphase = std::make_unique<KitBroadphase>(pairCache.get());
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Built in dependency order: the world keeps raw pointers to the dispatcher, broadphase,
    // solver and configuration, so all of them must exist first and stay alive as long as it does.
    // The typed pointer is saved in softWorld before ownership moves to the more general world
    // pointer.
    auto soft = std::make_unique<btSoftRigidDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                           configuration.get());
    softWorld = soft.get();
    world = std::move(soft);
    btSoftBodyWorldInfo& info = softWorld->getWorldInfo();
    info.m_broadphase = broadphase.get();
    info.m_dispatcher = dispatcher.get();
    info.m_gravity.setZero(); // each cloth adds its own gravity
    info.air_density = 0;
    info.m_sparsesdf.Initialize();
    filter = std::make_unique<KitOverlapFilter>();
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(ToBt(gravity));
    // Bullet holds one user pointer per world, shared by both callbacks. Both calls must pass this
    // scene, since the second one overwrites what the first stored.
    world->setInternalTickCallback(&BeforeSubStep, this, true);
    world->setInternalTickCallback(&AfterSubStep, this, false);
    // Every bit set means that all groups collide with each other until SetGroupCollisionFlag says
    // otherwise.
    groupFlags.fill(0xFFFFFFFFu);
    for (auto& row : actorGroupPairFlags)
        row.fill(0);
    // Material 0, the default.
    MaterialDesc defaults;
    defaults.dynamicFriction = 0.5f;
    defaults.staticFriction = 0.5f;
    materials.push_back(std::make_unique<MaterialDesc>(defaults));
    // Material 1 stands for the height fields' holes: it is never handed out,
    // so no material of the scene's own makes a terrain's triangles vanish.
    materials.push_back(std::make_unique<MaterialDesc>(defaults));
    // The combined table must exist before the first contact; both fixed materials are in place by
    // now.
    MaterialsChanged();
}

// Cloths and joints go before the actors they may refer to, and all of them while the Bullet world
// still exists, since members are destroyed only after this body. Each release call must take its
// item out of the container, or these loops would not end.
SceneImpl::~SceneImpl()
{
    while (!cloths.empty())
        ReleaseCloth(*cloths.back());
    while (!joints.empty())
        ReleaseJoint(*joints.back());
    while (!actors.Empty())
        ReleaseActor(*ActorsInOrder().back());
}

// The stored value and the world's are set before the actors are visited, because ApplyGravity
// takes no argument and has to find the new gravity in place.
void Scene::SetGravity(const Vec3& gravity)
{
    SceneImpl& self = Impl(*this);
    self.gravity = gravity;
    self.world->setGravity(ToBt(gravity));
    for (ActorImpl* actor : self.ActorsInOrder())
        actor->ApplyGravity();
}

Vec3 Scene::GetGravity() const
{
    return Impl(*this).gravity;
}

// A step length of zero, below zero or NaN becomes 1/60 of a second, and at least one step is
// allowed, so Simulate never divides by zero or clamps to an empty range.
void Scene::SetTiming(float maxTimestep, std::uint32_t maxIterations, bool variableTimestep)
{
    SceneImpl& self = Impl(*this);
    self.maxTimestep = maxTimestep > 0 ? maxTimestep : 1.0f / 60.0f;
    self.maxIterations = std::max<std::uint32_t>(1, maxIterations);
    self.variableTimestep = variableTimestep;
}

// The body and every shape are checked before anything is allocated, so a null result leaves the
// scene unchanged and uses up no serial.
Actor* Scene::CreateActor(const ActorDesc& desc)
{
    SceneImpl& self = Impl(*this);
    if (desc.body != nullptr && !desc.body->IsValid())
        return nullptr;
    for (const ShapeDesc& shape : desc.shapes)
        if (!shape.IsValid())
            return nullptr;
    // Serials only grow, so sorting by serial gives creation order; the actor lists and the awake
    // list depend on that.
    auto* actor = new ActorImpl(self, desc, self.nextSerial++);
    {
        std::unique_lock<std::shared_mutex> changing(self.actorsChanging);
        self.actors.Insert(actor->serial, actor);
    }
    self.TrackActor(actor);
    return actor;
}

// The actor is taken out of tracking, the awake list, the reports and its joints while its fields
// can still be read; the delete comes last. The exclusive lock waits for every shared holder, so a
// thread that still keeps the lock from HoldActorsForQueries must not call this.
void Scene::ReleaseActor(Actor& actor)
{
    SceneImpl& self = Impl(*this);
    ActorImpl& impl = Impl(actor);
    self.UntrackActor(&impl);
    self.awakeActors.Remove(impl.serial);
    self.ForgetActor(&impl);
    self.ForgetActorJoints(&impl);
    {
        // Its shapes go with it, so no worker may still be looking at them.
        std::unique_lock<std::shared_mutex> changing(self.actorsChanging);
        self.actors.Remove(impl.serial);
        delete &impl;
    }
    // The last actor gone: the next scene's contacts start from an ordered pool.
    if (self.actors.Empty())
    {
        RestackInAddressOrder(self.configuration->getPersistentManifoldPool());
        RestackInAddressOrder(self.configuration->getCollisionAlgorithmPool());
    }
}

// Entries are sorted by serial, and removals leave holes that are closed here on demand. With
// holes present this takes the exclusive lock, so the calling thread must not already hold the
// shared one: the mutex is not recursive.
const std::vector<ActorImpl*>& SceneImpl::ActorsInOrder() const
{
    if (actors.HasHoles())
    {
        // Closing the holes moves entries a worker may be reading.
        std::unique_lock<std::shared_mutex> changing(actorsChanging);
        return actors.Entries();
    }
    return actors.Entries();
}

// Several threads can hold this at once. Creating or releasing an actor blocks until the last
// returned lock is destroyed, so it should be kept only for the length of the query.
std::shared_lock<std::shared_mutex> Scene::HoldActorsForQueries() const
{
    return std::shared_lock<std::shared_mutex>(Impl(*this).actorsChanging);
}

int Scene::GetActorCount() const
{
    return static_cast<int>(Impl(*this).actors.Size());
}

// Returns the lowest free index, or -1 for an invalid description or a full list. With indices 0
// to 5 in use and 3 released, the next material becomes 3.
int Scene::CreateMaterial(const MaterialDesc& desc)
{
    SceneImpl& self = Impl(*this);
    if (!desc.IsValid())
        return -1;
    // Slot 0 always holds the default, so the search for a gap starts after it.
    for (std::size_t i = 1; i < self.materials.size(); ++i)
    {
        if (!self.materials[i])
        {
            self.materials[i] = std::make_unique<MaterialDesc>(desc);
            self.MaterialsChanged();
            return static_cast<int>(i);
        }
    }
    // Stopping at this size keeps the reserved invalid index from ever being given to a real
    // material.
    if (self.materials.size() >= kInvalidMaterialIndex)
        return -1;
    self.materials.push_back(std::make_unique<MaterialDesc>(desc));
    self.MaterialsChanged();
    return static_cast<int>(self.materials.size() - 1);
}

// The slot is emptied but not erased, so other materials keep their indices. Until it is filled
// again, shapes still naming it get material 0 through Combined. The default and the hole material
// cannot be released.
void Scene::ReleaseMaterial(int index)
{
    SceneImpl& self = Impl(*this);
    if (index > 0 && index != kHeightFieldHoleMaterial && index < static_cast<int>(self.materials.size()))
    {
        self.materials[index].reset();
        self.MaterialsChanged();
    }
}

bool Scene::HasMaterial(int index) const
{
    const SceneImpl& self = Impl(*this);
    return index >= 0 && index < static_cast<int>(self.materials.size()) && self.materials[index] != nullptr;
}

// Overwrites in place, so shapes using the index pick up the new values at their next contact.
// Index 0 is accepted too, which also changes what released indices fall back to.
void Scene::LoadMaterial(int index, const MaterialDesc& desc)
{
    SceneImpl& self = Impl(*this);
    if (HasMaterial(index) && desc.IsValid())
    {
        *self.materials[index] = desc;
        self.MaterialsChanged();
    }
}

// An index without a material gives a default-constructed description, so call HasMaterial first
// where the difference matters.
MaterialDesc Scene::SaveMaterial(int index) const
{
    return HasMaterial(index) ? *Impl(*this).materials[index] : MaterialDesc();
}

void Scene::SetGroupCollisionFlag(int group0, int group1, bool collide)
{
    SceneImpl& self = Impl(*this);
    if (group0 < 0 || group0 >= kGroupCount || group1 < 0 || group1 >= kGroupCount)
        return;
    // Each group has a row of 32 bits, one for each partner, and both rows are written so that the
    // answer does not depend on order. For groups 2 and 5, bit 5 (0x20) changes in row 2 and bit 2
    // (0x4) in row 5.
    const std::uint32_t bit0 = 1u << group1;
    const std::uint32_t bit1 = 1u << group0;
    self.groupFlags[group0] = collide ? (self.groupFlags[group0] | bit0) : (self.groupFlags[group0] & ~bit0);
    self.groupFlags[group1] = collide ? (self.groupFlags[group1] | bit1) : (self.groupFlags[group1] & ~bit1);
}

bool Scene::GetGroupCollisionFlag(int group0, int group1) const
{
    if (group0 < 0 || group0 >= kGroupCount || group1 < 0 || group1 >= kGroupCount)
        return false;
    return Impl(*this).GroupsCollide(group0, group1);
}

// Stored under both orders, so a reader can look up a pair without sorting it. Groups out of range
// are ignored.
void Scene::SetActorGroupPairFlags(int group0, int group1, std::uint32_t flags)
{
    SceneImpl& self = Impl(*this);
    if (group0 < 0 || group0 >= kGroupCount || group1 < 0 || group1 >= kGroupCount)
        return;
    self.actorGroupPairFlags[group0][group1] = flags;
    self.actorGroupPairFlags[group1][group0] = flags;
}

std::uint32_t Scene::GetActorGroupPairFlags(int group0, int group1) const
{
    if (group0 < 0 || group0 >= kGroupCount || group1 < 0 || group1 >= kGroupCount)
        return 0;
    return Impl(*this).actorGroupPairFlags[group0][group1];
}

void Scene::SetTriggerReport(TriggerReport* report)
{
    Impl(*this).triggerReport = report;
}

void Scene::SetContactReport(ContactReport* report)
{
    Impl(*this).contactReport = report;
}

TriggerReport* Scene::GetTriggerReport() const
{
    return Impl(*this).triggerReport;
}

ContactReport* Scene::GetContactReport() const
{
    return Impl(*this).contactReport;
}

SceneImpl::CombinedMaterial SceneImpl::Combined(std::uint16_t materialA, std::uint16_t materialB) const
{
    // An index past the end or of a released material falls back to material 0, which always
    // exists, so the lookup cannot fail.
    auto find = [this](std::uint16_t index) -> const MaterialDesc&
    {
        if (index < materials.size() && materials[index])
            return *materials[index];
        return *materials[0];
    };
    const MaterialDesc& m0 = find(materialA);
    const MaterialDesc& m1 = find(materialB);
    // The numerically larger mode wins, which gives the same result whichever material comes
    // first.
    const int frictionMode = std::max(m0.frictionCombineMode, m1.frictionCombineMode);
    const int bounceMode = std::max(m0.restitutionCombineMode, m1.restitutionCombineMode);
    // One material with the flag is enough to remove both frictions, whatever the other one asks
    // for.
    const bool noFriction = ((m0.flags | m1.flags) & kMaterialDisableFriction) != 0;
    return {noFriction ? 0.0f : Combine(frictionMode, m0.dynamicFriction, m1.dynamicFriction),
            noFriction ? 0.0f : Combine(frictionMode, m0.staticFriction, m1.staticFriction),
            std::clamp(Combine(bounceMode, m0.restitution, m1.restitution), 0.0f, 1.0f)};
}

// Must follow every change to the materials, because contacts read the table and not the
// descriptions. A changed side moves every entry, so the whole table is rewritten: with a side of
// 4, the pair (2, 3) is at 2 * 4 + 3 = 11. The side is capped, since the table grows with its
// square.
void SceneImpl::MaterialsChanged()
{
    combinedSide = std::min(materials.size(), kCombinedTableSide);
    combinedTable.resize(combinedSide * combinedSide);
    for (std::size_t a = 0; a < combinedSide; ++a)
        for (std::size_t b = 0; b < combinedSide; ++b)
            combinedTable[a * combinedSide + b] =
                Combined(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));
    const auto mixed = [](const std::unique_ptr<MaterialDesc>& m)
    { return m && m->staticFriction != m->dynamicFriction; };
    // Both frictions of a pair are combined by the same mode, so if no material has two different
    // values, no pair can either, and the walk over all contacts can be skipped.
    mixedFriction = std::any_of(materials.begin(), materials.end(), mixed);
}

namespace
{
// Below this sliding speed a contact sticks and static friction holds it.
constexpr btScalar kStickingSpeed = 0.1f;

// Anything that is not a rigid body counts as standing still. Bullet wants the point as an offset
// from the centre of mass in world axes, hence the subtraction.
btVector3 PointVelocity(const btCollisionObject& object, const btVector3& point)
{
    const btRigidBody* body = btRigidBody::upcast(&object);
    if (body == nullptr)
        return btVector3(0, 0, 0);
    return body->getVelocityInLocalPoint(point - body->getCenterOfMassPosition());
}

// Only sliding along the surface counts, so the part of the velocity along the normal is removed
// first. A relative velocity of (0.05, -3, 0) on a normal of (0, 1, 0) leaves 0.05; its square,
// 0.0025, is below 0.01, so the contact sticks however hard it lands.
bool Sticks(const btManifoldPoint& point, const btCollisionObject& a, const btCollisionObject& b)
{
    const btVector3& at = point.getPositionWorldOnB();
    btVector3 relative = PointVelocity(a, at) - PointVelocity(b, at);
    relative -= point.m_normalWorldOnB * relative.dot(point.m_normalWorldOnB);
    return relative.length2() < kStickingSpeed * kStickingSpeed;
}

// A point keeps both frictions of its pair for the walk before the solver, in two
// fields the solver reads only under contact flags the kit never sets.
void KeepFrictions(btManifoldPoint& point, float staticFriction, float dynamicFriction)
{
    point.m_combinedContactStiffness1 = staticFriction;
    point.m_combinedContactDamping1 = dynamicFriction;
}
} // namespace

void SceneImpl::CombineMaterials(std::uint16_t materialA, std::uint16_t materialB, btManifoldPoint& point,
                                 const btCollisionObject& objectA, const btCollisionObject& objectB) const
{
    // Indices beyond the table's side are combined on the spot, with the same result but more work
    // per contact.
    const CombinedMaterial combined = materialA < combinedSide && materialB < combinedSide
                                          ? combinedTable[materialA * combinedSide + materialB]
                                          : Combined(materialA, materialB);
    point.m_combinedFriction = combined.friction;
    point.m_combinedRestitution = combined.restitution;
    if (combined.staticFriction == combined.friction)
        return;
    KeepFrictions(point, combined.staticFriction, combined.friction);
    // This settles the friction for the moment the point is made; ChooseStaticOrDynamicFriction
    // decides again after each collision pass from the two kept values.
    if (Sticks(point, objectA, objectB))
        point.m_combinedFriction = combined.staticFriction;
}

void SceneImpl::ChooseStaticOrDynamicFriction(btDispatcher& dispatcher) const
{
    if (!mixedFriction)
        return;
    const int count = dispatcher.getNumManifolds();
    for (int m = 0; m < count; ++m)
    {
        btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold.getNumContacts(); ++i)
        {
            btManifoldPoint& point = manifold.getContactPoint(i);
            const float staticFriction = point.m_combinedContactStiffness1;
            const float dynamicFriction = point.m_combinedContactDamping1;
            // Equal values leave nothing to choose, so the friction already set on the point
            // stands and no velocities are worked out.
            if (staticFriction == dynamicFriction)
                continue;
            point.m_combinedFriction =
                Sticks(point, *manifold.getBody0(), *manifold.getBody1()) ? staticFriction : dynamicFriction;
        }
    }
}

void SceneImpl::AddTriggerObject(btCollisionObject& object)
{
    world->addCollisionObject(&object, btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
}

void SceneImpl::RemoveTriggerObject(btCollisionObject& object)
{
    world->removeCollisionObject(&object);
}

void Scene::Simulate(float elapsed)
{
    SceneImpl& self = Impl(*this);
    const float maxAngular = self.sdk->parameters[kParamMaxAngularVelocity];
    btContactSolverInfo& info = self.world->getSolverInfo();
    // The parameter is a negative approach speed, while Bullet compares against a positive one: -2
    // becomes a threshold of 2, below which contacts do not bounce.
    info.m_restitutionVelocityThreshold = -self.sdk->parameters[kParamBounceThreshold];
    // Bullet has one iteration count for the whole world, so the most demanding dynamic actor sets
    // it for all. The map is ordered, which puts the largest count last.
    const std::uint32_t iterations =
        self.solverIterationCounts.empty() ? 1u : std::max(1u, self.solverIterationCounts.rbegin()->first);
    for (ActorImpl* actor : self.kinematicActors)
    {
        {
            // Without a new target the body is placed where it already is, with no velocity.
            btTransform target = actor->hasKinematicTarget ? actor->kinematicTarget : actor->ActorTransform();
            btVector3 linear(0, 0, 0), angular(0, 0, 0);
            // The velocity must be found before the pose is changed, since it is the difference
            // between the two. It is measured at the centre of mass, where Bullet keeps its
            // velocities: a target 0.5 away with 0.1 seconds elapsed gives a speed of 5. With no
            // time elapsed the body still jumps to its target, but without velocity.
            if (actor->hasKinematicTarget && elapsed > 0)
                btTransformUtil::calculateVelocity(actor->ActorTransform() * actor->massLocal,
                                                   target * actor->massLocal, elapsed, linear, angular);
            actor->SetActorTransform(target);
            actor->body->setLinearVelocity(linear);
            actor->body->setAngularVelocity(angular);
            // A target serves for one call only; left set, it would pull the body back to the same
            // place on every later step.
            actor->hasKinematicTarget = false;
        }
    }
    // Kinematic actors have just moved, so their triggers must follow before the collision pass
    // looks for overlaps.
    for (ActorImpl* actor : self.triggerActors)
        actor->MoveTriggers();
    info.m_numIterations = static_cast<int>(iterations);
    // Checked anew on each call because groups, flags and cloths may have changed since the last
    // one; Bullet's plain callback is used when no pair could be refused.
    static_cast<KitDispatcher&>(*self.dispatcher).UseGroupFilter(self.GroupFilterNeeded());
    self.pairCache->ForgetPartners();
    ++self.collisionPasses;
    // Contacts found in this pass combine this scene's materials.
    struct Colliding
    {
        // The destructor puts the earlier scene back on every way out of Simulate, including an
        // exception.
        explicit Colliding(const SceneImpl& scene) : previous(tCollidingScene) { tCollidingScene = &scene; }
        ~Colliding() { tCollidingScene = previous; }
        const SceneImpl* previous;
    } colliding(self);

    if (elapsed > 0)
    {
        if (self.variableTimestep)
        {
            // Rounding up keeps steps within maxTimestep: 0.05 seconds at 0.02 gives 3 steps of
            // about 0.0167. The limit comes first, though: with maxIterations at 2 there are two
            // steps of 0.025, longer than maxTimestep, so that no time is lost.
            const int steps =
                std::clamp(static_cast<int>(std::ceil(elapsed / self.maxTimestep)), 1, int(self.maxIterations));
            for (int i = 0; i < steps; ++i)
            {
                self.BeforeClothStep(elapsed / static_cast<float>(steps));
                // Zero as the substep limit tells Bullet to advance by exactly this length in one
                // step, without its clock for leftover time.
                self.world->stepSimulation(elapsed / static_cast<float>(steps), 0);
                self.AfterClothStep();
            }
        }
        else
        {
            self.BeforeClothStep(elapsed);
            // Bullet takes whole steps of maxTimestep and carries the rest over: 0.05 seconds at
            // 0.02 gives two steps and keeps 0.01 for the next call. Time beyond maxIterations
            // steps is dropped, so a long frame slows the simulation down.
            self.world->stepSimulation(elapsed, static_cast<int>(self.maxIterations), self.maxTimestep);
            self.AfterClothStep();
        }
        // Sleeping bodies neither turn nor move their triggers.
        self.awakeActors.Clear();
        const std::vector<SceneImpl::DynamicBody>& entries = self.dynamicBodies.Entries();
        // The bodies are walked in serial order, so the awake list is filled in creation order as
        // well.
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            btRigidBody* body = entries[i].body;
            if (body->getActivationState() == ISLAND_SLEEPING)
                continue;
            // The pose is taken while the body is at hand, for the walk that writes every awake pose back.
            self.awakeActors.Insert(self.dynamicBodies.SerialAt(i), {entries[i].actor, entries[i].userData, ActorPoseOf(*body)});
            const btVector3 w = body->getAngularVelocity();
            // Scaling the whole vector limits the speed and keeps the axis: (0, 14, 0) with a
            // limit of 7 becomes (0, 7, 0). Comparing squares saves a root for bodies within the
            // limit, and a limit of zero or less turns this off.
            if (maxAngular > 0 && body->isActive() && w.length2() > maxAngular * maxAngular)
                body->setAngularVelocity(w * (maxAngular / w.length()));
        }
        // Stepping has carried the dynamic bodies on since the first pass over the triggers, so
        // theirs are brought up to the final pose.
        for (ActorImpl* actor : self.triggerActors)
            if (actor->dynamic && actor->body->isActive())
                actor->MoveTriggers();
        self.WriteClothResults();
    }
    else
    {
        // Paused: contacts and triggers are found again without moving anything.
        self.world->performDiscreteCollisionDetection();
    }
    // Reports wait for FetchResults, which needs the elapsed time of this call; a further Simulate
    // before it replaces the value.
    self.lastElapsed = elapsed;
    self.pendingResults = true;
}

// Keeps a count of objects per group for GroupFilterNeeded. A negative group means none, so an
// object leaving the scene has to be given one, or its count would stay up.
void SceneImpl::SetDirectGroup(btCollisionObject& object, int group)
{
    if (const int old = object.getUserIndex2(); old >= 0)
        --directGroupCounts[old & 31];
    if (group >= 0)
        ++directGroupCounts[group & 31];
    object.setUserIndex2(group);
}

bool SceneImpl::GroupFilterNeeded() const
{
    // Cloth keeps its own group on its body and meets actors through the same callback.
    if (!cloths.empty())
        return true;
    // Group flags are symmetric, so b starts at a and each pair is asked for once. A group can
    // only clash with itself when two objects are in it: a lone object in group 3 and another in 7
    // leave just the pair (3, 7) to check.
    for (int a = 0; a < kGroupCount; ++a)
    {
        if (directGroupCounts[a] == 0)
            continue;
        for (int b = a; b < kGroupCount; ++b)
            if (directGroupCounts[b] > (a == b ? 1 : 0) && !GroupsCollide(a, b))
                return true;
    }
    return false;
}

// The reference is to the scene's own list, which the next Simulate with time elapsed refills and
// ReleaseActor shortens, so read it before either.
const std::vector<AwakeActor>& Scene::GetAwakeActors() const
{
    return Impl(*this).awakeActors.Entries();
}

// Static actors are not tracked, as none of these lists concern them. The entry copies the body
// pointer and user data, so it has to be made again when either changes.
void SceneImpl::TrackActor(ActorImpl* actor)
{
    if (!actor->dynamic)
        return;
    // Kept in the order the actors were made, whatever order they come back in.
    dynamicBodies.Insert(actor->serial, {actor->body.get(), actor, actor->userData});
    ++solverIterationCounts[actor->solverIterations];
    if (actor->IsKinematic())
        kinematicActors.push_back(actor);
}

// Undoes TrackActor from the actor's current fields, so it must run before its dynamic state or
// solver iterations change; otherwise the wrong count would be lowered.
void SceneImpl::UntrackActor(ActorImpl* actor)
{
    if (!actor->dynamic)
        return;
    dynamicBodies.Remove(actor->serial);
    auto count = solverIterationCounts.find(actor->solverIterations);
    // A count that reaches zero is erased, because Simulate takes the last key in the map as the
    // highest one in use.
    if (count != solverIterationCounts.end() && --count->second == 0)
        solverIterationCounts.erase(count);
    // Erasing an actor that is not in the list does nothing, so no test for kinematic is needed.
    std::erase(kinematicActors, actor);
}

void Scene::FlushStream()
{
}

// The flag is cleared before any report goes out, so a second call, even one made from within a
// report, returns at once and nothing is delivered twice.
void Scene::FetchResults()
{
    SceneImpl& self = Impl(*this);
    if (!self.pendingResults)
        return;
    self.pendingResults = false;
    self.CollectReports(self.lastElapsed);
    self.ReportBrokenJoints();
}

void Scene::PollForWork()
{
}

} // namespace platform::physics
