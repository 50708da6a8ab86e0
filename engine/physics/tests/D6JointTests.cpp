/*
 * Checks how character and configurable joints turn their settings into the kit's joint
 * description, and how bodies held by them move. A test makes bodies and a joint through the
 * fixture, calls the setters, and in the tests that need a live kit joint then calls
 * AwakeAfterLoad. After that it either reads the description back from the kit with Saved or steps
 * the world and measures the pose. The clamping, reset value and description table tests stay on
 * the component side, calling CheckConsistency, the getters or WriteSettings directly.
 */
#include "engine/core/scene/Transform.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;
using namespace platform::physics;

namespace
{
// Adds builders for bodies and joints to the shared physics fixture, plus two ways to measure the
// outcome: the description the kit holds, and the body's angle.
class D6Joints : public PhysicsWorld
{
protected:
    // The box collider goes on before the body. Gravity is on by default, so a body that its joint
    // doesn't hold falls.
    Rigidbody& NewBody(const char* name, const Vector3f& position, bool gravity = true)
    {
        GameObject& object = NewObject(name, position);
        AddNew<BoxCollider>(object);
        Rigidbody& body = AddNew<Rigidbody>(object);
        body.SetUseGravity(gravity);
        return body;
    }

    // The joint lives on the body's own object. With connected left null it ties the body to the
    // world, which shows up as a null actor in the saved description. Tests that inspect or
    // simulate the kit joint call AwakeAfterLoad after their setters.
    template <class T>
    T& AddJoint(Rigidbody& body, Rigidbody* connected = nullptr)
    {
        T& joint = AddNew<T>(body.GetGameObject());
        joint.SetConnectedBody(connected);
        return joint;
    }

    // Reads the description back from the live kit joint, so a test sees what the kit received and
    // not what the component stores. With no kit joint the test fails, and a default description
    // is returned.
    template <class T>
    static D6JointDesc Saved(const T& joint)
    {
        D6JointDesc desc;
        EXPECT_NE(joint.GetKitJoint(), nullptr);
        // EXPECT_NE records a failure but carries on, so the null case still has to be skipped
        // here. ASSERT_NE can't be used, because it returns without a value.
        if (joint.GetKitJoint() != nullptr)
        {
            EXPECT_TRUE(joint.GetKitJoint()->SaveToDesc(desc));
        }
        return desc;
    }

    // Signed turn about Z in degrees. For a turn by a about Z, q.z is sin(a/2) and q.w is
    // cos(a/2), so atan2 gives half the angle: z = -0.1736 and w = 0.9848 give -10, doubled to
    // -20. The result means this only while the body turns about Z alone.
    static float AngleAboutZ(const Rigidbody& body)
    {
        const Quaternionf q = body.GetRotation();
        return 2.0f * std::atan2(q.z, q.w) * 57.29578f;
    }
};

// Sets the limit value alone; the other fields keep their defaults.
SoftJointLimit Limit(float value)
{
    SoftJointLimit limit;
    limit.limit = value;
    return limit;
}

// Compares a kit vector with an engine vector, component by component, with room for rounding in
// the frame calculations.
void ExpectNear(const Vec3& actual, const Vector3f& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}
} // namespace

// A low limit of 50 and a high limit of -10 must reach the kit as -10 and 50, converted from
// degrees to radians.
TEST_F(D6Joints, CharacterJointOrdersAReversedTwistRange)
{
    Rigidbody& body = NewBody("arm", Vector3f());
    CharacterJoint& joint = AddJoint<CharacterJoint>(body);
    joint.SetLowTwistLimit(Limit(50));
    joint.SetHighTwistLimit(Limit(-10));
    joint.AwakeAfterLoad(kAwakeDefault);
    const D6JointDesc desc = Saved(joint);
    EXPECT_FLOAT_EQ(desc.twistLimitLow.value, JointRadians(-10));
    EXPECT_FLOAT_EQ(desc.twistLimitHigh.value, JointRadians(50));
    // The joint acts as a ball joint: translation is locked, while the twist and both swings are
    // limited.
    EXPECT_EQ(desc.xMotion, kMotionLocked);
    EXPECT_EQ(desc.zMotion, kMotionLocked);
    EXPECT_EQ(desc.twistMotion, kMotionLimited);
    EXPECT_EQ(desc.swing1Motion, kMotionLimited);
    EXPECT_EQ(desc.swing2Motion, kMotionLimited);
    EXPECT_EQ(desc.flags, std::uint32_t(kD6SlerpDrive));
    // The reset drive reaches the kit inactive (mode 0) with its values.
    EXPECT_EQ(desc.slerpDrive.driveType, 0);
    EXPECT_FLOAT_EQ(desc.slerpDrive.spring, 50.0f);
    EXPECT_FLOAT_EQ(desc.slerpDrive.forceLimit, 20.0f);
}

