/*
 * Implements actors on top of Bullet rigid bodies. Each actor has a pooled body whose frame is the
 * mass frame, so poses pass through massLocal on the way in and out. The body collides through its
 * only shape where that is possible and through a compound otherwise, a choice made anew by
 * RebuildBodyShape. The public methods reach the implementation through Impl and bring dependent
 * state up to date: mass before gravity, and the scene's tracking around a change of flags or
 * iterations. Once an actor is built, its shape list changes only under the scene's actorsChanging
 * lock.
 */
#include "platform/physics/internal/KitImpl.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>

namespace platform::physics
{
namespace
{
// A dynamic actor always has a child: an empty compound would give Bullet an
// inverted bounding box and take the body out of the simulation.
btEmptyShape& Placeholder()
{
    // One instance serves all actors, which works because Bullet bodies and compounds do not own
    // their shapes.
    static btEmptyShape placeholder;
    return placeholder;
}

// Compares each matrix element and the length of the offset with a tolerance of 1e-6. The length
// is compared squared: an offset of 0.001 gives 1e-6, well above 1e-12, and is no identity.
bool IsIdentity(const btTransform& transform)
{
    constexpr btScalar kTolerance = 1e-6f;
    const btMatrix3x3& basis = transform.getBasis();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            if (std::abs(basis[row][column] - (row == column ? 1 : 0)) > kTolerance)
                return false;
    return transform.getOrigin().length2() <= kTolerance * kTolerance;
}

// Removes from the end, because Bullet fills a gap with the last child. The shapes themselves are
// not deleted.
void ClearChildren(btCompoundShape& compound)
{
    while (compound.getNumChildShapes() > 0)
        compound.removeChildShapeByIndex(compound.getNumChildShapes() - 1);
}
} // namespace

// Builds the body in a slot of the pool, so it must go back through Release and not through a
// plain delete.
btRigidBody* BodyPool::Make(const btRigidBody::btRigidBodyConstructionInfo& info)
{
    return new (m_Slots.Take()) btRigidBody(info);
}

void BodyPool::Release(btRigidBody* body)
{
    if (body == nullptr)
        return;
    // The destructor runs by hand before the slot is given back, since the slot may then be used
    // again.
    body->~btRigidBody();
    m_Slots.Give(body);
}

ActorImpl::ActorImpl(SceneImpl& owner, const ActorDesc& desc, std::uint64_t serialNumber)
    : scene(&owner), serial(serialNumber), dynamic(desc.body != nullptr), group(desc.group)
{
    userData = desc.userData;
    // The body gets its real shape below, before it enters the world.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &Placeholder());
    body = std::unique_ptr<btRigidBody, PooledBodyDeleter>(scene->bodies.Make(info), PooledBodyDeleter{&scene->bodies});
    body->setUserIndex(kActorObject);
    // Counts in 32 slots, so group 33 shares slot 1. AssignGroup and the destructor use the same
    // mask to keep the counts balanced.
    ++scene->groupActorCounts[group & 31];
    body->setUserPointer(this);
    // Bullet calls its contact-added callback only for objects that carry this flag.
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // Keeps Bullet from setting the world's gravity on the body; ApplyGravity decides for each
    // body.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (dynamic)
    {
        const BodyDesc& b = *desc.body;
        bodyFlags = b.flags;
        mass = b.mass;
        inertia = b.massSpaceInertia;
        massLocal = ToBt(b.massLocalPose);
        MassLocalChanged();
        solverIterations = b.solverIterationCount;
        body->setDamping(b.linearDamping, b.angularDamping);
        const float* parameters = scene->sdk->parameters.data();
        // A negative threshold asks for the SDK's default, which is stored squared: 0.0225 stands
        // for a speed of 0.15.
        body->setSleepingThresholds(
            b.sleepLinearVelocity >= 0 ? b.sleepLinearVelocity
                                       : std::sqrt(parameters[kParamSleepLinearVelocitySquared]),
            b.sleepAngularVelocity >= 0 ? b.sleepAngularVelocity
                                        : std::sqrt(parameters[kParamSleepAngularVelocitySquared]));
    }
    MarkBodyIndex();
    SetActorTransform(ToBt(desc.globalPose));
    ApplyMassProperties();
    RebuildBodyShape();
    scene->world->addRigidBody(body.get());
    // Until the next collision pass the pairs of this body have no collision algorithm yet, which
    // lets RebuildBodyShape skip cleaning them.
    addedInPass = scene->collisionPasses;
    ApplyConstraints();
    ApplyGravity();
    if (dynamic)
    {
        body->setLinearVelocity(ToBt(desc.body->linearVelocity));
        body->setAngularVelocity(ToBt(desc.body->angularVelocity));
        SetWakeCounter(desc.body->wakeUpCounter);
    }
    for (const ShapeDesc& shapeDesc : desc.shapes)
    {
        auto* shape = new ShapeImpl(*this, shapeDesc);
        // RebuildBodyShape finds shapes only through this list, so a shape is entered before it is
        // attached.
        shapes.push_back(shape);
        shape->Attach();
    }
}

ActorImpl::~ActorImpl()
{
    --scene->groupActorCounts[group & 31];
    scene->SetDirectGroup(*body, -1);
    // The body leaves the world before the shapes it collides with are deleted.
    scene->world->removeRigidBody(body.get());
    for (ShapeImpl* shape : shapes)
    {
        // A trigger has a collision object of its own, which removing the body does not take away.
        if (shape->triggerObject || shape->IsWheel())
            shape->Detach();
        delete shape;
    }
}

// With gDeactivationTime at 2, a counter of 0.4 starts the clock at 1.6, and a counter of 5 starts
// it at -3.
void ActorImpl::SetWakeCounter(float seconds)
{
    // Bullet puts a body to sleep once it has rested for its deactivation time:
    // starting the rest clock that much short leaves it awake for the counter.
    body->setDeactivationTime(gDeactivationTime - seconds);
}

// Undoes the product in SetActorTransform. With massLocal one unit up, an unrotated actor at (5,
// 0, 0) has its body at (5, 1, 0), and the inverse leads back to (5, 0, 0).
btTransform ActorImpl::ActorTransform() const
{
    if (massLocalIsIdentity)
        return body->getWorldTransform();
    return body->getWorldTransform() * massLocal.inverse();
}

void ActorImpl::SetActorTransform(const btTransform& transform)
{
    const btTransform world = transform * massLocal;
    body->setWorldTransform(world);
    // Without this, Bullet would interpolate from the pose before the jump.
    body->setInterpolationWorldTransform(world);
    // The constructor places the body before adding it to the world, when there is no proxy to
    // update.
    if (body->getBroadphaseHandle() != nullptr)
        scene->world->updateSingleAabb(body.get());
    MoveTriggers();
    if (dynamic)
        if (AwakeActor* listed = scene->awakeActors.Find(serial))
            listed->pose = ActorPoseOf(*body);
}

// Chooses what the body collides with. A lone shape is used directly if its pose matches the mass
// frame, since a body's shape has no offset of its own: a box 0.1 away from that frame needs the
// compound. Call it after a change to the shapes, their poses or massLocal.
void ActorImpl::RebuildBodyShape()
{
    const btTransform inverse = massLocal.inverse();
    ShapeImpl* single = nullptr;
    int solids = 0;
    for (ShapeImpl* shape : shapes)
    {
        if (shape->inBody)
        {
            single = shape;
            ++solids;
        }
    }
    // Meshes on moving bodies keep the compound: Bullet moves concave shapes only as children.
    const bool alone =
        solids == 1 && (!single->IsConcave() || !dynamic) && IsIdentity(inverse * ToBt(single->localPose));
    direct = alone ? single : nullptr;
    // The group of the body's own single shape, for the pair filter; -1 for a compound.
    scene->SetDirectGroup(*body, alone ? single->group & 31 : -1);
    btCollisionShape* wanted = nullptr;
    if (alone)
    {
        // The emptied compound is kept for later use, without pointers to shapes that may soon be
        // gone.
        if (compound)
            ClearChildren(*compound);
        wanted = single->BodyShape();
    }
    else
    {
        // The capacity leaves room for one more child than there are solids, so the placeholder
        // fits too.
        if (!compound)
            compound = std::make_unique<btCompoundShape>(true, solids + 1);
        wanted = compound.get();
        // The children in body order, the placeholder when there is none.
        std::vector<std::pair<btCollisionShape*, btTransform>> children;
        children.reserve(static_cast<std::size_t>(solids) + 1);
        for (ShapeImpl* shape : shapes)
            if (shape->inBody)
                children.emplace_back(shape->shape.get(), inverse * ToBt(shape->localPose));
        if (children.empty() && dynamic)
            children.emplace_back(&Placeholder(), inverse);
        // With the same children in the same order only their poses are updated, which leaves the
        // compound's child list untouched.
        bool same = compound->getNumChildShapes() == static_cast<int>(children.size());
        for (std::size_t i = 0; same && i < children.size(); ++i)
            same = compound->getChildShape(static_cast<int>(i)) == children[i].first;
        if (same)
        {
            for (std::size_t i = 0; i < children.size(); ++i)
                compound->updateChildTransform(static_cast<int>(i), children[i].second, false);
            // The updates above skip the bounding box, so it is computed once for all children.
            compound->recalculateLocalAabb();
        }
        else
        {
            // The compound may already be the body's shape, in which case the pairs below are not
            // cleaned. Bullet's compound algorithm notices the changed children by the compound's
            // revision number.
            ClearChildren(*compound);
            for (const auto& [shape, transform] : children)
                compound->addChildShape(transform, shape);
        }
    }
    btBroadphaseProxy* proxy = body->getBroadphaseHandle();
    if (body->getCollisionShape() != wanted)
    {
        body->setCollisionShape(wanted);
        // Pairs keep the collision algorithm of the old shape: they get a new one.
        if (proxy != nullptr && addedInPass != scene->collisionPasses)
            scene->broadphase->getOverlappingPairCache()->cleanProxyFromPairs(proxy, scene->dispatcher.get());
    }
    // Shapes that are no longer the body's own let go of their shared shape, now that the body has.
    for (ShapeImpl* shape : shapes)
        if (shape != direct)
            shape->ReleaseSharedShape();
    if (proxy != nullptr)
        scene->world->updateSingleAabb(body.get());
}

// Kinematic and static bodies get mass 0 in Bullet, while the mass and inertia fields keep the
// real values for the return to a moving body. Gravity depends on the mass set here, so
// ApplyGravity has to follow.
void ActorImpl::ApplyMassProperties()
{
    if (dynamic && !IsKinematic())
    {
        body->setCollisionFlags(body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setMassProps(mass, ToBt(inertia));
        // The state set for kinematic bodies has to be forced off, because Bullet's
        // setActivationState does not leave DISABLE_DEACTIVATION.
        if (body->getActivationState() == DISABLE_DEACTIVATION)
            body->forceActivationState(ACTIVE_TAG);
    }
    else
    {
        body->setMassProps(0, btVector3(0, 0, 0));
        if (dynamic)
        {
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
    body->updateInertiaTensor();
}

void ActorImpl::ApplyConstraints()
{
    if (!dynamic)
        return;
    // Gives 0 for a frozen axis and 1 for a free one: with only Y frozen the linear factor is (1,
    // 0, 1).
    auto axis = [this](std::uint32_t flag) { return (bodyFlags & flag) != 0 ? 0.0f : 1.0f; };
    body->setLinearFactor(btVector3(axis(kBodyFrozenPosX), axis(kBodyFrozenPosY), axis(kBodyFrozenPosZ)));
    body->setAngularFactor(btVector3(axis(kBodyFrozenRotX), axis(kBodyFrozenRotY), axis(kBodyFrozenRotZ)));
}

void ActorImpl::ApplyGravity()
{
    const bool falls = dynamic && !IsKinematic() && (bodyFlags & kBodyDisableGravity) == 0;
    // Bullet turns the acceleration into a force with the body's current mass.
    body->setGravity(falls ? ToBt(scene->gravity) : btVector3(0, 0, 0));
}

// Takes the smallest extent among the shapes that ask for CCD, with 0 meaning none found yet. A
// sphere of radius 0.5 and a box of (1, 0.2, 2) give 0.2, so threshold and swept radius become
// 0.1. A threshold of 0 turns CCD off in Bullet.
void ActorImpl::UpdateCCD()
{
    float size = 0.0f;
    for (const ShapeImpl* shape : shapes)
    {
        if (!shape->ccd || shape->triggerObject)
            continue;
        float extent = shape->radius;
        if (shape->type == ShapeType::kBox)
            extent = std::min({shape->dimensions.x, shape->dimensions.y, shape->dimensions.z});
        size = size == 0.0f ? extent : std::min(size, extent);
    }
    body->setCcdMotionThreshold(size * 0.5f);
    body->setCcdSweptSphereRadius(size * 0.5f);
}

// Bullet sorts a body into its filter group and lists when it is added, so a switch between
// kinematic and moving takes effect there only after adding it again.
void ActorImpl::RefreshBroadphase()
{
    if (body->getBroadphaseHandle() == nullptr)
        return;
    scene->world->removeRigidBody(body.get());
    scene->world->addRigidBody(body.get());
    addedInPass = scene->collisionPasses;
}

void ActorImpl::AssignGroup(std::uint16_t value)
{
    // The old slot is counted down while group still holds the old value.
    --scene->groupActorCounts[group & 31];
    ++scene->groupActorCounts[value & 31];
    group = value;
    MarkBodyIndex();
}

// Triggers are separate collision objects and do not follow the body by themselves.
void ActorImpl::MoveTriggers()
{
    if (triggerCount == 0)
        return;
    for (ShapeImpl* shape : shapes)
    {
        if (!shape->triggerObject)
            continue;
        shape->triggerObject->setWorldTransform(shape->WorldTransform());
        if (shape->triggerObject->getBroadphaseHandle() != nullptr)
            scene->world->updateSingleAabb(shape->triggerObject.get());
    }
}

Scene& Actor::GetScene() const
{
    return *Impl(*this).scene;
}

bool Actor::IsDynamic() const
{
    return Impl(*this).dynamic;
}

void Actor::SetGroup(std::uint16_t group)
{
    Impl(*this).AssignGroup(group);
}

std::uint16_t Actor::GetGroup() const
{
    return Impl(*this).group;
}

void Actor::SetGlobalPose(const Pose& pose)
{
    Impl(*this).SetActorTransform(ToBt(pose));
}

void Actor::SetGlobalPosition(const Vec3& position)
{
    ActorImpl& self = Impl(*this);
    // Starts from the actor's pose, not the body's, so the rotation is kept and the mass offset is
    // not applied twice.
    btTransform transform = self.ActorTransform();
    transform.setOrigin(ToBt(position));
    self.SetActorTransform(transform);
}

void Actor::SetGlobalOrientation(const Quat& rotation)
{
    ActorImpl& self = Impl(*this);
    btTransform transform = self.ActorTransform();
    transform.setRotation(ToBt(rotation));
    self.SetActorTransform(transform);
}

Pose Actor::GetGlobalPose() const
{
    return ActorPoseOf(*Impl(*this).body);
}

Vec3 Actor::GetGlobalPosition() const
{
    return GetGlobalPose().position;
}

Quat Actor::GetGlobalOrientation() const
{
    return GetGlobalPose().rotation;
}

// Only records the target; the body does not move here. Actors that are not kinematic ignore the
// call.
void Actor::MoveGlobalPose(const Pose& pose)
{
    ActorImpl& self = Impl(*this);
    if (!self.IsKinematic())
        return;
    self.kinematicTarget = ToBt(pose);
    self.hasKinematicTarget = true;
}

void Actor::MoveGlobalPosition(const Vec3& position)
{
    ActorImpl& self = Impl(*this);
    // Builds on a target still pending, so a position and an orientation given one after the other
    // both count. Starting from the current pose would lose the first.
    btTransform target = self.hasKinematicTarget ? self.kinematicTarget : self.ActorTransform();
    target.setOrigin(ToBt(position));
    MoveGlobalPose(FromBt(target));
}

void Actor::MoveGlobalOrientation(const Quat& rotation)
{
    ActorImpl& self = Impl(*this);
    btTransform target = self.hasKinematicTarget ? self.kinematicTarget : self.ActorTransform();
    target.setRotation(ToBt(rotation));
    MoveGlobalPose(FromBt(target));
}

// Returns null for an invalid description. The actor owns the shape until ReleaseShape or its own
// end. The lock covers the change of the list alone, not Attach.
Shape* Actor::CreateShape(const ShapeDesc& desc)
{
    ActorImpl& self = Impl(*this);
    if (!desc.IsValid())
        return nullptr;
    auto* shape = new ShapeImpl(self, desc);
    {
        std::unique_lock<std::shared_mutex> changing(self.scene->actorsChanging);
        self.shapes.push_back(shape);
    }
    shape->Attach();
    return shape;
}

// The scene and the body let go of the shape before it is deleted. Deletion happens under the
// exclusive lock, so no reader holding the lock can be walking the list meanwhile. The reference
// is dead afterwards.
void Actor::ReleaseShape(Shape& shape)
{
    ActorImpl& self = Impl(*this);
    ShapeImpl& impl = Impl(shape);
    self.scene->ForgetShape(&impl);
    impl.Detach();
    std::unique_lock<std::shared_mutex> changing(self.scene->actorsChanging);
    std::erase(self.shapes, &impl);
    delete &impl;
}

int Actor::GetShapeCount() const
{
    return static_cast<int>(Impl(*this).shapes.size());
}

Shape* Actor::GetShape(int index) const
{
    const ActorImpl& self = Impl(*this);
    return index >= 0 && index < static_cast<int>(self.shapes.size()) ? self.shapes[index] : nullptr;
}

// Bullet sets both dampings together, so the other one is passed back unchanged, and it limits
// them to 0 to 1: a damping of 2 reads back as 1.
void Actor::SetLinearDamping(float damping)
{
    ActorImpl& self = Impl(*this);
    self.body->setDamping(damping, self.body->getAngularDamping());
}

float Actor::GetLinearDamping() const
{
    return Impl(*this).body->getLinearDamping();
}

void Actor::SetAngularDamping(float damping)
{
    ActorImpl& self = Impl(*this);
    self.body->setDamping(self.body->getLinearDamping(), damping);
}

float Actor::GetAngularDamping() const
{
    return Impl(*this).body->getAngularDamping();
}

void Actor::SetLinearVelocity(const Vec3& velocity)
{
    if (Impl(*this).dynamic)
        Impl(*this).body->setLinearVelocity(ToBt(velocity));
}

Vec3 Actor::GetLinearVelocity() const
{
    return FromBt(Impl(*this).body->getLinearVelocity());
}

void Actor::SetAngularVelocity(const Vec3& velocity)
{
    if (Impl(*this).dynamic)
        Impl(*this).body->setAngularVelocity(ToBt(velocity));
}

Vec3 Actor::GetAngularVelocity() const
{
    return FromBt(Impl(*this).body->getAngularVelocity());
}

void Actor::SetSolverIterationCount(std::uint32_t count)
{
    ActorImpl& self = Impl(*this);
    // The actor is untracked while the old count is still in place and tracked again with the new
    // one. A count of 0 becomes 1.
    self.scene->UntrackActor(&self);
    self.solverIterations = std::max<std::uint32_t>(1, count);
    self.scene->TrackActor(&self);
}

// Static actors count as sleeping. A body that Bullet merely wants to deactivate still counts as
// awake.
bool Actor::IsSleeping() const
{
    const ActorImpl& self = Impl(*this);
    return !self.dynamic || self.body->getActivationState() == ISLAND_SLEEPING;
}

void Actor::WakeUp(float wakeCounter)
{
    ActorImpl& self = Impl(*this);
    if (!self.dynamic || self.IsKinematic())
        return;
    if (wakeCounter <= 0)
    {
        PutToSleep();
        return;
    }
    // activate resets Bullet's rest clock to 0, so the wake counter must be set after it.
    self.body->activate(true);
    self.SetWakeCounter(wakeCounter);
}

void Actor::PutToSleep()
{
    ActorImpl& self = Impl(*this);
    if (!self.dynamic || self.IsKinematic())
        return;
    // Cleared so that the body does not take up its old motion when it is woken.
    self.body->setLinearVelocity(btVector3(0, 0, 0));
    self.body->setAngularVelocity(btVector3(0, 0, 0));
    self.body->setActivationState(ISLAND_SLEEPING);
}

void Actor::RaiseBodyFlag(std::uint32_t flags)
{
    ActorImpl& self = Impl(*this);
    const bool wasKinematic = self.IsKinematic();
    self.scene->UntrackActor(&self);
    self.bodyFlags |= flags;
    self.MarkBodyIndex();
    self.scene->TrackActor(&self);
    // Mass and broadphase are redone only when the kinematic state really flips; raising a flag
    // that is already set skips them. Gravity comes last because it needs the new mass.
    if (wasKinematic != self.IsKinematic())
    {
        self.ApplyMassProperties();
        self.RefreshBroadphase();
    }
    self.ApplyConstraints();
    self.ApplyGravity();
}

void Actor::ClearBodyFlag(std::uint32_t flags)
{
    ActorImpl& self = Impl(*this);
    const bool wasKinematic = self.IsKinematic();
    self.scene->UntrackActor(&self);
    self.bodyFlags &= ~flags;
    self.MarkBodyIndex();
    self.scene->TrackActor(&self);
    if (wasKinematic != self.IsKinematic())
    {
        self.ApplyMassProperties();
        self.RefreshBroadphase();
        // A body that stops being kinematic starts awake with a fresh rest clock, so it can begin
        // to fall.
        self.body->activate(true);
    }
    self.ApplyConstraints();
    self.ApplyGravity();
}

bool Actor::ReadBodyFlag(std::uint32_t flag) const
{
    return (Impl(*this).bodyFlags & flag) != 0;
}

// Mass and inertia come from the actor's fields, because Bullet holds 0 for a kinematic body. The
// sleep thresholds and the wake counter in desc are left as the caller had them.
void Actor::SaveBodyToDesc(BodyDesc& desc) const
{
    const ActorImpl& self = Impl(*this);
    desc.massLocalPose = FromBt(self.massLocal);
    desc.massSpaceInertia = self.inertia;
    desc.mass = self.mass;
    desc.linearVelocity = GetLinearVelocity();
    desc.angularVelocity = GetAngularVelocity();
    desc.linearDamping = GetLinearDamping();
    desc.angularDamping = GetAngularDamping();
    desc.solverIterationCount = self.solverIterations;
    desc.flags = self.bodyFlags;
}

} // namespace platform::physics
