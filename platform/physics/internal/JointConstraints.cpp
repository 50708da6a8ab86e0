/*
 * Turns joint descriptions into Bullet constraints and looks after them around each sub-step.
 * Build makes a DistanceConstraint for distance joints and a six-axis spring constraint for the
 * others, placed by BulletFrame. BeforeSubStep rebuilds a joint whose actor's mass frame has
 * changed and applies distance springs as impulses, so it has to run before the solver.
 * AfterSubStep reads the feedback the solver left, stores force and torque, and breaks the joint
 * when a limit is passed. Both do nothing unless a constraint exists and the state is simulating.
 */
#include "platform/physics/internal/JointImpl.h"

#include <algorithm>
#include <cmath>

namespace platform::physics
{
namespace
{
constexpr float kPi = 3.14159265f;
// Bullet's second swing angle must stay short of a quarter turn.
constexpr float kMaxSwing = kPi * 0.5f - 0.01f;
// Axis numbers as Bullet's six-axis constraint takes them: 0 to 2 move along X, Y and Z, 3 to 5
// turn about them. Loops add 0 to 2 to kLinearX and kTwist, so the values must stay consecutive.
enum Axis : int
{
    kLinearX = 0,
    kTwist = 3,
    kSwing1 = 4,
    kSwing2 = 5,
};

// Keeps the anchors of two bodies within a distance range (one row, only
// while the range is left).
class DistanceConstraint final : public btTypedConstraint
{
public:
    DistanceConstraint(btRigidBody& a, btRigidBody& b, const btVector3& anchorA, const btVector3& anchorB,
                       float minDistance, float maxDistance, bool useMin, bool useMax)
        : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b), m_AnchorA(anchorA), m_AnchorB(anchorB),
          m_Min(minDistance), m_Max(maxDistance), m_UseMin(useMin), m_UseMax(useMax)
    {
    }

    // Distance and direction from the anchor of B to the anchor of A, in world space.
    float Measure(btVector3& pointA, btVector3& pointB, btVector3& direction) const
    {
        pointA = m_rbA.getCenterOfMassTransform() * m_AnchorA;
        pointB = m_rbB.getCenterOfMassTransform() * m_AnchorB;
        const btVector3 delta = pointA - pointB;
        const float length = static_cast<float>(delta.length());
        // Anchors that coincide have no direction; a fixed X axis avoids dividing by zero.
        direction = length > 1e-6f ? delta / length : btVector3(1, 0, 0);
        return length;
    }

    // Bullet asks for the row count here before it calls getInfo2, which relies on the side chosen
    // now. With a range of 1 to 3, a distance of 3.5 gives side 1 and one row; a distance of 2
    // gives no row, leaving the bodies free.
    void getInfo1(btConstraintInfo1* info) override
    {
        btVector3 a, b, direction;
        const float d = Measure(a, b, direction);
        m_Side = (m_UseMax && d > m_Max) ? 1 : (m_UseMin && d < m_Min) ? -1 : 0;
        info->m_numConstraintRows = m_Side != 0 ? 1 : 0;
        info->nub = 6 - info->m_numConstraintRows;
    }

    void getInfo2(btConstraintInfo2* info) override
    {
        btVector3 a, b, direction;
        const float d = Measure(a, b, direction);
        const btVector3 relA = a - m_rbA.getCenterOfMassPosition();
        const btVector3 relB = b - m_rbB.getCenterOfMassPosition();
        for (int i = 0; i < 3; ++i)
        {
            // The row measures how fast A's anchor moves away from B's along the direction. The
            // cross products add the part that comes from each body's spin.
            info->m_J1linearAxis[i] = direction[i];
            info->m_J1angularAxis[i] = relA.cross(direction)[i];
            info->m_J2linearAxis[i] = -direction[i];
            info->m_J2angularAxis[i] = -relB.cross(direction)[i];
        }
        const float target = m_Side > 0 ? m_Max : m_Min;
        // The error is the speed wanted along the direction. At 60 steps per second, erp 0.2,
        // maximum 3 and distance 3.5 it is 60 * 0.2 * -0.5 = -6, which closes the gap.
        info->m_constraintError[0] = info->fps * info->erp * (target - d);
        // Too long: only pull together; too short: only push apart.
        info->m_lowerLimit[0] = m_Side > 0 ? -SIMD_INFINITY : 0;
        // A positive impulse drives A away from B, so the sign allowed depends on the side.
        // Without these one-sided limits the row would also resist a return into the range.
        info->m_upperLimit[0] = m_Side > 0 ? 0 : SIMD_INFINITY;
    }

