/*
 * Tests wheel colliders on a simple four-wheeled cart, and a thin probe collider attached to a
 * body. BuildCart creates the chassis, its wheels and the shared wheels list; the tests then step
 * the world until the cart settles, push it sideways or inspect the kit's wheel shapes. Further
 * tests cover a wheel without a body, scaled sizes and the mass floor. The ground from SetUp has
 * its top at y 0, so heights can be read directly as distances from it.
 */
#include "engine/core/scene/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/RaycastCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "platform/physics/Actor.h"
#include "platform/physics/Shape.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;

namespace
{
constexpr const char* kNoRigidbody = "WheelCollider requires an attached Rigidbody to function.";

class Vehicle : public PhysicsWorld
{
protected:
    static constexpr float kMass = 100.0f;
    static constexpr float kSpring = 10000.0f;
    static constexpr float kRadius = 0.3f;
    static constexpr float kTravel = 0.3f;

    // The box is 1 thick and centred at y -0.5, which puts its upper face at y 0.
    void SetUp() override
    {
        PhysicsWorld::SetUp();
        GameObject& ground = NewObject("ground", Vector3f(0, -0.5f, 0));
        AddNew<BoxCollider>(ground).SetSize(Vector3f(100, 1, 100));
    }

    // A 2 x 0.5 x 4 chassis on four wheels at its corners, dropped from a little above its rest height.
    Rigidbody& BuildCart(const WheelFrictionCurve& sideways)
    {
        // The rest height works out at about 0.576, so starting at 0.7 gives a drop of roughly
        // 0.12.
        GameObject& cart = NewObject("cart", Vector3f(0, 0.7f, 0));
        AddNew<BoxCollider>(cart).SetSize(Vector3f(2, 0.5f, 4));
        Rigidbody& body = AddNew<Rigidbody>(cart);
        body.SetMass(kMass);
        for (float x : {-0.8f, 0.8f})
            for (float z : {-1.5f, 1.5f})
            {
                // Hub positions are in world space, hence the same 0.7 as the cart. Being children
                // of the cart, the wheels find its Rigidbody.
                GameObject& hub = NewObject("wheel", Vector3f(x, 0.7f, z), cart.QueryTransform());
                WheelCollider& wheel = AddNew<WheelCollider>(hub);
                wheel.SetRadius(kRadius);
                wheel.SetSuspensionDistance(kTravel);
                wheel.SetSuspensionSpring({kSpring, 1000.0f, 0.0f});
                wheel.SetSidewaysFriction(sideways);
                // The list just grows, so a test that builds a second cart has to clear it first.
                wheels.push_back(&wheel);
            }
        return body;
    }

    std::vector<WheelCollider*> wheels;
};
} // namespace

TEST_F(Vehicle, SettlesAtTheSuspensionEquilibrium)
{
    Rigidbody& body = BuildCart(WheelFrictionCurve());
    // The springs need time to stop bouncing before heights can be compared within 5 mm.
    Step(300);
    // Each spring carries a quarter of the weight.
    const float compression = kMass * 9.81f / (4.0f * kSpring);
    // The compression is 100 * 9.81 / 40000 = 0.0245, so the body rests at 0.3 + 0.3 - 0.0245 =
    // 0.5755.
    EXPECT_NEAR(body.GetPosition().y, kRadius + kTravel - compression, 0.005f);
    for (WheelCollider* wheel : wheels)
    {
        EXPECT_TRUE(wheel->GetShape()->HasContact());
        EXPECT_NEAR(wheel->GetShape()->GetSuspensionCompression(), compression, 0.005f);
    }
    EXPECT_NEAR(body.GetMass(), kMass, 1e-3f);
}

TEST_F(Vehicle, SidewaysPushIsResistedByTheLateralCurve)
{
    struct Case
    {
        WheelFrictionCurve curve;
        bool resisted;
    };
    // The second curve has an extremum value of 0, so its tyres offer no sideways grip and the
    // cart keeps sliding.
    for (const Case& c : {Case{WheelFrictionCurve(), true}, Case{{1, 0, 2, 0, 1}, false}})
    {
        Rigidbody& body = BuildCart(c.curve);
        Step(150);
        // The cart may have fallen asleep while settling, so it is woken before the push.
        body.GetActor()->WakeUp(0.4f);
        body.SetVelocity(Vector3f(3, 0, 0));
        Step(25);
        if (c.resisted)
            EXPECT_LT(std::fabs(body.GetVelocity().x), 0.3f);
        else
            EXPECT_GT(body.GetVelocity().x, 2.5f);
        // The pointers are dropped before the world that holds the wheels goes away. The closing
        // SetUp matters too: the next case needs a fresh world, and the framework runs its own
        // TearDown after the last one.
        wheels.clear();
        TearDown();
        SetUp();
    }
}

