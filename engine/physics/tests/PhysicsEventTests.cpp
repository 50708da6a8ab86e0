/*
 * Steps a small physics world and compares the text that ContactRecorder components gather with
 * the collision and trigger messages expected. Several tests call Build for a body that drops onto
 * a static box, while others place their own triggers or kinematic bodies on the same fixture. The
 * recorders share one list, ContactRecorder::Lines(), which keeps growing until a test clears it,
 * so each phase that compares exact lines has to start from an empty list. Layer filtering, paused
 * steps, deactivation and trigger-only mass are checked on the same world.
 */
#include "engine/core/scene/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "platform/physics/Actor.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;

namespace
{
// The three pointers are null until Build runs, and another Build overwrites them, so a test that
// builds twice must dispose of the first pair beforehand.
class Drop : public PhysicsWorld
{
protected:
    // A static 1x1x1 box at the origin and a 1x1x1 body above it, each with a recorder.
    void Build(unsigned groundLayer = 0, unsigned boxLayer = 0)
    {
        ground = &NewObject("ground", Vector3f(0, 0, 0));
        ground->SetLayer(groundLayer);
        AddNew<BoxCollider>(*ground);
        AddNew<ContactRecorder>(*ground);
        // With half extents of 0.5 on both boxes, a centre at 1.5 leaves a gap of 1.5 - 0.5 - 0.5
        // = 0.5, so nothing touches at the start and the fall ends at y 1.0.
        box = &NewObject("box", Vector3f(0, 1.5f, 0));
        box->SetLayer(boxLayer);
        AddNew<BoxCollider>(*box);
        body = &AddNew<Rigidbody>(*box);
        AddNew<ContactRecorder>(*box);
    }

    // Steps until the first line appears; answers the steps taken.
    int StepUntilLines(int limit)
    {
        // Counting starts at 1 so that success is positive and -1 means the limit ran out. Lines
        // left over from earlier would end the loop after one step, so the list must be empty on
        // entry.
        for (int i = 1; i <= limit; ++i)
        {
            Step();
            if (!ContactRecorder::Lines().empty())
                return i;
        }
        return -1;
    }

    GameObject* ground = nullptr;
    GameObject* box = nullptr;
    Rigidbody* body = nullptr;
};
} // namespace

TEST_F(Drop, EnterOnceToSideZeroThenSideOneThenStayEveryStep)
{
    Build();
    // Stopping on the very step of first contact keeps Stay lines out of the Enter comparison
    // below.
    ASSERT_GT(StepUntilLines(100), 0);
    EXPECT_EQ(ContactRecorder::Lines(),
              (std::vector<std::string>{"ground OnCollisionEnter side 0", "box OnCollisionEnter side 1"}));
    ContactRecorder::Lines().clear();
    // Three steps give three pairs of Stay lines, with ground as side 0 ahead of box as side 1 in
    // each pair.
    Step(3);
    EXPECT_EQ(ContactRecorder::Lines(),
              (std::vector<std::string>{"ground OnCollisionStay side 0", "box OnCollisionStay side 1",
                                        "ground OnCollisionStay side 0", "box OnCollisionStay side 1",
                                        "ground OnCollisionStay side 0", "box OnCollisionStay side 1"}));
    EXPECT_NEAR(box->QueryTransform()->GetPosition().y, 1.0f, 0.05f);
}

TEST_F(Drop, WithoutStayHandlersOnlyEnterIsReported)
{
    Build();
    for (GameObject* object : {ground, box})
    {
        // The mask is a plain field, so UpdateWantedMessages has to follow the write for the
        // object to take account of it.
        object->QueryComponent<ContactRecorder>()->wanted = kWantsCollisionEnterExit;
        object->UpdateWantedMessages();
    }
    // The 100 steps cover the fall and a long rest on the ground, yet exactly one Enter per object
    // may appear.
    Step(100);
    EXPECT_EQ(ContactRecorder::Lines(),
              (std::vector<std::string>{"ground OnCollisionEnter side 0", "box OnCollisionEnter side 1"}));
}

// Pairs are followed only while someone wants their events: handlers that
// appear while the bodies already touch see the touch begin, never a stay alone.
TEST_F(Drop, HandlersAddedWhileTouchingGetEnterBeforeStay)
{
    Build();
    auto want = [this](int mask)
    {
        for (GameObject* object : {ground, box})
        {
            object->QueryComponent<ContactRecorder>()->wanted = mask;
            object->UpdateWantedMessages();
        }
    };
    want(0);
    Step(40);
    // An empty list together with a resting height near 1.0 proves that the boxes do touch and
    // that the silence comes from the zero mask.
    ASSERT_EQ(ContactRecorder::Lines(), std::vector<std::string>{});
    ASSERT_NEAR(box->QueryTransform()->GetPosition().y, 1.0f, 0.05f);

    want(kWantsCollisionStay | kWantsCollisionEnterExit);
    // The first step yields both Enter lines and the second both Stay lines, though the contact
    // itself is much older.
    Step(2);
    EXPECT_EQ(ContactRecorder::Lines(),
              (std::vector<std::string>{"ground OnCollisionEnter side 0", "box OnCollisionEnter side 1",
                                        "ground OnCollisionStay side 0", "box OnCollisionStay side 1"}));
}

