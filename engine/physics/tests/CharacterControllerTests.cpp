/*
 * Drives a capsule character over boxes in a small physics world and checks where it ends up, what
 * it reports and what reaches the kit's controller. SetUp lays a ground whose top is at y = 0, and
 * NewController gives a capsule of known size, so expected heights can be worked out by hand.
 * Tests that try several cases rebuild the whole world between them. Motion comes from Move, from
 * OnRootMotion with gravity, or from writing the transform directly.
 */
#include "engine/core/scene/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "engine/player/TimeManager.h"
#include "platform/physics/Controller.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;

namespace
{
class CharacterControllerTest : public PhysicsWorld
{
protected:
    void SetUp() override
    {
        PhysicsWorld::SetUp();
        // A box one unit thick centred at y = -0.5 puts its top at exactly 0.
        GameObject& ground = NewObject("ground", Vector3f(0, -0.5f, 0));
        AddNew<BoxCollider>(ground).SetSize(Vector3f(60, 1, 60));
    }

    CharacterController& NewController(const Vector3f& position)
    {
        GameObject& object = NewObject("walker", position);
        auto& controller = AddNew<CharacterController>(object);
        // The tests depend on these sizes: with height 2 the feet are 1 below the centre.
        controller.SetRadius(0.3f);
        controller.SetHeight(2.0f);
        return controller;
    }

    // A thick slab rotated about Z whose top rises from the ground near x = 4 at the given angle.
    void AddRamp(float degrees)
    {
        const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
        GameObject& ramp = NewObject("ramp", Vector3f(5, 0, 0));
        // A quaternion about z holds the sine and cosine of half the angle. The slab's top crosses
        // y = 0 at x = 5 - 0.5 / sin(angle): 4.0 for 30 degrees and about 4.42 for 60.
        ramp.QueryTransform()->SetRotation(Quaternionf(0, 0, std::sin(radians / 2), std::cos(radians / 2)));
        AddNew<BoxCollider>(ramp).SetSize(Vector3f(10, 1, 4));
    }

    // Walks along +x with a downward push, as a character under gravity does.
    void Walk(CharacterController& controller, int moves)
    {
        // On open ground each move gains 0.05 in x, so 160 moves cover 8 units and 80 cover 4. The
        // downward part keeps the feet pressed to the surface.
        for (int i = 0; i < moves; ++i)
            controller.Move(Vector3f(0.05f, -0.2f, 0));
    }

    float Feet(const CharacterController& controller) const
    {
        return controller.QueryTransform()->GetPosition().y - 1.0f;
    }
};
} // namespace

TEST_F(CharacterControllerTest, WorldSizeAndSlopeLimitReachTheKit)
{
    CharacterController& controller = NewController(Vector3f(0, 3, 0));
    controller.QueryTransform()->SetLocalScale(Vector3f(1, 2, 1));
    controller.SetRadius(0.5f);
    controller.SetHeight(2.0f);
    ASSERT_NE(controller.GetController(), nullptr);
    // The kit's height leaves out the round caps: 2 scaled by 2 is 4, less two radii of 0.5, gives
    // 3. The y scale does not affect the radius.
    EXPECT_FLOAT_EQ(controller.GetController()->GetHeight(), 3.0f);
    EXPECT_FLOAT_EQ(controller.GetController()->GetRadius(), 0.5f);

    struct Case
    {
        float degrees;
        float kit;
    };
    // The kit takes the limit as a cosine, so 60 degrees becomes 0.5 and a steeper limit a smaller
    // number.
    for (const Case& c : {Case{90, 0}, Case{0, 1}, Case{60, 0.5f}})
    {
        controller.SetSlopeLimit(c.degrees);
        EXPECT_NEAR(controller.GetKitSlopeLimit(), c.kit, 1e-6f) << c.degrees;
    }
}

TEST_F(CharacterControllerTest, CannotBeATrigger)
{
    CharacterController& controller = NewController(Vector3f(0, 3, 0));
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    controller.SetIsTrigger(true);
    EXPECT_FALSE(controller.GetIsTrigger());
    // The refusal must be logged once, not just ignored.
    EXPECT_EQ(log.EntriesContaining("A Character Controller cannot be a trigger."), 1u);
}