// Twist limits are clamped to -180..180 and swing limits to 0..180, each value by itself. The last
// row shows that clamping doesn't sort: 190 and -190 become 180 and -180, still reversed.
TEST_F(D6Joints, CharacterJointConsistencyClampsItsLimits)
{
    struct Case
    {
        float low, high, swing1, swing2;
        float lowAfter, highAfter, swing1After, swing2After;
    };
    const Case cases[] = {
        {-200, 200, -5, 200, -180, 180, 0, 180},
        {-20, 70, 40, 0, -20, 70, 40, 0},
        {190, -190, 181, -0.5f, 180, -180, 180, 0},
    };
    Rigidbody& body = NewBody("arm", Vector3f());
    CharacterJoint& joint = AddJoint<CharacterJoint>(body);
    for (const Case& c : cases)
    {
        // One joint serves all rows, so each row overwrites all four limits before the check.
        joint.SetLowTwistLimit(Limit(c.low));
        joint.SetHighTwistLimit(Limit(c.high));
        joint.SetSwing1Limit(Limit(c.swing1));
        joint.SetSwing2Limit(Limit(c.swing2));
        joint.CheckConsistency();
        EXPECT_FLOAT_EQ(joint.GetLowTwistLimit().limit, c.lowAfter) << c.low;
        EXPECT_FLOAT_EQ(joint.GetHighTwistLimit().limit, c.highAfter) << c.high;
        EXPECT_FLOAT_EQ(joint.GetSwing1Limit().limit, c.swing1After) << c.swing1;
        EXPECT_FLOAT_EQ(joint.GetSwing2Limit().limit, c.swing2After) << c.swing2;
    }
}

// Values of a newly added joint. The twist test below relies on the low limit of -20, which it
// never sets itself.
TEST_F(D6Joints, CharacterJointResetValues)
{
    Rigidbody& body = NewBody("arm", Vector3f());
    CharacterJoint& joint = AddJoint<CharacterJoint>(body);
    EXPECT_FLOAT_EQ(joint.GetLowTwistLimit().limit, -20.0f);
    EXPECT_FLOAT_EQ(joint.GetHighTwistLimit().limit, 70.0f);
    EXPECT_FLOAT_EQ(joint.GetSwing1Limit().limit, 40.0f);
    EXPECT_FLOAT_EQ(joint.GetSwing2Limit().limit, 0.0f);
    EXPECT_FLOAT_EQ(joint.GetSwingAxis().y, 1.0f);
}

// The swing axis (0,0,3) is parallel to the joint axis (0,0,1), so it gives no direction for a
// normal. The frame must then fall back to a perpendicular one, here (0,-1,0).
TEST_F(D6Joints, CharacterJointWithAParallelSwingAxisGetsAnOrthogonalNormal)
{
    Rigidbody& body = NewBody("arm", Vector3f());
    CharacterJoint& joint = AddJoint<CharacterJoint>(body);
    joint.SetAxis(Vector3f(0, 0, 1));
    joint.SetSwingAxis(Vector3f(0, 0, 3));
    joint.AwakeAfterLoad(kAwakeDefault);
    const D6JointDesc desc = Saved(joint);
    ExpectNear(desc.localAxis[0], Vector3f(0, 0, 1));
    ExpectNear(desc.localNormal[0], Vector3f(0, -1, 0));
    // The frame rotation takes the world X axis onto the joint axis.
    const Vector3f axis = joint.QueryTransform()->TransformDirection(Vector3f(0, 0, 1));
    const Quaternionf f = joint.GetFrameRotation();
    // Rotates the X axis by f as f * x * conjugate(f). X is written as a quaternion with w = 0,
    // and the conjugate serves as the inverse because a rotation quaternion has unit length. The
    // x, y and z of the result are the rotated axis.
    const Quaternionf x = f * Quaternionf(1, 0, 0, 0) * Quaternionf(-f.x, -f.y, -f.z, f.w);
    EXPECT_NEAR(x.x, axis.x, 1e-5f);
    EXPECT_NEAR(x.z, axis.z, 1e-5f);
}

