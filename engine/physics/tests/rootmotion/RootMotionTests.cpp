// An animator playing a running humanoid clip on the same object as a
// character controller or a rigidbody: the physics component takes the root
// motion and the animator leaves the transform to it.

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/scene/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/messages/AnimatorMoveInfo.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "engine/physics/tests/rootmotion/RunningRider.h"
#include "engine/player/TimeManager.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace Orvex::physics_test
{
using engine_test::AddNew;

namespace
{
// The pointer is kept only so that the call runs as a namespace-scope initialiser, before any test
// starts. googletest owns the environment and deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(
    new engine_test::EngineClassesEnvironment({&RegisterRiderClasses, &RegisterTestClasses}));

// Serves both as the animator's delta and as the fixed step, so a root motion step divided by it
// is the velocity the body should show.
constexpr float kFrame = 0.02f;

// A running rider standing on a wide floor.
class RootMotionTest : public PhysicsWorld
{
protected:
    // The base comes first because it creates the time manager fetched here. The ground box is 1
    // high and centred at -0.5, so its top face is at y = 0; the rider starts at 1.1, which leaves
    // a capsule of height 2 a gap of 0.1.
    void SetUp() override
    {
        PhysicsWorld::SetUp();
        auto* time = static_cast<TimeManager*>(GetTimeManager());
        time->SetFixedDeltaTime(kFrame);
        time->StepFixedTime();
        GameObject& ground = NewObject("ground", Vector3f(0, -0.5f, 0));
        AddNew<BoxCollider>(ground).SetSize(Vector3f(60, 1, 60));
        m_Object = &NewObject("Rider", Vector3f(0, 1.1f, 0));
    }
    void TearDown() override
    {
        // The base destroys the rider's hierarchy, animator included, and only then may the
        // controller and avatar it used be freed. A test that never called StartRunning resets a
        // null pointer, which does nothing.
        PhysicsWorld::TearDown();
        m_Rider.reset();
    }

    void StartRunning() { m_Rider = std::make_unique<RunningRider>(*m_Object); }
    // One frame: the animator, then the physics step.
    void Frame()
    {
        // The animator has to run before the step, so that the step uses this frame's root motion.
        // After a Frame, DeltaX and the moved transform therefore belong to the same frame.
        m_Rider->Animate(kFrame);
        Step();
    }
    Transform& Rider() const { return *m_Object->QueryTransform(); }

    GameObject* m_Object = nullptr;
    std::unique_ptr<RunningRider> m_Rider;
};
} // namespace

TEST_F(RootMotionTest, TheControllerWalksTheRiderByRootMotionAndStopsAtAWall)
{
    // The wall is 1 wide and centred at x = 1.5, so its near face is at x = 1.0 and a capsule of
    // radius 0.3 can bring its centre to 0.7 at most.
    GameObject& wall = NewObject("wall", Vector3f(1.5f, 1, 0));
    AddNew<BoxCollider>(wall).SetSize(Vector3f(1, 4, 8));
    CharacterController& controller = AddNew<CharacterController>(*m_Object);
    controller.SetRadius(0.3f);
    controller.SetHeight(2.0f);
    StartRunning();

    float walked = 0.0f;
    for (int f = 0; f < 30; ++f)
    {
        const float before = Rider().GetPosition().x;
        Frame();
        // Sums what the animation asked for, not what the controller achieved. Passing 0.8 shows
        // that the wall held the rider at 0.7, not a clip that ran too short.
        walked += m_Rider->DeltaX();
        if (f == 10)
        {
            EXPECT_NEAR(Rider().GetPosition().x - before, m_Rider->DeltaX(), 1e-3f)
                << "in the open the controller moves by the animation's step";
        }
    }
    ASSERT_GT(walked, 0.8f) << "the clip runs";
    EXPECT_LT(Rider().GetPosition().x, 1.0f - 0.3f + 1e-3f) << "the capsule stops at the wall's face";
    EXPECT_GT(Rider().GetPosition().x, 0.5f);
    EXPECT_NEAR(Rider().GetPosition().y, 1.0f + controller.GetSkinWidth(), 0.05f) << "it stands on the floor";
    // The absolute value is needed because q and -q are the same rotation, with dots of 1 and -1.
    EXPECT_NEAR(std::fabs(Dot(Rider().GetRotation(), m_Rider->RootRotation())), 1.0f, 1e-5f)
        << "the avatar root's rotation";
}

TEST_F(RootMotionTest, ARigidbodyTakesTheRootMotionAsVelocityOrKinematicallyAsAStep)
{
    Rigidbody& body = AddNew<Rigidbody>(*m_Object);
    AddNew<SphereCollider>(*m_Object).SetRadius(0.5f);
    StartRunning();
    for (int f = 0; f < 25; ++f)
        Frame();
    // A step of 0.04 in a frame of 0.02 s, for instance, has to show as a speed of 2.
    EXPECT_NEAR(body.GetVelocity().x, m_Rider->DeltaX() / kFrame, 0.1f);
    const float ran = Rider().GetPosition().x;
    EXPECT_GT(ran, 0.5f) << "the body carries the rider";

    // Kinematic: the record's step is added to the body's position directly.
    body.SetIsKinematic(true);
    Frame();
    // Guards the next check, which a body that stands still would pass if the animation's step
    // were zero.
    EXPECT_GT(m_Rider->DeltaX(), 0.01f);
    EXPECT_NEAR(body.GetPosition().x - ran, m_Rider->DeltaX(), 1e-3f);
}

TEST_F(RootMotionTest, TheGravityWeightDecidesWhoseVerticalSpeedADynamicBodyKeeps)
{
    // Weight 0 follows the animation's rise whatever the mass; weight 1 keeps falling.
    struct Case
    {
        float mass;
        float weight;
        float expectedVerticalSpeed;
    };
    // With weight 0 the rise of 1.0 * kFrame per frame gives a speed of 1 for both masses. With
    // weight 1 three steps of gravity add up to -9.81 * 3 * 0.02, about -0.59.
    const Case cases[] = {{1.0f, 0.0f, 1.0f}, {4.0f, 0.0f, 1.0f}, {4.0f, 1.0f, -9.81f * 3 * kFrame}};
    for (const Case& c : cases)
    {
        GameObject& object = NewObject("box", Vector3f(0, 20, 0));
        AddNew<BoxCollider>(object);
        Rigidbody& body = AddNew<Rigidbody>(object);
        body.SetMass(c.mass);
        for (int f = 0; f < 3; ++f)
        {
            // No animator takes part here: the test sends the record itself. It is built anew each
            // frame, so handled speaks for this send alone.
            AnimatorMoveInfo record{Vector3f(0, 1.0f * kFrame, 0), Quaternionf(), c.weight, false};
            MessageData data = MessageData::ObjectOf(&record, kMessageAnimatorMove);
            object.SendMessageAny(kAnimatorMoveBuiltin, data);
            EXPECT_TRUE(record.handled);
            Step();
        }
        EXPECT_NEAR(body.GetVelocity().y, c.expectedVerticalSpeed, 0.02f) << c.mass << " " << c.weight;
        object.QueryTransform()->SetPosition(Vector3f(50, 50, 0)); // out of the next case's way
        body.SetIsKinematic(true);
    }
}

} // namespace Orvex::physics_test
