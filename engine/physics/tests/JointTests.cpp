/*
 * Checks hinge, spring and fixed joints, from the conversion of their settings to the motion of
 * the bodies they hold, and also joint breaking and the OrthoNormalize helper. Most tests build
 * bodies through the fixture, set up a joint and call AwakeAfterLoad before they step the world or
 * read the kit's description. The break tests follow an event through two stages: fetching the
 * simulation results records it in the manager, and processing messages then delivers it.
 */
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SpringJoint.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;
using namespace platform::physics;

namespace
{
class Joints : public PhysicsWorld
{
protected:
    // A 1x1x1 body with a box collider at the position.
    Rigidbody& NewBody(const char* name, const Vector3f& position, bool gravity = true)
    {
        GameObject& object = NewObject(name, position);
        AddNew<BoxCollider>(object);
        Rigidbody& body = AddNew<Rigidbody>(object);
        body.SetUseGravity(gravity);
        return body;
    }

    // A null connected body ties the joint to the world. Settings made after this call are
    // followed by AwakeAfterLoad in the tests that use the kit joint.
    template <class T>
    T& AddJoint(Rigidbody& body, Rigidbody* connected = nullptr)
    {
        T& joint = AddNew<T>(body.GetGameObject());
        joint.SetConnectedBody(connected);
        return joint;
    }

    // Degrees about Z, right only for a body that turns about Z alone. atan2 of q.z and q.w gives
    // half the angle, hence the factor 2.
    static float AngleAboutZ(const Rigidbody& body)
    {
        const Quaternionf q = body.GetRotation();
        return 2.0f * std::atan2(q.z, q.w) * 57.29578f;
    }
};
} // namespace

// The arm is hinged at the world origin with its centre at x = 1, so gravity swings it to negative
// angles. It must stop at the minimum of -30 without passing it by more than 3 degrees.
TEST_F(Joints, HingeLimitsHoldAFallingPendulum)
{
    Rigidbody& body = NewBody("arm", Vector3f(1, 0, 0));
    HingeJoint& hinge = AddJoint<HingeJoint>(body);
    hinge.SetAnchor(Vector3f(-1, 0, 0));
    hinge.SetAxis(Vector3f(0, 0, 1));
    JointLimits limits;
    limits.min = -30;
    limits.max = 60;
    hinge.SetLimits(limits);
    hinge.SetUseLimits(true);
    hinge.AwakeAfterLoad(kAwakeDefault);
    ASSERT_NE(hinge.GetKitJoint(), nullptr);
    // The lowest angle of the whole run, which catches an overshoot that the final angle would
    // hide.
    float lowest = 0;
    for (int i = 0; i < 100; ++i)
    {
        Step();
        lowest = std::min(lowest, AngleAboutZ(body));
    }
    EXPECT_GT(lowest, -33.0f);
    EXPECT_NEAR(AngleAboutZ(body), -30.0f, 3.0f);
    // The anchor stays at the world origin.
    EXPECT_NEAR(body.QueryTransform()->TransformPoint(Vector3f(-1, 0, 0)).y, 0.0f, 0.02f);
}

// Gravity is off, so the motor alone turns the wheel. The target is given in degrees per second,
// while the body reports radians per second: 90 becomes about 1.571.
TEST_F(Joints, HingeMotorReachesItsTargetVelocity)
{
    Rigidbody& body = NewBody("wheel", Vector3f(0, 0, 0), false);
    HingeJoint& hinge = AddJoint<HingeJoint>(body);
    hinge.SetAxis(Vector3f(0, 0, 1));
    JointMotor motor;
    motor.targetVelocity = 90; // degrees per second
    motor.force = 100;
    hinge.SetMotor(motor);
    hinge.SetUseMotor(true);
    hinge.AwakeAfterLoad(kAwakeDefault);
    Step(50);
    EXPECT_NEAR(body.GetAngularVelocity().z, JointRadians(90), 0.02f);
    EXPECT_NEAR(body.GetAngularVelocity().x, 0.0f, 1e-3f);
}