// The body's centre is at x = 1 and its anchor at local -1, so it hangs from the world origin like
// a horizontal arm. Gravity turns it to negative angles about Z, the twist axis, until the default
// low limit of -20 stops it.
TEST_F(D6Joints, CharacterJointTwistStaysWithinItsLimits)
{
    Rigidbody& body = NewBody("arm", Vector3f(1, 0, 0));
    CharacterJoint& joint = AddJoint<CharacterJoint>(body);
    joint.SetAnchor(Vector3f(-1, 0, 0));
    joint.SetAxis(Vector3f(0, 0, 1));
    joint.SetSwingAxis(Vector3f(0, 1, 0));
    joint.AwakeAfterLoad(kAwakeDefault);
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    // Keeps the furthest angle of the whole run, so an overshoot past the limit is noticed even if
    // the body later settles back.
    float lowest = 0;
    for (int i = 0; i < 100; ++i)
    {
        Step();
        lowest = std::min(lowest, AngleAboutZ(body));
    }
    EXPECT_GT(lowest, -23.0f);
    EXPECT_NEAR(AngleAboutZ(body), -20.0f, 3.0f);
    // It never translates: the anchor stays at the world origin.
    const Vector3f anchor = body.QueryTransform()->TransformPoint(Vector3f(-1, 0, 0));
    EXPECT_NEAR(anchor.x, 0.0f, 0.02f);
    EXPECT_NEAR(anchor.y, 0.0f, 0.02f);
}

// With all six motions locked and a connected body, the joint must behave as a rigid link between
// the two.
TEST_F(D6Joints, ConfigurableJointWithEveryMotionLockedHoldsTheRelativePose)
{
    Rigidbody& base = NewBody("base", Vector3f(0, 0, 0));
    Rigidbody& top = NewBody("top", Vector3f(0, 1.5f, 0));
    ConfigurableJoint& joint = AddJoint<ConfigurableJoint>(top, &base);
    joint.SetXMotion(kMotionLocked);
    joint.SetYMotion(kMotionLocked);
    joint.SetZMotion(kMotionLocked);
    joint.SetAngularXMotion(kMotionLocked);
    joint.SetAngularYMotion(kMotionLocked);
    joint.SetAngularZMotion(kMotionLocked);
    joint.AwakeAfterLoad(kAwakeDefault);
    ASSERT_NE(joint.GetKitJoint(), nullptr);
    // Spins the base alone, so the top keeps its place relative to it only if the joint passes the
    // turn on.
    base.AddTorque(Vector3f(0, 0, 20), kImpulse);
    Step(30);
    // Measured in the base's own space, so that the fall and spin of the pair cancel out and any
    // change is slip in the joint.
    const Vector3f offset = base.QueryTransform()->InverseTransformPoint(top.GetPosition());
    EXPECT_NEAR(offset.x, 0.0f, 0.05f);
    EXPECT_NEAR(offset.y, 1.5f, 0.05f);
    // Nothing lies below the pair, so the base must have fallen; a joint that pinned it to the
    // world would fail here.
    EXPECT_LT(base.GetPosition().y, -1.0f);
}

// Only Y is left free, within 0.5 of the start. Gravity pulls the body down to the end of that
// range, so it rests at y = -0.5.
TEST_F(D6Joints, ConfigurableJointLinearLimitHoldsTheBody)
{
    Rigidbody& body = NewBody("slider", Vector3f(0, 0, 0));
    ConfigurableJoint& joint = AddJoint<ConfigurableJoint>(body);
    joint.SetXMotion(kMotionLocked);
    joint.SetYMotion(kMotionLimited);
    joint.SetZMotion(kMotionLocked);
    joint.SetAngularXMotion(kMotionLocked);
    joint.SetAngularYMotion(kMotionLocked);
    joint.SetAngularZMotion(kMotionLocked);
    joint.SetLinearLimit(Limit(0.5f));
    joint.AwakeAfterLoad(kAwakeDefault);
    Step(60);
    EXPECT_NEAR(body.GetPosition().y, -0.5f, 0.05f);
    EXPECT_NEAR(body.GetPosition().x, 0.0f, 0.01f);
}

