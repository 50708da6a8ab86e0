#pragma once

// Joints as Bullet sees them: revolute and six-degree-of-freedom joints over
// Bullet's generic six-degree-of-freedom constraint with springs, the
// distance joint over a constraint of our own. Only this folder includes it.

#include "platform/physics/Joint.h"
#include "platform/physics/internal/KitImpl.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <memory>

namespace platform::physics
{
class JointImpl final : public Joint
{
public:
    JointImpl(SceneImpl& owner, JointType kind);
    ~JointImpl();

    const JointDesc& Common() const;
    JointDesc& Common();
    // (Re)creates the Bullet constraint from the stored description.
    void Build();
    void Unbuild();
    // An actor of the joint goes away: the joint stops acting until reloaded.
    void ForgetActor(const ActorImpl* actor);
    // Before each sub-step: rebuild frames that moved with a mass change, push the distance spring.
    void BeforeSubStep(float dt);
    // After each sub-step: read the constraint force and break when it is too large.
    void AfterSubStep();

    SceneImpl* scene;
    JointType type;
    JointState state = kJointSimulating;
    RevoluteJointDesc revolute;
    D6JointDesc d6;
    DistanceJointDesc distance;
    std::unique_ptr<btTypedConstraint> constraint;
    btJointFeedback feedback;
    btTransform builtMassLocal[2];
    Vec3 force;
    Vec3 torque;

private:
    btRigidBody& BodyOf(int index) const;
    btTransform BulletFrame(int index) const;
    void BuildRevolute(btGeneric6DofSpring2Constraint& c) const;
    void BuildD6(btGeneric6DofSpring2Constraint& c) const;
    void ApplyDistanceSpring(float dt);
};

inline JointImpl& Impl(Joint& joint)
{
    return static_cast<JointImpl&>(joint);
}
inline const JointImpl& Impl(const Joint& joint)
{
    return static_cast<const JointImpl&>(joint);
}

} // namespace platform::physics