// Each limit is clamped to -360..360 first, with one report per clamped value, and then the pair
// is sorted. 400 and 10 become 360 and 10, then 10 to 360 with one report. -30 and -60 are in
// range, so they are swapped without a report.
TEST_F(Joints, HingeLimitConversionTable)
{
    struct Case
    {
        float min, max;
        float low, high; // degrees after clamping and ordering
        int reports;
    };
    const Case cases[] = {
        {400, 10, 10, 360, 1},
        {-30, -60, -60, -30, 0},
        {-400, 500, -360, 360, 2},
    };
    Rigidbody& body = NewBody("arm", Vector3f());
    HingeJoint& hinge = AddJoint<HingeJoint>(body);
    for (const Case& c : cases)
    {
        JointLimits limits;
        limits.min = c.min;
        limits.max = c.max;
        // Only the minimum gets a bounce, so it is possible to tell which end it lands on when the
        // limits are swapped.
        limits.minBounce = 0.25f;
        hinge.SetLimits(limits);
        // A new capture for each row, made before WriteSettings, so the count holds this row's
        // reports alone.
        engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
        RevoluteJointDesc desc;
        hinge.WriteSettings(desc);
        EXPECT_FLOAT_EQ(desc.limitLow.value, JointRadians(c.low)) << c.min;
        EXPECT_FLOAT_EQ(desc.limitHigh.value, JointRadians(c.high)) << c.min;
        // The bounce travels with its value.
        EXPECT_FLOAT_EQ(c.min <= c.max ? desc.limitLow.restitution : desc.limitHigh.restitution, 0.25f);
        EXPECT_EQ(capture.EntriesContaining("Joint limits for hinge joint out of bounds."), std::size_t(c.reports));
    }
    EXPECT_FLOAT_EQ(JointRadians(180), 3.1415927f);
}

// The weight starts 4 away, beyond the maximum of 2, and the spring must pull it back to between 1
// and 2, give or take 0.05.
TEST_F(Joints, SpringJointPullsBackIntoItsRange)
{
    Rigidbody& anchor = NewBody("anchor", Vector3f(0, 0, 0), false);
    // A kinematic body isn't moved by the spring, so the anchor stays at the origin and the
    // weight's x is the distance.
    anchor.SetIsKinematic(true);
    Rigidbody& body = NewBody("weight", Vector3f(4, 0, 0), false);
    SpringJoint& spring = AddJoint<SpringJoint>(body, &anchor);
    // Must be off here. Auto configuration derives the connected anchor from the joint's own
    // anchor, which would replace the anchor body's origin as the point to measure from.
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor(Vector3f()); // the anchor body's origin
    spring.SetMinDistance(2);
    spring.SetMaxDistance(1); // given the wrong way round: built as 1 to 2
    spring.SetSpring(50);
    spring.SetDamper(10);
    spring.AwakeAfterLoad(kAwakeDefault);
    ASSERT_NE(spring.GetKitJoint(), nullptr);
    DistanceJointDesc desc;
    ASSERT_TRUE(spring.GetKitJoint()->SaveToDesc(desc));
    EXPECT_FLOAT_EQ(desc.minDistance, 1);
    EXPECT_FLOAT_EQ(desc.maxDistance, 2);
    Step(250);
    const float distance = body.GetPosition().x;
    EXPECT_LE(distance, 2.05f);
    EXPECT_GE(distance, 0.95f);
}

// Defaults of a newly added spring joint, read before any of these values is set.
TEST_F(Joints, SpringJointResetValues)
{
    Rigidbody& body = NewBody("weight", Vector3f());
    SpringJoint& spring = AddJoint<SpringJoint>(body);
    EXPECT_FLOAT_EQ(spring.GetSpring(), 2.0f);
    EXPECT_FLOAT_EQ(spring.GetDamper(), 0.2f);
    EXPECT_FLOAT_EQ(spring.GetMinDistance(), 0.0f);
    EXPECT_FLOAT_EQ(spring.GetMaxDistance(), 0.5f);
}

// The spin is given to the base alone, so the top keeps its offset of 1.5 in the base's space only
// if the joint carries it along.
TEST_F(Joints, FixedJointKeepsTheRelativePose)
{
    Rigidbody& base = NewBody("base", Vector3f(0, 0, 0));
    Rigidbody& top = NewBody("top", Vector3f(0, 1.5f, 0));
    FixedJoint& joint = AddJoint<FixedJoint>(top, &base);
    joint.AwakeAfterLoad(kAwakeDefault);
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    base.AddTorque(Vector3f(0, 0, 20), kImpulse);
    Step(30);
    const Vector3f offset = base.QueryTransform()->InverseTransformPoint(top.GetPosition());
    EXPECT_NEAR(offset.x, 0.0f, 0.05f);
    EXPECT_NEAR(offset.y, 1.5f, 0.05f);
    EXPECT_LT(base.GetPosition().y, -1.0f); // both fell together
}