    // Bullet requires both overrides; parameters set here are ignored, and reads give 0.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    // Anchors are in the frames of the bodies' centres of mass, as BulletFrame yields them, not in
    // actor space.
    btVector3 m_AnchorA;
    btVector3 m_AnchorB;
    float m_Min;
    float m_Max;
    bool m_UseMin;
    bool m_UseMax;
    // 1 when too long, -1 when too short, 0 within the range.
    int m_Side = 0;
};

// Builds a right-handed frame whose X is the joint axis and whose Y is the normal with its part
// along X taken out. A zero axis becomes world X.
btMatrix3x3 Basis(const Vec3& axis, const Vec3& normal)
{
    btVector3 x = ToBt(axis);
    x = x.length2() > 1e-12f ? x.normalized() : btVector3(1, 0, 0);
    btVector3 y = ToBt(normal) - x * x.dot(ToBt(normal));
    // A zero normal, or one parallel to the axis, leaves nothing for Y. The helper vector is
    // chosen by X's z part so that it is never nearly parallel to X: axis (0, 0, 1) takes (1, 0,
    // 0) and gives Y = (0, 1, 0).
    if (y.length2() < 1e-12f)
        y = x.cross(std::fabs(x.z()) > 0.7f ? btVector3(1, 0, 0) : btVector3(0, 0, 1));
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes its numbers row by row, so x, y and z end up as columns.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

void Lock(btGeneric6DofSpring2Constraint& c, int index)
{
    // Equal limits are how Bullet marks a locked axis.
    c.setLimit(index, 0, 0);
}

void Free(btGeneric6DofSpring2Constraint& c, int index)
{
    // A low limit above the high one is how Bullet marks a free axis.
    c.setLimit(index, 1, -1);
}

void SetMotion(btGeneric6DofSpring2Constraint& c, int index, int motion, float low, float high, float bounce)
{
    if (motion == kMotionLocked)
        Lock(c, index);
    else if (motion == kMotionFree)
        Free(c, index);
    else
    {
        // The limits must come in order, since low above high would free the axis and equal values
        // would lock it.
        c.setLimit(index, low, high);
        c.setBounce(index, bounce);
    }
}

// The position part becomes a spring and the velocity part a motor; a drive may use both at once.
// The force limit reaches only the motor.
void SetDrive(btGeneric6DofSpring2Constraint& c, int index, const DriveDesc& drive, float position, float velocity)
{
    if ((drive.driveType & kDrivePosition) != 0 && (drive.spring > 0 || drive.damping > 0))
    {
        c.enableSpring(index, true);
        c.setStiffness(index, drive.spring);
        c.setDamping(index, drive.damping);
        c.setEquilibriumPoint(index, position);
    }
    if ((drive.driveType & kDriveVelocity) != 0)
    {
        c.enableMotor(index, true);
        c.setTargetVelocity(index, velocity);
        // The cap turns an infinite limit into a finite number.
        c.setMaxMotorForce(index, std::min(drive.forceLimit, 1e30f));
    }
}

// Gives the X, Y, Z angles that serve as the angular springs' rest positions. A zero quaternion
// cannot be normalized and yields zero angles.
btVector3 OrientationAngles(const Quat& orientation)
{
    btVector3 angles(0, 0, 0);
    btQuaternion q = ToBt(orientation);
    if (q.length2() > 1e-12f)
        btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(q.normalized()), angles);
    return angles;
}
} // namespace