// Of the drive modes tried, 0 sets no flag, while 1 and 3 both ask for the slerp drive. The other
// expectations are the same in every row, as the mode must not affect them.
TEST_F(D6Joints, ConfigurableJointDescriptionTable)
{
    struct Case
    {
        int rotationDriveMode;
        std::uint32_t flags;
    };
    const Case cases[] = {{0, 0u}, {1, kD6SlerpDrive}, {3, kD6SlerpDrive}};
    Rigidbody& body = NewBody("body", Vector3f());
    ConfigurableJoint& joint = AddJoint<ConfigurableJoint>(body);
    JointDrive slerp;
    slerp.mode = kDrivePosition;
    slerp.positionSpring = 10;
    joint.SetSlerpDrive(slerp);
    // Given the wrong way round: 30 and -40 are written as -40 and 30.
    joint.SetLowAngularXLimit(Limit(30));
    joint.SetHighAngularXLimit(Limit(-40));
    joint.SetLinearLimit(Limit(2));
    for (const Case& c : cases)
    {
        joint.SetRotationDriveMode(c.rotationDriveMode);
        D6JointDesc desc;
        // Fills a description owned by the test, so the conversion is checked without reading
        // anything back from the kit.
        joint.WriteSettings(desc);
        EXPECT_EQ(desc.flags, c.flags) << c.rotationDriveMode;
        // 0.0872665 radians is 5 degrees.
        EXPECT_NEAR(desc.projectionAngle, 0.0872665f, 1e-6f);
        EXPECT_FLOAT_EQ(desc.projectionDistance, 0.1f);
        EXPECT_FLOAT_EQ(desc.linearLimit.value, 2.0f); // lengths stay unconverted
        EXPECT_FLOAT_EQ(desc.twistLimitLow.value, JointRadians(-40));
        EXPECT_FLOAT_EQ(desc.twistLimitHigh.value, JointRadians(30));
        EXPECT_EQ(desc.slerpDrive.driveType, int(kDrivePosition));
        // The X drive isn't set in this test, so its force limit is the default: the largest
        // float.
        EXPECT_FLOAT_EQ(desc.xDrive.forceLimit, 3.4028235e38f);
    }
}

// The expected axes are X and Y. Read in the turned body's space, X is world (0,1,0) and Y is
// world (-1,0,0). Read as world axes they stay unchanged for the world, while the body sees world
// X as its local (0,-1,0), the turn undone.
TEST_F(D6Joints, ConfigurableJointInWorldSpaceKeepsItsWorldAxes)
{
    for (bool world : {false, true})
    {
        Rigidbody& body = NewBody("turned", Vector3f());
        // A quarter turn about Z: local X points along world Y.
        body.QueryTransform()->SetRotation(Quaternionf(0, 0, 0.70710677f, 0.70710677f));
        ConfigurableJoint& joint = AddJoint<ConfigurableJoint>(body);
        joint.SetConfiguredInWorldSpace(world);
        joint.AwakeAfterLoad(kAwakeDefault);
        joint.ApplyFrames(kJointFrameAll); // the frames of a live joint are kept by Create
        const D6JointDesc desc = Saved(joint);
        // Index 1 is the world's frame: world directions.
        ExpectNear(desc.localAxis[1], world ? Vector3f(1, 0, 0) : Vector3f(0, 1, 0));
        ExpectNear(desc.localNormal[1], world ? Vector3f(0, 1, 0) : Vector3f(-1, 0, 0));
        // The body's own frame follows its rotation.
        ExpectNear(desc.localAxis[0], world ? Vector3f(0, -1, 0) : Vector3f(1, 0, 0));
    }
}

// Swapping makes the world actor 0 and the body actor 1. The body stands at y = 2 and its anchor
// is 1 above that, so the world's side holds y = 3 and the body's side keeps its local y = 1.
TEST_F(D6Joints, ConfigurableJointWithSwappedBodiesPutsTheWorldFirst)
{
    Rigidbody& body = NewBody("body", Vector3f(0, 2, 0));
    ConfigurableJoint& joint = AddJoint<ConfigurableJoint>(body);
    joint.SetSwapBodies(true);
    joint.SetAnchor(Vector3f(0, 1, 0));
    joint.AwakeAfterLoad(kAwakeDefault);
    const D6JointDesc desc = Saved(joint);
    EXPECT_EQ(desc.actors[0], nullptr);
    EXPECT_EQ(desc.actors[1], body.GetActor());
    // Each frame travels with its actor: the world's anchor is a world point.
    ExpectNear(desc.localAnchor[0], Vector3f(0, 3, 0));
    ExpectNear(desc.localAnchor[1], Vector3f(0, 1, 0));
    // Frames reloaded later keep that order.
    joint.SetAnchor(Vector3f(0, 0.5f, 0));
    // The setter alone must update the live joint; AwakeAfterLoad isn't called again.
    const D6JointDesc after = Saved(joint);
    ExpectNear(after.localAnchor[1], Vector3f(0, 0.5f, 0));
    EXPECT_EQ(after.actors[1], body.GetActor());
}

} // namespace physics_test
} // namespace Orvex