TEST_F(CharacterControllerTest, WalksUpAGentleRampAndStopsAtASteepOne)
{
    struct Case
    {
        float degrees;
        bool climbs;
    };
    // The slope limit is left at its default, so the cases show that it lies between 30 and 60
    // degrees.
    for (const Case& c : {Case{60, false}, Case{30, true}})
    {
        AddRamp(c.degrees);
        CharacterController& controller = NewController(Vector3f(0, 1.1f, 0));
        Walk(controller, 160);
        if (c.climbs)
        {
            // At x = 7 the 30 degree ramp is 3 * 0.577 = 1.73 high, so both bounds together mean
            // the character really climbed.
            EXPECT_GT(controller.QueryTransform()->GetPosition().x, 7.0f) << c.degrees;
            EXPECT_GT(Feet(controller), 1.5f) << c.degrees;
            EXPECT_NE(controller.GetCollisionFlags() & CharacterController::kCollidedBelow, 0);
        }
        else
        {
            EXPECT_LT(controller.QueryTransform()->GetPosition().x, 4.6f) << c.degrees;
            EXPECT_LT(Feet(controller), 0.5f) << c.degrees;
        }
        // A fresh world removes the last ramp and walker. SetUp comes last because googletest
        // calls TearDown once more after the test body.
        TearDown();
        SetUp();
    }
}