btRigidBody& JointImpl::BodyOf(int index) const
{
    const Actor* actor = Common().actors[index];
    // A missing actor stands for the world, for which Bullet lends its shared fixed body.
    return actor != nullptr ? *Impl(*actor).body : btTypedConstraint::getFixedBody();
}

// The joint frame of actor `index` in its Bullet body's frame: actors keep
// their centre of mass at their mass-local pose, the world has none.
btTransform JointImpl::BulletFrame(int index) const
{
    const JointDesc& desc = Common();
    const btTransform frame(Basis(desc.localAxis[index], desc.localNormal[index]), ToBt(desc.localAnchor[index]));
    const Actor* actor = desc.actors[index];
    // With the centre of mass at (0, 1, 0), unrotated, an anchor at (0, 3, 0) becomes (0, 2, 0).
    return actor != nullptr ? Impl(*actor).massLocal.inverse() * frame : frame;
}

// The hinge turns about the frame's X axis, which Basis takes from localAxis, so only the twist is
// left open.
void JointImpl::BuildRevolute(btGeneric6DofSpring2Constraint& c) const
{
    const RevoluteJointDesc& desc = revolute;
    for (int i = 0; i < 3; ++i)
        Lock(c, kLinearX + i);
    Lock(c, kSwing1);
    Lock(c, kSwing2);
    Free(c, kTwist);
    // Limits spanning a full turn or more leave the hinge free: -4 to 4 is 8 wide, above 6.28. A
    // narrower range such as -0.5 to 4 is cut to -0.5 to 3.14.
    if ((desc.flags & kRevoluteLimitEnabled) != 0 && desc.limitHigh.value - desc.limitLow.value < 2 * kPi)
    {
        c.setLimit(kTwist, std::clamp(desc.limitLow.value, -kPi, kPi), std::clamp(desc.limitHigh.value, -kPi, kPi));
        // An axis has one bounce value for both ends, so the larger restitution wins.
        c.setBounce(kTwist, std::max(desc.limitLow.restitution, desc.limitHigh.restitution));
    }
    if ((desc.flags & kRevoluteMotorEnabled) != 0)
    {
        c.enableMotor(kTwist, true);
        c.setTargetVelocity(kTwist, std::clamp(desc.motor.velTarget, -1e6f, 1e6f));
        c.setMaxMotorForce(kTwist, desc.motor.maxForce);
    }
    if ((desc.flags & kRevoluteSpringEnabled) != 0)
    {
        c.enableSpring(kTwist, true);
        c.setStiffness(kTwist, desc.spring.spring);
        c.setDamping(kTwist, desc.spring.damper);
        c.setEquilibriumPoint(kTwist, desc.spring.targetValue);
    }
}

void JointImpl::BuildD6(btGeneric6DofSpring2Constraint& c) const
{
    const D6JointDesc& desc = d6;
    const int linear[3] = {desc.xMotion, desc.yMotion, desc.zMotion};
    // One limit serves the three linear axes, as a range symmetric about the joint frame.
    const float reach = desc.linearLimit.value;
    for (int i = 0; i < 3; ++i)
        SetMotion(c, kLinearX + i, linear[i], -reach, reach, desc.linearLimit.restitution);
    SetMotion(c, kTwist, desc.twistMotion, desc.twistLimitLow.value, desc.twistLimitHigh.value,
              desc.twistLimitLow.restitution);
    const float swing1 = std::min(desc.swing1Limit.value, kPi);
    const float swing2 = std::min(desc.swing2Limit.value, kMaxSwing);
    SetMotion(c, kSwing1, desc.swing1Motion, -swing1, swing1, desc.swing1Limit.restitution);
    SetMotion(c, kSwing2, desc.swing2Motion, -swing2, swing2, desc.swing2Limit.restitution);

    const DriveDesc* linearDrives[3] = {&desc.xDrive, &desc.yDrive, &desc.zDrive};
    const float positions[3] = {desc.drivePosition.x, desc.drivePosition.y, desc.drivePosition.z};
    const float velocities[3] = {desc.driveLinearVelocity.x, desc.driveLinearVelocity.y, desc.driveLinearVelocity.z};
    for (int i = 0; i < 3; ++i)
        SetDrive(c, kLinearX + i, *linearDrives[i], positions[i], velocities[i]);
    const btVector3 angles = OrientationAngles(desc.driveOrientation);
    const btVector3 spin = ToBt(desc.driveAngularVelocity);
    // With the slerp flag one drive serves all three angular axes; otherwise both swings share
    // swingDrive.
    const bool slerp = (desc.flags & kD6SlerpDrive) != 0;
    for (int i = 0; i < 3; ++i)
    {
        const DriveDesc& drive = slerp ? desc.slerpDrive : (i == 0 ? desc.twistDrive : desc.swingDrive);
        SetDrive(c, kTwist + i, drive, static_cast<float>(angles[i]), static_cast<float>(spin[i]));
    }
}