// Holding the body against gravity needs more than the limit of 5, so the joint breaks within the
// first steps. The message must arrive once, with the force that broke it, and the joint must then
// be gone from both the object table and the scene.
TEST_F(Joints, BreakForceSendsOnJointBreakThenDestroysTheJoint)
{
    Rigidbody& body = NewBody("weight", Vector3f(0, 0, 0));
    AddNew<ContactRecorder>(body.GetGameObject());
    FixedJoint& joint = AddJoint<FixedJoint>(body);
    joint.SetBreakForce(5.0f); // gravity on 1 kg is about 9.8
    joint.AwakeAfterLoad(kAwakeDefault);
    // Taken before stepping, because the joint is destroyed during the steps and its reference
    // can't be used afterwards.
    const int jointID = joint.GetInstanceID();
    Step(3);
    EXPECT_EQ(LinesOf("weight OnJointBreak").size(), 1u);
    auto* recorder = body.GetGameObject().QueryComponent<ContactRecorder>();
    ASSERT_EQ(recorder->breakForces.size(), 1u);
    EXPECT_GT(recorder->breakForces[0], 5.0f);
    EXPECT_EQ(InstanceIDToObject(jointID), nullptr);
    EXPECT_EQ(GetMainScene()->GetJointCount(), 0);
    Step(10);
    EXPECT_LT(body.GetPosition().y, -0.1f); // falls once the joint is gone
}

// The break limits are left at their defaults. The kit must receive them as FLT_MAX, a finite
// number, and not as infinity.
TEST_F(Joints, InfiniteBreakLimitsReachTheKitAsLargestFloat)
{
    Rigidbody& body = NewBody("weight", Vector3f());
    FixedJoint& joint = AddJoint<FixedJoint>(body);
    joint.AwakeAfterLoad(kAwakeDefault);
    D6JointDesc desc;
    ASSERT_TRUE(joint.GetKitJoint()->SaveToDesc(desc));
    EXPECT_EQ(desc.maxForce, FLT_MAX);
    EXPECT_EQ(desc.maxTorque, FLT_MAX);
    EXPECT_EQ(desc.twistMotion, kMotionLocked);
    EXPECT_EQ(desc.actors[1], nullptr); // fixed to the world
}

// A break waits in the manager between FetchResults and ProcessMessages. If the joint is destroyed
// in that gap, no message may be sent and no event may stay queued.
TEST_F(Joints, AJointDestroyedBeforeItsBreakIsProcessedGetsNothing)
{
    Rigidbody& body = NewBody("weight", Vector3f(0, 0, 0));
    AddNew<ContactRecorder>(body.GetGameObject());
    FixedJoint& joint = AddJoint<FixedJoint>(body);
    joint.SetBreakForce(5.0f);
    joint.AwakeAfterLoad(kAwakeDefault);
    // The stages are run by hand in place of Step, so that the test can act before the messages
    // are processed.
    GetMainScene()->Simulate(0.02f);
    GetMainScene()->FlushStream();
    GetMainScene()->FetchResults(); // the break is recorded, not yet delivered
    ASSERT_EQ(m_Manager->GetJointBreakEvents().size(), 1u);
    DestroyObjectHighLevel(&joint);
    m_Manager->ProcessMessages();
    EXPECT_TRUE(LinesOf("weight OnJointBreak").empty());
    EXPECT_TRUE(m_Manager->GetJointBreakEvents().empty());
}

// The anchor is at world x = 1 and the base at x = 2 with a scale of 2, so the connected anchor is
// (1 - 2) / 2 = -0.5. Without the scale it would be -1.
TEST_F(Joints, AutoConfigurationPutsTheConnectedAnchorIntoTheConnectedBodysSpace)
{
    Rigidbody& base = NewBody("base", Vector3f(2, 0, 0));
    base.QueryTransform()->SetLocalScale(Vector3f(2, 2, 2));
    Rigidbody& body = NewBody("arm", Vector3f(0, 0, 0));
    HingeJoint& hinge = AddJoint<HingeJoint>(body, &base);
    hinge.SetAnchor(Vector3f(1, 0, 0));
    hinge.AwakeAfterLoad(kAwakeDefault);
    EXPECT_NEAR(hinge.GetConnectedAnchor().x, -0.5f, 1e-5f); // world (1,0,0) in the scaled base's space
}

// Both vectors are changed in place. The axis is normalized, and a normal parallel to it is
// replaced by a perpendicular one. A zero axis becomes X, which makes the given normal (1,0,0)
// parallel as well, so it turns into Y.
TEST_F(Joints, OrthoNormalizeFallsBackForParallelVectors)
{
    Vector3f axis(0, 0, 2), normal(0, 0, 1);
    OrthoNormalize(axis, normal);
    EXPECT_FLOAT_EQ(axis.z, 1.0f);
    EXPECT_FLOAT_EQ(normal.y, -1.0f);
    Vector3f zero, anything(1, 0, 0);
    OrthoNormalize(zero, anything);
    EXPECT_FLOAT_EQ(zero.x, 1.0f);
    EXPECT_FLOAT_EQ(anything.y, 1.0f);
}

} // namespace physics_test
} // namespace Orvex