TEST_F(CharacterControllerTest, ClimbsAStepBelowTheStepOffsetOnly)
{
    struct Case
    {
        float stepHeight;
        bool climbs;
    };
    for (const Case& c : {Case{0.5f, false}, Case{0.2f, true}})
    {
        // Centred at half its height, the step stands on the ground and spans x from 2 to 6. The
        // 80 moves would end near x = 4, well onto it, if nothing blocks.
        GameObject& step = NewObject("step", Vector3f(4, c.stepHeight / 2, 0));
        AddNew<BoxCollider>(step).SetSize(Vector3f(4, c.stepHeight, 4));
        CharacterController& controller = NewController(Vector3f(0, 1.1f, 0));
        Walk(controller, 80);
        const float x = controller.QueryTransform()->GetPosition().x;
        if (c.climbs)
        {
            EXPECT_GT(x, 3.0f);
            // The capsule comes to rest one skin width above the surface, on the step or on the
            // ground.
            EXPECT_NEAR(Feet(controller), c.stepHeight + controller.GetSkinWidth(), 0.05f);
        }
        else
        {
            EXPECT_LT(x, 2.0f);
            EXPECT_NEAR(Feet(controller), controller.GetSkinWidth(), 0.05f);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(CharacterControllerTest, LayerThatCollidesWithNothingWalksThroughEverything)
{
    CharacterController& controller = NewController(Vector3f(0, 1.1f, 0));
    controller.GetGameObject().SetLayer(9);
    // An empty collision word pairs layer 9 with no layer, the ground's included.
    m_Manager->SetLayerCollisionWord(9, 0);
    controller.Move(Vector3f(0, -3, 0));
    // The full move is applied, 1.1 - 3 = -1.9, straight through the ground.
    EXPECT_NEAR(controller.QueryTransform()->GetPosition().y, -1.9f, 1e-4f);
    EXPECT_EQ(controller.GetCollisionFlags(), 0);
}

TEST_F(CharacterControllerTest, HitsReachHandlersAndOnlyHandlers)
{
    CharacterController& controller = NewController(Vector3f(0, 1.5f, 0));
    // This move meets the ground before a handler exists and must not be counted later.
    controller.Move(Vector3f(0, -1, 0));
    auto& recorder = AddNew<ControllerHitRecorder>(controller.GetGameObject());
    // Refreshes the object's record of the messages its components handle, now that the recorder
    // has joined it.
    controller.GetGameObject().UpdateWantedMessages();
    controller.Move(Vector3f(0, -1, 0));
    EXPECT_EQ(recorder.hits, 1);
}

TEST_F(CharacterControllerTest, LosingTheControllerInsideItsHitHandlerSkipsTheTransformWrite)
{
    CharacterController& controller = NewController(Vector3f(0, 1.5f, 0));
    auto& recorder = AddNew<ControllerHitRecorder>(controller.GetGameObject());
    // The recorder disables the controller from inside Move, which destroys the kit controller
    // while the move is still under way.
    recorder.disableOnHit = &controller;
    Transform& transform = *controller.GetGameObject().QueryTransform();
    controller.Move(Vector3f(0, -1, 0));
    EXPECT_EQ(recorder.hits, 1);
    // The transform keeps its starting height, as Move must not write back once its controller is
    // gone.
    EXPECT_FLOAT_EQ(transform.GetPosition().y, 1.5f);
    EXPECT_EQ(controller.GetController(), nullptr);
    EXPECT_EQ(controller.GetCollisionFlags(), 0);
}

TEST_F(CharacterControllerTest, RootMotionBlendsGravityByWeight)
{
    auto* time = static_cast<TimeManager*>(GetTimeManager());
    // Steps the clock so the delta time is positive; gravity would add nothing with zero.
    time->StepFixedTime();
    const float dt = time->GetDeltaTime();
    ASSERT_GT(dt, 0.0f);
    CharacterController& controller = NewController(Vector3f(0, 10, 0));
    Transform& transform = *controller.QueryTransform();
    // A turn of 0.5 rad about y, stored as the sine and cosine of half of it.
    const Quaternionf turned(0, std::sin(0.25f), 0, std::cos(0.25f));

    // Weight 0: the animation's own vertical motion.
    EXPECT_TRUE(controller.OnRootMotion(Vector3f(0.1f, 0.2f, 0), turned, 0.0f));
    EXPECT_NEAR(transform.GetPosition().y, 10.2f, 1e-4f);
    EXPECT_NEAR(transform.GetPosition().x, 0.1f, 1e-4f);
    EXPECT_NEAR(transform.GetRotation().y, turned.y, 1e-6f);

    // Weight 1: a fall with the speed gathered so far (two moves of gravity).
    const float before = transform.GetPosition().y;
    controller.OnRootMotion(Vector3f(0, 0.2f, 0), turned, 1.0f);
    // The weight 0 call gathered gravity too, hence two steps of speed. With dt = 0.02 that is
    // -0.3924, a drop of about 0.0078, and the animation's 0.2 rise has no part in it.
    EXPECT_NEAR(controller.GetVerticalSpeed(), 2 * -9.81f * dt, 1e-4f);
    EXPECT_NEAR(transform.GetPosition().y, before + dt * 2 * -9.81f * dt, 1e-4f);

    // Landing clears the speed; a disabled controller takes no motion.
    for (int i = 0; i < 400 && controller.GetVerticalSpeed() != 0.0f; ++i)
        controller.OnRootMotion(Vector3f(), turned, 1.0f);
    // The loop is capped at 400 moves, so a controller that never lands fails here instead of
    // hanging.
    EXPECT_EQ(controller.GetVerticalSpeed(), 0.0f);
    // The centre rests half the height, 1, plus the skin width above the ground.
    EXPECT_NEAR(transform.GetPosition().y, 1.0f + controller.GetSkinWidth() + 0.3f - 0.3f, 0.05f);
    controller.SetEnabled(false);
    EXPECT_FALSE(controller.OnRootMotion(Vector3f(1, 0, 0), turned, 1.0f));
}

TEST_F(CharacterControllerTest, TeleportResetsVerticalSpeedAndMovesTheControllerRotationDoesNot)
{
    auto* time = static_cast<TimeManager*>(GetTimeManager());
    time->StepFixedTime();
    CharacterController& controller = NewController(Vector3f(0, 10, 0));
    // One fall step at full weight gives the teleport a speed to clear.
    controller.OnRootMotion(Vector3f(), Quaternionf(), 1.0f);
    ASSERT_LT(controller.GetVerticalSpeed(), 0.0f);
    controller.QueryTransform()->SetPosition(Vector3f(3, 5, 0));
    EXPECT_EQ(controller.GetVerticalSpeed(), 0.0f);
    EXPECT_NEAR(controller.GetController()->GetPosition().x, 3.0, 1e-5);
    EXPECT_NEAR(controller.GetController()->GetPosition().y, 5.0, 1e-5);
    controller.QueryTransform()->SetRotation(Quaternionf(0, 0, std::sin(0.5f), std::cos(0.5f)));
    // The controller stays where it was, because turning the transform does not change its
    // position.
    EXPECT_NEAR(controller.GetController()->GetPosition().y, 5.0, 1e-5);
}

TEST_F(CharacterControllerTest, FittingToBoundsSizesTheCapsule)
{
    CharacterController& controller = NewController(Vector3f(0, 3, 0));
    const Vector3f center(0, 1, 0);
    const Vector3f extents(0.5f, 1, 0.5f);
    controller.FitToBounds(&center, &extents);
    EXPECT_FLOAT_EQ(controller.GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(controller.GetHeight(), 4.0f);
    controller.ResetFromOwner();
    EXPECT_FLOAT_EQ(controller.GetRadius(), 0.5f);
    // The radius is 0.5 before and after, so the height going from 4 to 2 is what shows the reset.
    EXPECT_FLOAT_EQ(controller.GetHeight(), 2.0f);
}

} // namespace physics_test
} // namespace Orvex