void JointImpl::Build()
{
    // A rebuild must first take the old constraint out of the world.
    Unbuild();
    const JointDesc& desc = Common();
    btRigidBody& body0 = BodyOf(0);
    btRigidBody& body1 = BodyOf(1);
    // Bullet's angles and motors are those of body A against body B: A is actor 0, B is actor 1.
    if (type == JointType::kDistance)
    {
        // With the spring enabled both range checks are off, so the constraint adds no solver
        // rows. It still supplies Measure and the two bodies to ApplyDistanceSpring.
        const DistanceJointDesc& d = distance;
        constraint = std::make_unique<DistanceConstraint>(
            body0, body1, BulletFrame(0).getOrigin(), BulletFrame(1).getOrigin(), d.minDistance, d.maxDistance,
            (d.flags & kDistanceMinEnabled) != 0 && (d.flags & kDistanceSpringEnabled) == 0,
            (d.flags & kDistanceMaxEnabled) != 0 && (d.flags & kDistanceSpringEnabled) == 0);
    }
    else
    {
        auto six = std::make_unique<btGeneric6DofSpring2Constraint>(body0, body1, BulletFrame(0), BulletFrame(1));
        if (type == JointType::kRevolute)
            BuildRevolute(*six);
        else
            BuildD6(*six);
        constraint = std::move(six);
    }
    // Bullet keeps only the pointer and writes the applied forces through it, so feedback must
    // stay in place as long as the constraint exists.
    constraint->setJointFeedback(&feedback);
    constraint->enableFeedback(true);
    constraint->setUserConstraintPtr(this);
    // BeforeSubStep compares against these copies to notice that the frames handed to Bullet are
    // out of date.
    for (int i = 0; i < 2; ++i)
        builtMassLocal[i] = desc.actors[i] != nullptr ? Impl(*desc.actors[i]).massLocal : btTransform::getIdentity();
    // The second argument asks Bullet to disable collisions between the joined bodies, hence the
    // inverted flag.
    scene->world->addConstraint(constraint.get(), (desc.jointFlags & kJointCollisionEnabled) == 0);
    // Sleeping bodies would not respond to the new constraint.
    for (Actor* actor : desc.actors)
        if (actor != nullptr)
            Impl(*actor).body->activate(true);
    state = kJointSimulating;
}

void JointImpl::Unbuild()
{
    if (!constraint)
        return;
    // The world holds a plain pointer, so removal must come before the constraint is freed. The
    // state is left for the caller to set.
    scene->world->removeConstraint(constraint.get());
    constraint.reset();
}

void JointImpl::ForgetActor(const ActorImpl* actor)
{
    JointDesc& desc = Common();
    if (desc.actors[0] != actor && desc.actors[1] != actor)
        return;
    // The constraint refers to the actor's body, so it goes before the slot is cleared.
    Unbuild();
    for (Actor*& slot : desc.actors)
        if (slot == actor)
            slot = nullptr;
    // A broken joint stays marked broken. For a simulating one the state has to change, because an
    // empty slot by itself means the world.
    if (state == kJointSimulating)
        state = kJointUnbound;
}