TEST_F(Drop, LayerMatrixUpperTriangleDecides)
{
    struct Case
    {
        int word;
        int bit;
        bool fallsThrough;
    };
    // Layers: ground 1, box 5. Word 1 bit 5 is above the diagonal; word 5 bit 1 below it.
    for (const Case& c : {Case{1, 5, true}, Case{5, 1, false}})
    {
        SCOPED_TRACE(c.word);
        // Clears a single bit of one word. Word 1 without bit 5 lets the box fall through, since 1
        // < 5 lies in the upper triangle; word 5 without bit 1 changes nothing, and the box still
        // lands.
        m_Manager->SetLayerCollisionWord(c.word, ~(1u << c.bit));
        Build(1, 5);
        Step(60);
        // A box that landed rests near y 1.0, so a negative height can be reached just by passing
        // through the ground.
        EXPECT_EQ(box->QueryTransform()->GetPosition().y < 0.0f, c.fallsThrough);
        // Both objects go before the next Build, and m_Objects is emptied so that the fixture's
        // list no longer refers to them.
        engine_test::DestroyHierarchy(*box);
        engine_test::DestroyHierarchy(*ground);
        m_Objects.clear();
        // All bits are set again, otherwise the second case would still run with the first case's
        // cleared bit.
        m_Manager->SetLayerCollisionWord(c.word, 0xFFFFFFFFu);
    }
}

TEST_F(Drop, TriggerChildOfARigidbodyTellsTheTriggerAndTheBody)
{
    GameObject& wall = NewObject("wall", Vector3f(0, 0, 0));
    AddNew<BoxCollider>(wall);
    GameObject& carrier = NewObject("carrier", Vector3f(0, 3, 0));
    AddNew<Rigidbody>(carrier).SetUseGravity(false);
    AddNew<ContactRecorder>(carrier);
    // NewObject takes a world position even with a parent: at y 0.5 the sensor overlaps the wall,
    // whose top is at 0.5, while the carrier hangs clear at y 3.
    GameObject& sensor = NewObject("sensor", Vector3f(0, 0.5f, 0), carrier.QueryTransform());
    auto& sphere = AddNew<SphereCollider>(sensor);
    sphere.SetIsTrigger(true);
    AddNew<ContactRecorder>(sensor);
    ASSERT_EQ(sphere.GetRigidbody(), carrier.QueryComponent<Rigidbody>());

    Step();
    // The sensor's own object is told first, then the object holding its Rigidbody. The wall has
    // no recorder and so adds no line.
    EXPECT_EQ(ContactRecorder::Lines(),
              (std::vector<std::string>{"sensor OnTriggerEnter wall", "carrier OnTriggerEnter wall"}));
    ContactRecorder::Lines().clear();
    Step();
    EXPECT_EQ(ContactRecorder::Lines(),
              (std::vector<std::string>{"sensor OnTriggerStay wall", "carrier OnTriggerStay wall"}));
}

TEST_F(Drop, PausedStepsKeepReportingContactsAndTriggers)
{
    Build();
    // The trigger sits at y 1.0, exactly where the box comes to rest, so the box is inside it when
    // the pause begins.
    GameObject& sensor = NewObject("sensor", Vector3f(0, 1.0f, 0));
    AddNew<BoxCollider>(sensor).SetIsTrigger(true);
    AddNew<ContactRecorder>(sensor);
    Step(100);
    ContactRecorder::Lines().clear();
    const Vector3f before = box->QueryTransform()->GetPosition();
    // Each paused call must report one Stay per pair, hence the counts of 2, while the height has
    // to stay exactly equal and not just close.
    m_Manager->StepWhilePaused();
    m_Manager->StepWhilePaused();
    EXPECT_EQ(LinesOf("box OnCollisionStay").size(), 2u);
    EXPECT_EQ(LinesOf("sensor OnTriggerStay box").size(), 2u);
    EXPECT_EQ(box->QueryTransform()->GetPosition().y, before.y);
}

