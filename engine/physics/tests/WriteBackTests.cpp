#include "engine/core/scene/Transform.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "platform/physics/Actor.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;

namespace
{
class WriteBack : public PhysicsWorld
{
protected:
    // A wide static floor at y = 0 (its top face).
    void Floor()
    {
        GameObject& floor = NewObject("floor", Vector3f(0, -0.5f, 0));
        AddNew<BoxCollider>(floor).SetSize(Vector3f(200, 1, 200));
    }

    // A falling box with a rigidbody, tilted so that it tumbles when it lands.
    Rigidbody& Box(const std::string& name, const Vector3f& position, Transform* parent = nullptr)
    {
        GameObject& box = NewObject(name.c_str(), position, parent);
        const float half = 0.2f + 0.01f * position.x;
        box.QueryTransform()->SetRotation(
            Quaternionf(0.6f * std::sin(half), 0.0f, 0.8f * std::sin(half), std::cos(half)));
        AddNew<BoxCollider>(box);
        return AddNew<Rigidbody>(box);
    }

    // The transform of each body shows the kit's pose of it.
    static void ExpectAtKitPoses(const std::vector<Rigidbody*>& bodies, const char* when)
    {
        for (Rigidbody* body : bodies)
        {
            const Transform& transform = *body->QueryTransform();
            const Vector3f moved = transform.GetPosition() - body->GetPosition();
            EXPECT_LT(Magnitude(moved), 1e-4f) << body->GetGameObject().GetName() << " " << when;
            EXPECT_GT(std::fabs(Dot(transform.GetRotation(), body->GetRotation())), 0.99999f)
                << body->GetGameObject().GetName() << " " << when;
        }
    }
};
} // namespace

// More bodies than are asked for ahead, with a kinematic one that follows its transform and a sleeping one
// among them: each awake body's transform gets its own pose, the others keep theirs.
TEST_F(WriteBack, EachAwakeBodyLandsOnItsOwnTransform)
{
    Floor();
    std::vector<Rigidbody*> falling;
    Rigidbody* pinned = nullptr;
    Rigidbody* sleeper = nullptr;
    for (int i = 0; i < 40; ++i)
    {
        Rigidbody& body = Box("box" + std::to_string(i), Vector3f(i * 3.0f - 60.0f, 2.0f + 0.25f * i, 0));
        if (i == 17)
            (pinned = &body)->SetIsKinematic(true);
        else if (i == 23)
            sleeper = &body;
        else
            falling.push_back(&body);
    }
    std::vector<float> startHeights;
    for (Rigidbody* body : falling)
        startHeights.push_back(body->QueryTransform()->GetPosition().y);
    Step();
    sleeper->GetActor()->PutToSleep();
    const Vector3f sleeperAt = sleeper->QueryTransform()->GetPosition();
    for (int step = 0; step < 60; ++step)
    {
        const Vector3f pinnedAt(-9.0f, 4.0f + 0.01f * step, 2.0f);
        pinned->QueryTransform()->SetPosition(pinnedAt);
        Step();
        ExpectAtKitPoses(falling, ("after step " + std::to_string(step)).c_str());
        EXPECT_EQ(pinned->QueryTransform()->GetPosition(), pinnedAt);
        EXPECT_EQ(sleeper->QueryTransform()->GetPosition(), sleeperAt);
    }
    for (std::size_t i = 0; i < falling.size(); ++i)
        EXPECT_LT(falling[i]->QueryTransform()->GetPosition().y, startHeights[i] - 1.0f)
            << falling[i]->GetGameObject().GetName();
}

// A child's rigidbody made before its parent's comes earlier in the kit's order: the parent is still written
// first, so moving it does not carry the child away from where the kit put it.
TEST_F(WriteBack, AChildBodyLandsWhereTheKitPutItAfterItsParentMoves)
{
    Floor();
    GameObject& parent = NewObject("parent", Vector3f(0, 6, 0));
    Box("child", Vector3f(3, 8, 0), parent.QueryTransform());
    Rigidbody* child = parent.QueryTransform()->GetChild(0)->GetGameObject().QueryComponent<Rigidbody>();
    AddNew<BoxCollider>(parent);
    Rigidbody& parentBody = AddNew<Rigidbody>(parent);
    for (int step = 0; step < 40; ++step)
    {
        Step();
        ExpectAtKitPoses({&parentBody, child}, ("after step " + std::to_string(step)).c_str());
    }
    EXPECT_LT(parent.QueryTransform()->GetPosition().y, 5.0f);
}

// A velocity handler hears its own body's velocity once a step. Handler code may move other bodies: a
// sleeping body it moves takes the new place in the kit, and the bodies after it are still written.
TEST_F(WriteBack, AVelocityHandlerHearsItsBodyAndMayMoveOthers)
{
    Floor();
    GameObject& sleeperObject = NewObject("sleeper", Vector3f(50, 0.5f, 50));
    AddNew<BoxCollider>(sleeperObject);
    Rigidbody& sleeper = AddNew<Rigidbody>(sleeperObject);
    Rigidbody& heard = Box("heard", Vector3f(0, 10, 0));
    auto& recorder = AddNew<VelocityRecorder>(heard.GetGameObject());
    std::vector<Rigidbody*> after;
    for (int i = 0; i < 30; ++i)
        after.push_back(&Box("after" + std::to_string(i), Vector3f(i * 3.0f - 45.0f, 5.0f, 10.0f)));
    Step();
    sleeper.GetActor()->PutToSleep();
    recorder.messages = 0;
    recorder.moveOnFirst = sleeperObject.QueryTransform();
    recorder.moveTo = Vector3f(-50, 0.5f, -50);
    for (int step = 0; step < 10; ++step)
    {
        Step();
        EXPECT_EQ(recorder.messages, step + 1);
        EXPECT_LT(Magnitude(recorder.velocity - heard.GetVelocity()), 1e-5f);
        ExpectAtKitPoses(after, ("after step " + std::to_string(step)).c_str());
        ExpectAtKitPoses({&heard}, "heard");
    }
    EXPECT_LT(recorder.velocity.y, -1.0f);
    EXPECT_LT(Magnitude(sleeper.GetPosition() - recorder.moveTo), 1e-4f);
    EXPECT_EQ(sleeperObject.QueryTransform()->GetPosition(), recorder.moveTo);
}

// A transform handler of a written body takes a later body's rigidbody away during the write-back: that
// body is passed over, every other one still lands on its kit pose, then and in the steps after.
TEST_F(WriteBack, ABodyTakenAwayByAHandlerDuringTheWriteBackIsPassedOver)
{
    Floor();
    Rigidbody& first = Box("first", Vector3f(-40, 6, 0));
    auto& destroyer = AddNew<DestroyerOnMove>(first.GetGameObject());
    std::vector<Rigidbody*> others{&first};
    Rigidbody* gone = nullptr;
    for (int i = 0; i < 30; ++i)
    {
        Rigidbody& body = Box("box" + std::to_string(i), Vector3f(i * 3.0f - 36.0f, 6.0f, 0));
        if (i == 12)
            gone = &body;
        else
            others.push_back(&body);
    }
    GameObject& goneObject = gone->GetGameObject();
    Step();
    destroyer.target = gone;
    for (int step = 0; step < 5; ++step)
    {
        Step();
        ExpectAtKitPoses(others, ("after step " + std::to_string(step)).c_str());
    }
    EXPECT_EQ(destroyer.target, nullptr);
    EXPECT_EQ(goneObject.QueryComponent<Rigidbody>(), nullptr);
}

} // namespace physics_test
} // namespace Orvex