void JointImpl::BeforeSubStep(float dt)
{
    if (!constraint || state != kJointSimulating)
        return;
    const JointDesc& desc = Common();
    for (int i = 0; i < 2; ++i)
    {
        if (desc.actors[i] != nullptr && !(Impl(*desc.actors[i]).massLocal == builtMassLocal[i]))
        {
            Build();
            // One Build renews both copies, so the other actor needs no check.
            break;
        }
    }
    if (type == JointType::kDistance && (distance.flags & kDistanceSpringEnabled) != 0)
        ApplyDistanceSpring(dt);
}

void JointImpl::ApplyDistanceSpring(float dt)
{
    // The cast holds because the only caller checks for kDistance, the type for which Build
    // creates this class.
    auto& c = static_cast<DistanceConstraint&>(*constraint);
    btVector3 pointA, pointB, direction;
    const float d = c.Measure(pointA, pointB, direction);
    btRigidBody& a = c.getRigidBodyA();
    btRigidBody& b = c.getRigidBodyB();
    const btVector3 relA = pointA - a.getCenterOfMassPosition();
    const btVector3 relB = pointB - b.getCenterOfMassPosition();
    // Positive while the anchors move apart.
    const float rate =
        static_cast<float>(direction.dot(a.getVelocityInLocalPoint(relA) - b.getVelocityInLocalPoint(relB)));
    // With maximum 2, distance 2.5, spring 100, damper 10 and rate 1, pull is 50 + 10 = 60; over a
    // dt of 1/60 that is an impulse of 1 drawing the bodies together. Below the minimum the spring
    // part is negative and pushes them apart.
    float pull = 0.0f; // along -direction on A
    if ((distance.flags & kDistanceMaxEnabled) != 0 && d > distance.maxDistance)
        pull = distance.spring.spring * (d - distance.maxDistance) + distance.spring.damper * rate;
    else if ((distance.flags & kDistanceMinEnabled) != 0 && d < distance.minDistance)
        pull = -(distance.spring.spring * (distance.minDistance - d)) + distance.spring.damper * rate;
    // Leaving here within the range also avoids waking the bodies, so a slack joint lets them
    // sleep.
    if (pull == 0.0f)
        return;
    const btVector3 impulse = direction * (pull * dt);
    // Bodies with zero inverse mass cannot be moved, so they get neither impulse nor wake-up.
    if (a.getInvMass() > 0)
    {
        a.applyImpulse(-impulse, relA);
        a.activate(true);
    }
    if (b.getInvMass() > 0)
    {
        b.applyImpulse(impulse, relB);
        b.activate(true);
    }
}

void JointImpl::AfterSubStep()
{
    if (!constraint || state != kJointSimulating)
        return;
    // Actor 0 is Bullet's body A; the torque is taken about its joint anchor, not its centre of mass.
    const btRigidBody& a = constraint->getRigidBodyA();
    const btVector3 anchor = a.getCenterOfMassTransform() * BulletFrame(0).getOrigin();
    const btVector3 f = feedback.m_appliedForceBodyA;
    // Moves the torque from the centre of mass to the anchor: an arm of (1, 0, 0) with force (0,
    // 10, 0) takes (0, 0, 10) off it.
    const btVector3 t = feedback.m_appliedTorqueBodyA - (anchor - a.getCenterOfMassPosition()).cross(f);
    force = FromBt(f);
    torque = FromBt(t);
    const JointDesc& desc = Common();
    const float forceSize = static_cast<float>(f.length());
    // Either limit breaks the joint, and a value exactly at the limit still holds.
    if (forceSize > desc.maxForce || static_cast<float>(t.length()) > desc.maxTorque)
    {
        state = kJointBroken;
        // The constraint stays in the world but is no longer solved. The state change above makes
        // later calls return early, so a break is recorded once, with the force size even when
        // torque caused it.
        constraint->setEnabled(false);
        scene->brokenJoints.emplace_back(this, forceSize);
    }
}

} // namespace platform::physics