TEST_F(Vehicle, WithoutARigidbodyEveryBuildAttemptLogsAndMakesNoShape)
{
    // The capture has to exist before the wheel is added, since adding it already makes the first
    // attempt.
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    GameObject& loose = NewObject("loose", Vector3f(0, 2, 0));
    WheelCollider& wheel = AddNew<WheelCollider>(loose);
    EXPECT_EQ(wheel.GetShape(), nullptr);
    EXPECT_EQ(log.EntriesContaining(kNoRigidbody), 1u);
    wheel.SetEnabled(false);
    // Enabling again is the second attempt; disabling adds no entry, so the count is exactly 2.
    wheel.SetEnabled(true);
    EXPECT_EQ(wheel.GetShape(), nullptr);
    EXPECT_EQ(log.EntriesContaining(kNoRigidbody), 2u);
}

TEST_F(Vehicle, SizesFollowTheYScaleAndMassIsNeverBelowItsFloor)
{
    GameObject& cart = NewObject("cart", Vector3f(0, 3, 0));
    AddNew<Rigidbody>(cart);
    GameObject& hub = NewObject("hub", Vector3f(0, 3, 0), cart.QueryTransform());
    hub.QueryTransform()->SetLocalScale(Vector3f(3, 2, 3));
    WheelCollider& wheel = AddNew<WheelCollider>(hub);
    wheel.SetRadius(0.5f);
    wheel.SetSuspensionDistance(0.2f);
    ASSERT_NE(wheel.GetShape(), nullptr);
    // The y scale of 2 applies, not the 3 of the other axes: 0.5 * 2 = 1.0 and 0.2 * 2 = 0.4.
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetRadius(), 1.0f);
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetSuspensionTravel(), 0.4f);

    wheel.SetMass(-1.0f);
    // A mass of -1 is raised to 1e-5, which keeps its inverse finite at 100000.
    EXPECT_FLOAT_EQ(wheel.GetMass(), 1e-5f);
    EXPECT_FLOAT_EQ(wheel.GetShape()->GetWheel().inverseWheelMass, 100000.0f);
}

TEST_F(Vehicle, SettingTheSameCurveKeepsItAndStillWakesTheVehicle)
{
    Rigidbody& body = BuildCart(WheelFrictionCurve());
    const WheelFrictionCurve curve{0.5f, 300, 1.5f, 200, 2};
    wheels[0]->SetForwardFriction(curve);
    body.GetActor()->PutToSleep();
    // The curve is equal to the one already stored, yet setting it must still wake the sleeping
    // body.
    wheels[0]->SetForwardFriction(curve);
    EXPECT_EQ(wheels[0]->GetForwardFriction(), curve);
    EXPECT_FLOAT_EQ(wheels[0]->GetShape()->GetWheel().longitudinal.extremumValue, 300.0f);
    EXPECT_FALSE(body.GetActor()->IsSleeping());
}

TEST_F(Vehicle, ProbeIsAThinCapsuleSizedByLengthThatLeavesTheMassAlone)
{
    GameObject& carrier = NewObject("carrier", Vector3f(0, 5, 0));
    AddNew<BoxCollider>(carrier);
    Rigidbody& body = AddNew<Rigidbody>(carrier);
    // Mass and centre are read before a probe exists, as the reference for the checks in the loop.
    const float mass = body.GetActor()->GetMass();
    const platform::physics::Vec3 centre = body.GetActor()->GetCMassLocalPosition();

    struct Case
    {
        bool trigger;
        float radius;
    };
    for (const Case& c : {Case{false, 1e-5f}, Case{true, 0.05f}})
    {
        // The first probe stays attached while the second is added, so the last mass check covers
        // both together.
        GameObject& holder = NewObject("probe", Vector3f(0, 5, 0), carrier.QueryTransform());
        holder.QueryTransform()->SetLocalScale(Vector3f(1, 3, 1));
        holder.QueryTransform()->SetLocalPosition(Vector3f(0.5f, 0, 0));
        RaycastCollider& probe = AddNew<RaycastCollider>(holder);
        // The probe is configured while disabled, so enabling it builds the shape with the final
        // trigger flag and length.
        probe.SetEnabled(false);
        probe.SetIsTrigger(c.trigger);
        probe.SetLength(2.0f);
        probe.SetEnabled(true);
        ASSERT_NE(probe.GetShape(), nullptr);
        // The length is scaled by y: 2 * 3 = 6. The radius ignores the scale and depends on the
        // trigger flag.
        EXPECT_FLOAT_EQ(probe.GetShape()->GetHeight(), 6.0f);
        EXPECT_FLOAT_EQ(probe.GetShape()->GetRadius(), c.radius);
        EXPECT_EQ(probe.GetShape()->GetCapsuleFlags(), platform::physics::kCapsuleSweptShape);
        // The probe's middle sits half its unscaled length below its centre, carried by the transform.
        const platform::physics::Pose pose = probe.GetShape()->GetGlobalPose();
        EXPECT_NEAR(pose.position.x, 0.5f, 1e-4f);
        // Half the length is 1, and the y scale turns it into 3, so the middle lies at 5 - 3 = 2.
        EXPECT_NEAR(pose.position.y, 5.0f - 3.0f, 1e-4f);
        EXPECT_FLOAT_EQ(body.GetActor()->GetMass(), mass);
        EXPECT_FLOAT_EQ(body.GetActor()->GetCMassLocalPosition().x, centre.x);
    }
}

} // namespace physics_test
} // namespace Orvex