TEST_F(Drop, DeactivatingKeepsTheVelocity)
{
    Build();
    body->SetUseGravity(false);
    body->SetVelocity(Vector3f(3, 0, 0));
    // Deactivation takes the body out of the main scene, so the velocity of 3 has to survive the
    // trip out and back.
    box->SetActive(false);
    EXPECT_FALSE(body->IsInMainScene());
    box->SetActive(true);
    EXPECT_TRUE(body->IsInMainScene());
    EXPECT_NEAR(body->GetVelocity().x, 3.0f, 1e-4f);
}

TEST_F(Drop, TriggerOnlyBodyKeepsItsOwnMass)
{
    GameObject& object = NewObject("object", Vector3f(0, 5, 0));
    AddNew<BoxCollider>(object).SetIsTrigger(true);
    auto& rigidbody = AddNew<Rigidbody>(object);
    rigidbody.SetMass(3.0f);
    EXPECT_FLOAT_EQ(rigidbody.GetActor()->GetMass(), 3.0f);
    const auto inertia = rigidbody.GetActor()->GetMassSpaceInertia();
    // A trigger gives the actor no solid shape, so the inertia is expected to be 1 on each axis
    // and the mass the 3 set above.
    EXPECT_FLOAT_EQ(inertia.x, 1.0f);
    EXPECT_FLOAT_EQ(inertia.y, 1.0f);
    EXPECT_FLOAT_EQ(inertia.z, 1.0f);
}

} // namespace physics_test

} // namespace Orvex

namespace Orvex
{
namespace physics_test
{
TEST_F(Drop, OverlappingTriggersReportToBoth)
{
    GameObject& gate = NewObject("gate", Vector3f(0, 0, 0));
    AddNew<BoxCollider>(gate).SetIsTrigger(true);
    AddNew<ContactRecorder>(gate);
    GameObject& probe = NewObject("probe", Vector3f(0, 0.5f, 0));
    AddNew<SphereCollider>(probe).SetIsTrigger(true);
    AddNew<Rigidbody>(probe).SetUseGravity(false);
    AddNew<ContactRecorder>(probe);
    Step();
    std::vector<std::string> lines = ContactRecorder::Lines();
    // Sorting makes the comparison independent of which trigger is told first.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{"gate OnTriggerEnter probe", "probe OnTriggerEnter gate"}));
}

TEST_F(Drop, KinematicBodyOnAMovingChildTouchesWhatItMeets)
{
    Build();
    Step(100); // the box comes to rest on the ground and sleeps
    GameObject& arm = NewObject("arm", Vector3f(-3, 0, 0));
    GameObject& paddle = NewObject("paddle", Vector3f(-3, 1.5f, 0), arm.QueryTransform());
    AddNew<BoxCollider>(paddle);
    AddNew<Rigidbody>(paddle).SetIsKinematic(true);
    AddNew<ContactRecorder>(paddle);
    Step(50);
    ContactRecorder::Lines().clear();
    // The arm travels 60 * 0.05 = 3 units, taking the paddle from x -3 to 0. The faces meet when
    // the centres are 1 apart, at x -1, and the rest of the way pushes the box towards x 1, well
    // past the 0.5 checked below.
    for (int i = 0; i < 60; ++i)
    {
        arm.QueryTransform()->SetPosition(arm.QueryTransform()->GetPosition() + Vector3f(0.05f, 0, 0));
        Step();
    }
    EXPECT_FALSE(LinesOf("paddle OnCollisionEnter").empty());
    EXPECT_FALSE(LinesOf("box OnCollisionEnter").empty());
    EXPECT_GT(box->QueryTransform()->GetPosition().x, 0.5f);
}

TEST_F(Drop, KinematicTriggerOnAMovingChildSeesAStaticCollider)
{
    GameObject& wall = NewObject("wall", Vector3f(0, 0, 0));
    AddNew<BoxCollider>(wall);
    GameObject& arm = NewObject("arm", Vector3f(-3, 0, 0));
    GameObject& sensor = NewObject("sensor", Vector3f(-3, 0, 0), arm.QueryTransform());
    AddNew<SphereCollider>(sensor).SetIsTrigger(true);
    AddNew<Rigidbody>(sensor).SetIsKinematic(true);
    AddNew<ContactRecorder>(sensor);
    Step(50);
    // Sphere and wall meet at a centre distance of 1, after about 20 moves of 0.1 from x -3. The
    // loop ends at the first line, before a Stay could join the Enter.
    for (int i = 0; i < 60 && ContactRecorder::Lines().empty(); ++i)
    {
        arm.QueryTransform()->SetPosition(arm.QueryTransform()->GetPosition() + Vector3f(0.1f, 0, 0));
        Step();
    }
    EXPECT_EQ(ContactRecorder::Lines(), (std::vector<std::string>{"sensor OnTriggerEnter wall"}));
}

} // namespace physics_test
} // namespace Orvex
