/*
 * Gives wheels their suspension and tire forces once per step. SceneImpl::ApplyWheelForces picks
 * the wheels whose body is awake and simulated, and ApplyWheel casts one ray for each, from the
 * shape's origin down its own Y axis. SuspensionRay filters what that ray may hit. The hit
 * distance sets the suspension force, while TireFunctionDesc::Evaluate and the torques set the
 * forces along the ground. Contact and compression stay on the shape as the results of the last
 * cast.
 */
#include "platform/physics/internal/KitImpl.h"

#include <algorithm>
#include <cmath>

namespace platform::physics
{
namespace
{
float SmoothStep(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The nearest solid shape under a wheel that its group collides with, not of its own actor.
class SuspensionRay final : public btCollisionWorld::ClosestRayResultCallback
{
public:
    SuspensionRay(const ShapeImpl& wheel, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), m_Wheel(wheel)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // Replaces Bullet's own group and mask test, so filtering rests on this and
        // addSingleResult. Objects without an actor are passed over.
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ActorImpl* owner = ActorOf(object);
        return owner != nullptr && owner != m_Wheel.actor && TriggerShapeOf(object) == nullptr;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Without local shape info the hit falls to part -1, child 0, which ShapeAtPart resolves
        // through ShapeAt.
        const int part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_shapePart : -1;
        const int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
        const ShapeImpl* shape = ShapeAtPart(result.m_collisionObject, part, child);
        // Returning the old fraction without recording the hit leaves the ray at its length, so
        // shapes behind a refused one are still found.
        if (shape == nullptr || shape->IsTrigger() || !m_Wheel.actor->scene->GroupsCollide(m_Wheel.group, shape->group))
            return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }

private:
    const ShapeImpl& m_Wheel;
};

void ApplyWheel(ShapeImpl& wheel, btScalar dt, int wheelsOnActor)
{
    ActorImpl& actor = *wheel.actor;
    btRigidBody& body = *actor.body;
    const WheelDesc& desc = wheel.wheel;
    const btTransform pose = wheel.WorldTransform();
    const btVector3 up = pose.getBasis().getColumn(1);
    const btScalar reach = desc.suspensionTravel + wheel.radius;
    const btVector3 from = pose.getOrigin();
    const btVector3 to = from - up * reach;
    SuspensionRay ray(wheel, from, to);
    actor.scene->world->rayTest(from, to, ray);
    wheel.wheelContact = ray.hasHit();
    if (!wheel.wheelContact)
    {
        wheel.compression = 0;
        return;
    }
    // With travel 0.3 and radius 0.4 the reach is 0.7: a hit at fraction 0.8 gives 0.14, and one
    // closer than the radius is held at 0.3.
    wheel.compression = std::clamp<btScalar>(reach - ray.m_closestHitFraction * reach, 0, desc.suspensionTravel);
    const btVector3 contact = ray.m_hitPointWorld;
    const btVector3 normal = ray.m_hitNormalWorld.safeNormalize();
    const btVector3 arm = contact - body.getCenterOfMassPosition();
    const btVector3 velocity = body.getVelocityInLocalPoint(arm);

    const btScalar compressionSpeed = -velocity.dot(up);
    // The spring term is zero at targetValue, a fraction of the travel. The floor at zero keeps a
    // fast rebound from pulling the body down.
    const btScalar suspension =
        std::max<btScalar>(0, desc.spring * (wheel.compression - desc.targetValue * desc.suspensionTravel) +
                                  desc.damper * compressionSpeed);

    // Tire directions on the ground plane, turned by the steer angle.
    const btQuaternion steer(btVector3(0, 1, 0), desc.steerAngle);
    btVector3 forward = pose.getBasis() * btMatrix3x3(steer) * btVector3(0, 0, 1);
    btVector3 side = pose.getBasis() * btMatrix3x3(steer) * btVector3(1, 0, 0);
    forward = (forward - normal * forward.dot(normal)).safeNormalize();
    side = (side - normal * side.dot(normal)).safeNormalize();
    const btScalar longSpeed = velocity.dot(forward);
    const btScalar latSpeed = velocity.dot(side);

    // No tire force may do more than stop this wheel's share of the body within the step.
    const btScalar share =
        0.5f * body.getMass() / static_cast<btScalar>(std::max(1, wheelsOnActor)) / std::max<btScalar>(dt, 1e-6f);
    // For 1200 kg on 4 wheels at dt 1/60, share is 9000 N per m/s, so a sideways speed of 0.1
    // allows at most 900 N. The curve's slip input is that speed itself.
    btScalar lateral = desc.lateral.Evaluate(latSpeed);
    lateral = -std::copysign(std::min(lateral, std::fabs(latSpeed) * share), latSpeed);

    const btScalar grip = desc.longitudinal.extremumValue * desc.longitudinal.stiffnessFactor;
    btScalar longitudinal = wheel.radius > 0 ? desc.motorTorque / wheel.radius : 0;
    if (desc.brakeTorque > 0 && wheel.radius > 0)
        longitudinal -=
            std::copysign(std::min<btScalar>(desc.brakeTorque / wheel.radius, std::fabs(longSpeed) * share), longSpeed);
    // Drive and brake are summed first, so together they stay within the grip. The clamp needs
    // grip to be non-negative.
    longitudinal = std::clamp<btScalar>(longitudinal, -grip, grip);

    // Tire forces act at the hub: at the contact point their lever arm would rock the vehicle.
    body.applyForce(up * suspension, arm);
    body.applyForce(forward * longitudinal + side * lateral, from - body.getCenterOfMassPosition());
}
} // namespace

// Climbs a parabola to extremumValue, eases to asymptoteValue, then stays flat. With slips 1 and
// 2, values 2 and 1 and stiffness 1, slip 0.5 gives 1.5 and slip 3 gives 1.
float TireFunctionDesc::Evaluate(float slip) const
{
    slip = std::fabs(slip);
    float value;
    if (extremumSlip > 0 && slip < extremumSlip)
    {
        const float t = slip / extremumSlip;
        value = extremumValue * t * (2.0f - t);
    }
    else if (asymptoteSlip > extremumSlip && slip < asymptoteSlip)
    {
        value = extremumValue +
                (asymptoteValue - extremumValue) * SmoothStep((slip - extremumSlip) / (asymptoteSlip - extremumSlip));
    }
    else
    {
        value = asymptoteValue;
    }
    return std::max(0.0f, value * stiffnessFactor);
}

void SceneImpl::ApplyWheelForces(btScalar dt)
{
    for (ShapeImpl* wheel : wheels)
    {
        ActorImpl& actor = *wheel->actor;
        // Skipped wheels keep their last contact and compression.
        if (!actor.dynamic || actor.IsKinematic() || !actor.body->isActive())
            continue;
        // Counts the actor's wheels in the air too, so a wheel's share does not grow when others
        // lift off.
        const int count = static_cast<int>(
            std::count_if(actor.shapes.begin(), actor.shapes.end(), [](const ShapeImpl* s) { return s->IsWheel(); }));
        ApplyWheel(*wheel, dt, count);
    }
}

} // namespace platform::physics
