/*
 * Sets the mass, inertia and centre of mass of an actor and turns force and torque requests into
 * calls on its Bullet body. The mass setters store a value in the ActorImpl and then run
 * ApplyMassProperties. Code that moves the centre of mass follows a fixed order: read the actor's
 * pose, change massLocal, call MassLocalChanged and RebuildBodyShape, then set the pose again.
 * Forces and torques do nothing on static or kinematic actors.
 */
#include "platform/physics/internal/KitImpl.h"

#include <numbers>

namespace platform::physics
{
namespace
{
float Volume(const ShapeImpl& shape)
{
    constexpr float kPi = std::numbers::pi_v<float>;
    switch (shape.type)
    {
    case ShapeType::kBox:
        // The dimensions are half extents, hence the factor 8: (0.5, 0.5, 0.5) gives a volume of
        // 1.
        return 8.0f * shape.dimensions.x * shape.dimensions.y * shape.dimensions.z;
    case ShapeType::kSphere:
        return 4.0f / 3.0f * kPi * shape.radius * shape.radius * shape.radius;
    case ShapeType::kCapsule:
        // The height counts only the cylinder between the two half spheres: radius 1 and height 2
        // give pi * (2 + 4/3), about 10.47.
        return kPi * shape.radius * shape.radius * (shape.height + 4.0f / 3.0f * shape.radius);
    case ShapeType::kConvex:
    case ShapeType::kMesh:
    case ShapeType::kHeightField:
    {
        // Meshes count with their local box: good enough for the mass split between shapes.
        btVector3 min, max;
        shape.shape->getAabb(btTransform::getIdentity(), min, max);
        const btVector3 size = max - min;
        return static_cast<float>(size.x() * size.y() * size.z());
    }
    case ShapeType::kWheel:
        return 0.0f;
    }
    return 0.0f;
}

btVector3 Rotate(const ActorImpl& actor, const Vec3& local)
{
    // Uses the basis alone, so a direction turns with the actor but is not shifted by its
    // position.
    return actor.ActorTransform().getBasis() * ToBt(local);
}
} // namespace

void Actor::SetMass(float mass)
{
    ActorImpl& self = Impl(*this);
    self.mass = mass;
    self.ApplyMassProperties();
}

float Actor::GetMass() const
{
    return Impl(*this).mass;
}

void Actor::SetMassSpaceInertia(const Vec3& inertia)
{
    ActorImpl& self = Impl(*this);
    self.inertia = inertia;
    self.ApplyMassProperties();
}

Vec3 Actor::GetMassSpaceInertia() const
{
    return Impl(*this).inertia;
}

void Actor::SetCMassOffsetLocalPosition(const Vec3& offset)
{
    ActorImpl& self = Impl(*this);
    if (!self.dynamic)
        return;
    // Taken before massLocal changes and set again at the end, so that the actor's frame stays put
    // while its centre of mass moves.
    const btTransform pose = self.ActorTransform();
    self.massLocal.setOrigin(ToBt(offset));
    self.MassLocalChanged();
    self.RebuildBodyShape();
    self.SetActorTransform(pose);
}

Vec3 Actor::GetCMassLocalPosition() const
{
    return FromBt(Impl(*this).massLocal.getOrigin());
}

bool Actor::UpdateMassFromShapes(float density, float totalMass)
{
    ActorImpl& self = Impl(*this);
    if (!self.dynamic)
        return false;
    btCompoundShape solids(false);
    std::vector<std::unique_ptr<btBoxShape>> standIns; // triangle meshes have no inertia of their own
    std::vector<btScalar> masses;
    float volume = 0.0f;
    for (ShapeImpl* shape : self.shapes)
    {
        if (shape->IsTrigger() || shape->IsWheel())
            continue;
        if (shape->IsConcave())
        {
            btVector3 min, max;
            shape->shape->getAabb(btTransform::getIdentity(), min, max);
            // The vector owns the boxes while the compound holds raw pointers; growth moves the
            // unique_ptrs, not the boxes. A mesh spanning (0,0,0) to (2,4,6) becomes half extents
            // (1,2,3) centred at (1,2,3).
            auto& box = standIns.emplace_back(std::make_unique<btBoxShape>((max - min) * 0.5f));
            solids.addChildShape(ToBt(shape->localPose) * btTransform(btQuaternion::getIdentity(), (min + max) * 0.5f),
                                 box.get());
        }
        else
        {
            solids.addChildShape(ToBt(shape->localPose), shape->shape.get());
        }
        // Pushed once per child added, because the principal axis calculation matches masses to
        // children by index.
        masses.push_back(Volume(*shape));
        volume += masses.back();
    }
    if (masses.empty())
        return false;
    const float total = totalMass > 0 ? totalMass : density * volume;
    // Written as a negation so that NaN is refused too; the actor is still unchanged here.
    if (!(total > 0))
        return false;
    // Volumes 1 and 3 with a total of 8 give masses 2 and 6. If the volumes sum to zero, the
    // shapes share the total equally.
    for (btScalar& mass : masses)
        mass = volume > 0 ? mass / volume * total : total / static_cast<float>(masses.size());
    btTransform principal;
    btVector3 inertia;
    solids.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    const btTransform pose = self.ActorTransform();
    self.mass = total;
    self.inertia = FromBt(inertia);
    self.massLocal = principal;
    self.MassLocalChanged();
    self.RebuildBodyShape();
    self.SetActorTransform(pose);
    self.ApplyMassProperties();
    return true;
}

void Actor::AddForce(const Vec3& force, int mode, bool wakeUp)
{
    ActorImpl& self = Impl(*this);
    if (!self.dynamic || self.IsKinematic())
        return;
    const btVector3 f = ToBt(force);
    switch (mode)
    {
    case kForce:
        self.body->applyCentralForce(f);
        break;
    case kAcceleration:
        // Multiplying by the mass cancels Bullet's division by it, so the acceleration is
        // independent of mass.
        self.body->applyCentralForce(f * self.mass);
        break;
    case kImpulse:
    case kSmoothImpulse:
        self.body->applyCentralImpulse(f);
        break;
    default:
        // Other modes change the velocity directly, regardless of mass; the linear factor keeps
        // locked axes still.
        self.body->setLinearVelocity(self.body->getLinearVelocity() + f * self.body->getLinearFactor());
        break;
    }
    if (wakeUp)
        self.body->activate(true);
}

void Actor::AddLocalForce(const Vec3& force, int mode, bool wakeUp)
{
    AddForce(FromBt(Rotate(Impl(*this), force)), mode, wakeUp);
}

void Actor::AddTorque(const Vec3& torque, int mode, bool wakeUp)
{
    ActorImpl& self = Impl(*this);
    if (!self.dynamic || self.IsKinematic())
        return;
    const btVector3 t = ToBt(torque);
    switch (mode)
    {
    case kForce:
        self.body->applyTorque(t);
        break;
    case kAcceleration:
        // Inverting the inverse tensor gives the world-space inertia, which turns the wanted
        // angular acceleration into a torque.
        self.body->applyTorque(self.body->getInvInertiaTensorWorld().inverse() * t);
        break;
    case kImpulse:
    case kSmoothImpulse:
        self.body->applyTorqueImpulse(t);
        break;
    default:
        self.body->setAngularVelocity(self.body->getAngularVelocity() + t * self.body->getAngularFactor());
        break;
    }
    if (wakeUp)
        self.body->activate(true);
}

void Actor::AddLocalTorque(const Vec3& torque, int mode, bool wakeUp)
{
    AddTorque(FromBt(Rotate(Impl(*this), torque)), mode, wakeUp);
}

} // namespace platform::physics
