#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/CollisionListener2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Physics2DManager.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/tests/Physics2DTestSupport.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>

namespace Orvex
{
using physics2d_test::ContactRecorder2D;
using physics2d_test::Physics2DTest;

namespace
{
using Lines = std::vector<std::string>;

// The messages one receiver got, with consecutive repeats folded into one line.
Lines Folded(const std::string& receiver)
{
    Lines out;
    for (const std::string& line : ContactRecorder2D::Received())
    {
        if (line.rfind(receiver + " ", 0) == 0 && (out.empty() || out.back() != line))
            out.push_back(line);
    }
    return out;
}

} // namespace

class Simulation2D : public Physics2DTest
{
};

TEST_F(Simulation2D, CircleFallsOntoAnEdgeAndRests)
{
    GameObject& ground = Make("ground");
    Add<EdgeCollider2D>(ground);
    Add<ContactRecorder2D>(ground);
    GameObject& ball = Make("ball", Vector3f(0.0f, 2.0f, 0.0f));
    Add<CircleCollider2D>(ball);
    Rigidbody2D& body = Add<Rigidbody2D>(ball);
    Add<ContactRecorder2D>(ball);

    Step(200);
    const Vector3f position = ball.QueryTransform()->GetPosition();
    EXPECT_NEAR(position.x, 0.0f, 1e-3f);
    // Radius 0.5 on a two-sided edge, within the skin.
    EXPECT_NEAR(position.y, 0.5f, 0.02f);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_EQ(Folded("ball"), (Lines{"ball OnCollisionEnter2D ground", "ball OnCollisionStay2D ground"}));
    EXPECT_EQ(Folded("ground"), (Lines{"ground OnCollisionEnter2D ball", "ground OnCollisionStay2D ball"}));
}

TEST_F(Simulation2D, TriggerSendsEnterStayExitInOrder)
{
    GameObject& zone = Make("zone");
    Add<BoxCollider2D>(zone, [](BoxCollider2D& box) { box.SetIsTrigger(true); });
    GameObject& ball = Make("ball", Vector3f(0.0f, 2.0f, 0.0f));
    Add<CircleCollider2D>(ball, [](CircleCollider2D& circle) { circle.SetRadius(0.1f); });
    Add<Rigidbody2D>(ball);
    Add<ContactRecorder2D>(ball);

    Step(150); // falls through the trigger and beyond
    EXPECT_EQ(Folded("ball"),
              (Lines{"ball OnTriggerEnter2D zone", "ball OnTriggerStay2D zone", "ball OnTriggerExit2D zone"}));
    EXPECT_LT(ball.QueryTransform()->GetPosition().y, -1.0f);
}

TEST_F(Simulation2D, CollisionExitFollowsWhenTheBodiesPart)
{
    GameObject& ground = Make("ground");
    Add<BoxCollider2D>(ground, [](BoxCollider2D& box) { box.SetSize(Vector2f(10.0f, 1.0f)); });
    GameObject& box = Make("box", Vector3f(0.0f, 1.5f, 0.0f));
    Add<BoxCollider2D>(box);
    Rigidbody2D& body = Add<Rigidbody2D>(box);
    Add<ContactRecorder2D>(box);
    Step(30);
    body.AddForce(Vector2f(0.0f, 20.0f), 1); // an impulse up
    Step(10);
    EXPECT_EQ(Folded("box"),
              (Lines{"box OnCollisionEnter2D ground", "box OnCollisionStay2D ground", "box OnCollisionExit2D ground"}));
}

TEST_F(Simulation2D, LayerMatrixFiltersContacts)
{
    GameObject& ground = Make("ground");
    ground.SetLayer(3);
    Add<EdgeCollider2D>(ground);
    GameObject& ball = Make("ball", Vector3f(0.0f, 1.0f, 0.0f));
    ball.SetLayer(7);
    Add<CircleCollider2D>(ball);
    Add<Rigidbody2D>(ball);
    Add<ContactRecorder2D>(ball);
    // The matrix as the project keeps it, symmetric.
    Settings().SetLayerCollisionMask(3, 0xFFFFFFFFu & ~(1u << 7));
    Settings().SetLayerCollisionMask(7, 0xFFFFFFFFu & ~(1u << 3));
    Step(60);
    EXPECT_TRUE(ContactRecorder2D::Received().empty());
    EXPECT_LT(ball.QueryTransform()->GetPosition().y, -1.0f);
}

TEST_F(Simulation2D, IgnoredPairNeverTouches)
{
    GameObject& ground = Make("ground");
    EdgeCollider2D& edge = Add<EdgeCollider2D>(ground);
    GameObject& ball = Make("ball", Vector3f(0.0f, 1.0f, 0.0f));
    CircleCollider2D& circle = Add<CircleCollider2D>(ball);
    Add<Rigidbody2D>(ball);
    Manager().SetIgnoreCollision(circle, edge, true);
    Step(60);
    EXPECT_LT(ball.QueryTransform()->GetPosition().y, -1.0f);
}

// Ignoring, un-ignoring and removing colliders in a long mixed sequence: after
// every step the manager answers exactly as a plain set of pairs would, so a
// collider that goes takes its own pairs and no one else's.
TEST_F(Simulation2D, IgnoredPairsFollowEveryChangeAndAColliderTakesOnlyItsOwn)
{
    constexpr int kCount = 5;
    CircleCollider2D* colliders[kCount] = {};
    GameObject* objects[kCount] = {};
    for (int i = 0; i < kCount; ++i)
    {
        objects[i] = &Make("c", Vector3f(3.0f * i, 0.0f, 0.0f));
        colliders[i] = &Add<CircleCollider2D>(*objects[i]);
    }
    std::set<std::pair<int, int>> expected;
    auto check = [&](int step)
    {
        for (int a = 0; a < kCount; ++a)
            for (int b = 0; b < kCount; ++b)
            {
                const bool ignored = a != b && expected.count({std::min(a, b), std::max(a, b)}) != 0;
                ASSERT_EQ(Manager().GetIgnoreCollision(colliders[a], colliders[b]), ignored)
                    << "step " << step << ", pair " << a << "-" << b;
            }
    };
    std::mt19937 random(49);
    for (int step = 0; step < 400; ++step)
    {
        const int a = static_cast<int>(random() % kCount), b = static_cast<int>(random() % kCount);
        const unsigned what = random() % 5;
        if (what == 4)
        {
            Manager().RemoveIgnoredCollisions(*colliders[a]);
            std::erase_if(expected, [a](const std::pair<int, int>& p) { return p.first == a || p.second == a; });
        }
        else
        {
            const bool ignore = what != 3;
            Manager().SetIgnoreCollision(*colliders[a], *colliders[b], ignore);
            if (a != b && ignore)
                expected.insert({std::min(a, b), std::max(a, b)});
            else
                expected.erase({std::min(a, b), std::max(a, b)});
        }
        check(step);
        if (HasFatalFailure())
            return;
    }

    // A collider whose object goes inactive leaves the others' pairs alone.
    for (int a = 0; a < kCount; ++a)
        for (int b = a + 1; b < kCount; ++b)
            Manager().SetIgnoreCollision(*colliders[a], *colliders[b], true);
    objects[2]->SetActive(false);
    for (int a = 0; a < kCount; ++a)
        for (int b = a + 1; b < kCount; ++b)
            EXPECT_EQ(Manager().GetIgnoreCollision(colliders[a], colliders[b]), a != 2 && b != 2) << a << "-" << b;
}

TEST_F(Simulation2D, BodyMassIsTheRigidbodyMassWhateverTheColliders)
{
    GameObject& small = Make("small");
    Add<BoxCollider2D>(small, [](BoxCollider2D& box) { box.SetSize(Vector2f(1.0f, 1.0f)); });
    Rigidbody2D& smallBody = Add<Rigidbody2D>(small, [](Rigidbody2D& r) { r.SetMass(3.0f); });
    GameObject& big = Make("big", Vector3f(10.0f, 0.0f, 0.0f));
    Add<BoxCollider2D>(big, [](BoxCollider2D& box) { box.SetSize(Vector2f(4.0f, 4.0f)); });
    Rigidbody2D& bigBody = Add<Rigidbody2D>(big, [](Rigidbody2D& r) { r.SetMass(3.0f); });

    EXPECT_FLOAT_EQ(smallBody.GetBody()->GetMass(), 3.0f);
    EXPECT_FLOAT_EQ(bigBody.GetBody()->GetMass(), 3.0f);
    // Inertia of a square: m (w^2 + h^2) / 12 (plus the skin's share).
    EXPECT_NEAR(smallBody.GetBody()->GetInertia(), 3.0f * 2.0f / 12.0f, 0.02f);
    EXPECT_GT(bigBody.GetBody()->GetInertia(), smallBody.GetBody()->GetInertia());

    // The rule holds after the library's own recomputation on a fixture change.
    Add<CircleCollider2D>(small, [](CircleCollider2D& c) { c.SetCenter(Vector2f(3.0f, 0.0f)); });
    EXPECT_FLOAT_EQ(smallBody.GetBody()->GetMass(), 3.0f);
    smallBody.SetIsKinematic(true);
    smallBody.SetIsKinematic(false);
    EXPECT_FLOAT_EQ(smallBody.GetBody()->GetMass(), 3.0f);
}

TEST_F(Simulation2D, TriggerFixturesAddNoMassAndInertiaIsOneWithoutAny)
{
    GameObject& object = Make("object", Vector3f(5.0f, 5.0f, 0.0f));
    Add<BoxCollider2D>(object,
                       [](BoxCollider2D& box)
                       {
                           box.SetIsTrigger(true);
                           box.SetCenter(Vector2f(2.0f, 0.0f));
                       });
    Rigidbody2D& body = Add<Rigidbody2D>(object, [](Rigidbody2D& r) { r.SetMass(2.0f); });
    ASSERT_EQ(body.GetBody()->GetFixtureList()->IsSensor(), true);
    EXPECT_FLOAT_EQ(body.GetBody()->GetMass(), 2.0f);
    EXPECT_FLOAT_EQ(body.GetBody()->GetInertia(), 1.0f);
    EXPECT_FLOAT_EQ(body.GetBody()->GetLocalCenter().x, 0.0f);
    EXPECT_FLOAT_EQ(body.GetBody()->GetLocalCenter().y, 0.0f);
}

TEST_F(Simulation2D, ColliderOnAChildHangsOnTheParentBodyAndMovesOffWhenItGoes)
{
    GameObject& parent = Make("parent", Vector3f(1.0f, 0.0f, 0.0f));
    Add<Rigidbody2D>(parent);
    GameObject& child = Make("child", Vector3f(3.0f, 0.0f, 0.0f), parent.QueryTransform());
    child.QueryTransform()->SetLocalScale(Vector3f(2.0f, 1.0f, 1.0f));
    BoxCollider2D& box = Add<BoxCollider2D>(child);
    ASSERT_EQ(box.GetFixtures().size(), 1u);
    EXPECT_EQ(box.GetFixtures()[0]->GetBody(), parent.QueryComponent<Rigidbody2D>()->GetBody());
    const auto* shape = static_cast<const b2PolygonShape*>(box.GetFixtures()[0]->GetShape());
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < shape->m_count; ++i)
    {
        minX = std::min(minX, shape->m_vertices[i].x);
        maxX = std::max(maxX, shape->m_vertices[i].x);
    }
    // Offset 2 from the body, stretched to width 2.
    EXPECT_NEAR(minX, 1.0f, 1e-5f);
    EXPECT_NEAR(maxX, 3.0f, 1e-5f);

    parent.QueryComponent<Rigidbody2D>()->Deactivate(kDeactivateNormal);
    ASSERT_EQ(box.GetFixtures().size(), 1u);
    EXPECT_EQ(box.GetFixtures()[0]->GetBody(), GetPhysics2DGroundBody());
}

// A level built from code: each collider is added before its rigidbody. The
// collider's shape must go straight onto the new body, never through the
// ground, while a collider that stays on the ground is there for the next
// query or step.
TEST_F(Simulation2D, ShapesAddedFromCodeReachTheirBodyWithoutTheGround)
{
    b2Body* ground = GetPhysics2DGroundBody();
    GameObject& box = Make("box", Vector3f(0.0f, 3.0f, 0.0f));
    BoxCollider2D& boxCollider = Add<BoxCollider2D>(box);
    EXPECT_EQ(ground->GetFixtureList(), nullptr); // not yet asked for
    Rigidbody2D& body = Add<Rigidbody2D>(box);
    EXPECT_EQ(ground->GetFixtureList(), nullptr);
    ASSERT_EQ(boxCollider.GetFixtures().size(), 1u);
    EXPECT_EQ(boxCollider.GetFixtures()[0]->GetBody(), body.GetBody());

    // A floor, and a collider that goes before any step.
    GameObject& floor = Make("floor");
    BoxCollider2D& floorCollider =
        Add<BoxCollider2D>(floor, [](BoxCollider2D& c) { c.SetSize(Vector2f(10.0f, 1.0f)); });
    GameObject& gone = Make("gone", Vector3f(5.0f, 0.0f, 0.0f));
    Add<CircleCollider2D>(gone);
    Destroy(gone);

    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(GetPhysics2DManager()->RaycastAll(Vector2f(0, -5), Vector2f(0, 5), -1, -INFINITY, INFINITY, hits), 2);
    EXPECT_TRUE(floorCollider.OverlapPoint(Vector2f(4.0f, 0.0f)));
    ASSERT_EQ(floorCollider.GetFixtures().size(), 1u);
    EXPECT_EQ(floorCollider.GetFixtures()[0]->GetBody(), ground);
    EXPECT_EQ(floorCollider.GetFixtures()[0]->GetNext(), nullptr); // nothing of the destroyed circle

    // The box lands on the floor made in the same frame.
    Step(150);
    EXPECT_NEAR(box.QueryTransform()->GetPosition().y, 1.0f, 0.02f);
}

// A floor waiting for its shape when the first step comes still holds what falls on it.
TEST_F(Simulation2D, AFloorAddedFromCodeHoldsWhatFallsInTheFirstStep)
{
    GameObject& ball = Make("ball", Vector3f(0.0f, 0.75f, 0.0f));
    Add<CircleCollider2D>(ball);
    Add<Rigidbody2D>(ball);
    GameObject& floor = Make("floor");
    Add<BoxCollider2D>(floor, [](BoxCollider2D& c) { c.SetSize(Vector2f(10.0f, 1.0f)); });
    Step(100);
    EXPECT_NEAR(ball.QueryTransform()->GetPosition().y, 1.0f, 0.02f);
}

TEST_F(Simulation2D, WriteBackKeepsTiltAndDepth)
{
    GameObject& object = Make("object", Vector3f(0.0f, 0.0f, 4.0f));
    // 30 degrees about x, then free fall and a spin.
    object.QueryTransform()->SetRotation(Quaternionf(0.25881905f, 0.0f, 0.0f, 0.9659258f));
    Add<BoxCollider2D>(object);
    Rigidbody2D& body = Add<Rigidbody2D>(object);
    body.GetBody()->SetAngularVelocity(1.0f);
    Step(5);
    Vector3f position;
    Quaternionf rotation;
    object.QueryTransform()->GetPositionAndRotation(position, rotation);
    EXPECT_FLOAT_EQ(position.z, 4.0f);
    EXPECT_LT(position.y, 0.0f);
    EXPECT_NEAR(AngleAboutZ(rotation), body.GetBody()->GetAngle(), 1e-4f);
    // The tilt about x stays: the rotated local y still leans out of the XY plane.
    Vector3f up = object.QueryTransform()->TransformDirection(Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_NEAR(up.z, 0.5f, 1e-4f);
}

// A body turned about z alone, spinning for many steps, on its own or under a
// parent turned about z: its world pose is the body's, and its rotation stays
// of unit length however long it spins.
TEST_F(Simulation2D, ASpinningBodysRotationFollowsItsAngleAndKeepsItsLength)
{
    struct Case
    {
        const char* name;
        bool underParent;
    };
    for (const Case& c : {Case{"root", false}, Case{"child", true}})
    {
        SCOPED_TRACE(c.name);
        Transform* parent = nullptr;
        if (c.underParent)
        {
            parent = Make("parent", Vector3f(2.0f, 1.0f, 0.0f)).QueryTransform();
            parent->SetRotation(Quaternionf(0.0f, 0.0f, 0.38268343f, 0.9238795f)); // 45 degrees
        }
        GameObject& object = Make(c.name, Vector3f(0.0f, 3.0f, 1.0f), parent);
        Add<BoxCollider2D>(object);
        Rigidbody2D& body = Add<Rigidbody2D>(object);
        body.SetGravityScale(0.0f);
        body.GetBody()->SetAngularDamping(0.0f);
        body.GetBody()->SetAngularVelocity(7.0f);
        body.GetBody()->SetLinearVelocity(b2Vec2(0.5f, -0.25f));
        for (int step = 0; step < 400; ++step)
        {
            Step();
            Vector3f position;
            Quaternionf rotation;
            object.QueryTransform()->GetPositionAndRotation(position, rotation);
            ASSERT_NEAR(position.x, body.GetBody()->GetPosition().x, 1e-4f) << "step " << step;
            ASSERT_NEAR(position.y, body.GetBody()->GetPosition().y, 1e-4f) << "step " << step;
            ASSERT_NEAR(position.z, 1.0f, 1e-4f) << "step " << step;
            ASSERT_NEAR(std::remainder(AngleAboutZ(rotation) - body.GetBody()->GetAngle(), 2.0f * 3.14159265f), 0.0f,
                        1e-3f)
                << "step " << step;
            ASSERT_NEAR(Dot(rotation, rotation), 1.0f, 1e-5f) << "step " << step;
            ASSERT_EQ(rotation.x, 0.0f) << "step " << step;
            ASSERT_EQ(rotation.y, 0.0f) << "step " << step;
        }
    }
}

// The write-back keeps its list of bodies between steps: a body that joins, leaves or goes under
// another rigidbody is written from the next step on, a parent before its child.
TEST_F(Simulation2D, BodiesThatJoinLeaveOrGoUnderAnotherAreWrittenBackFromTheNextStep)
{
    const auto followsItsBody = [](GameObject& object)
    {
        const b2Vec2 body = object.QueryComponent<Rigidbody2D>()->GetBody()->GetPosition();
        const Vector3f position = object.QueryTransform()->GetPosition();
        return std::fabs(position.x - body.x) < 1e-4f && std::fabs(position.y - body.y) < 1e-4f;
    };
    const auto body = [&](const char* name, float x) -> GameObject&
    {
        GameObject& object = Make(name, Vector3f(x, 0.0f, 0.0f));
        Add<BoxCollider2D>(object);
        Add<Rigidbody2D>(object);
        return object;
    };
    GameObject& child = body("child", 5.0f);
    GameObject& parent = body("parent", 0.0f);
    Step(3);
    EXPECT_TRUE(followsItsBody(child));
    EXPECT_TRUE(followsItsBody(parent));

    // Made first, the child was written first; under the falling parent it must come after it.
    ASSERT_TRUE(child.QueryTransform()->SetParent(parent.QueryTransform()));
    for (int i = 0; i < 3; ++i)
    {
        Step();
        EXPECT_TRUE(followsItsBody(parent)) << i;
        EXPECT_TRUE(followsItsBody(child)) << i;
    }

    GameObject& late = body("late", -5.0f);
    Step(3);
    EXPECT_LT(late.QueryTransform()->GetPosition().y, 0.0f);
    EXPECT_TRUE(followsItsBody(late));

    Destroy(late);
    Step(3);
    EXPECT_TRUE(followsItsBody(parent));
    EXPECT_TRUE(followsItsBody(child));
    // A root again, as made, for the fixture to destroy on its own.
    child.QueryTransform()->SetParent(nullptr);
}

// Pairs nobody listens to skip their per-step contact work; a receiver added
// while the bodies touch must still get stay messages with this step's contact.
TEST_F(Simulation2D, AReceiverAddedDuringAContactGetsStayWithFreshPoints)
{
    struct Case
    {
        const char* box; // the name of the rigidbody's object, which gets the receiver
        bool colliderOnChild;
        float x; // apart, as the objects of both cases stay until the end
    };
    for (const Case& test : {Case{"box", false, 0.0f}, Case{"parent", true, 20.0f}})
    {
        SCOPED_TRACE(test.box);
        ContactRecorder2D::Received().clear();
        GameObject& ground = Make("ground", Vector3f(test.x, 0.0f, 0.0f));
        BoxCollider2D& floor =
            Add<BoxCollider2D>(ground, [](BoxCollider2D& box) { box.SetSize(Vector2f(10.0f, 1.0f)); });
        GameObject& box = Make(test.box, Vector3f(test.x, 1.0f, 0.0f));
        Add<Rigidbody2D>(box);
        GameObject& shape =
            test.colliderOnChild ? Make("shape", Vector3f(test.x, 1.0f, 0.0f), box.QueryTransform()) : box;
        BoxCollider2D& collider = Add<BoxCollider2D>(shape);
        Step(3);
        ASSERT_EQ(Folded(test.box), Lines{});

        Add<ContactRecorder2D>(box);
        Step(1);
        EXPECT_EQ(Folded(test.box), (Lines{std::string(test.box) + " OnCollisionStay2D ground"}));
        const ContactRecord2D* record = GetCollisionListener2D().FindRecord(collider, floor);
        ASSERT_NE(record, nullptr);
        EXPECT_GT(record->pointCount, 0);
        EXPECT_NEAR(std::abs(record->normal.y), 1.0f, 1e-3f);
        EXPECT_NEAR(record->points[0].y, 0.5f, 0.05f);
    }
}

// While nobody takes contact messages, records still follow every touch and
// parting; a receiver added later hears its pair stay and then exit, and the
// silent pairs beside it go on as before.
TEST_F(Simulation2D, SilentRecordsFollowTouchesUntilSomeoneListens)
{
    const CollisionListener2D& listener = GetCollisionListener2D();
    GameObject& ground = Make("ground");
    BoxCollider2D& floor = Add<BoxCollider2D>(ground, [](BoxCollider2D& box) { box.SetSize(Vector2f(20.0f, 1.0f)); });
    GameObject* objects[3] = {};
    BoxCollider2D* boxes[3] = {};
    Rigidbody2D* bodies[3] = {};
    const char* names[3] = {"left", "middle", "right"};
    for (int i = 0; i < 3; ++i)
    {
        objects[i] = &Make(names[i], Vector3f(-4.0f + 4.0f * i, 1.0f, 0.0f));
        boxes[i] = &Add<BoxCollider2D>(*objects[i]);
        bodies[i] = &Add<Rigidbody2D>(*objects[i]);
    }
    Step(30);
    ASSERT_EQ(listener.GetRecordCount(), 3u);

    bodies[0]->AddForce(Vector2f(0.0f, 5.0f), 1); // the left box jumps off and lands again
    Step(5);
    EXPECT_EQ(listener.GetRecordCount(), 2u);
    EXPECT_EQ(listener.FindRecord(*boxes[0], floor), nullptr);

    Add<ContactRecorder2D>(*objects[1]);
    Step(80);
    EXPECT_EQ(listener.GetRecordCount(), 3u);
    const ContactRecord2D* landed = listener.FindRecord(*boxes[0], floor);
    ASSERT_NE(landed, nullptr);
    EXPECT_EQ(landed->state, kContactStay);

    bodies[1]->AddForce(Vector2f(0.0f, 20.0f), 1);
    Step(5);
    EXPECT_EQ(Folded("middle"), (Lines{"middle OnCollisionStay2D ground", "middle OnCollisionExit2D ground"}));
    EXPECT_EQ(listener.GetRecordCount(), 2u);
    EXPECT_NE(listener.FindRecord(*boxes[2], floor), nullptr);
}

// A body taken away drops exactly the records it is part of; the others stay,
// and records made later (with other rigidbodies) go with their bodies too.
TEST_F(Simulation2D, RemovingABodyDropsOnlyItsOwnContactRecords)
{
    const CollisionListener2D& listener = GetCollisionListener2D();
    GameObject& ground = Make("ground");
    BoxCollider2D& floor = Add<BoxCollider2D>(ground, [](BoxCollider2D& box) { box.SetSize(Vector2f(10.0f, 1.0f)); });
    BoxCollider2D* boxes[3] = {};
    GameObject* objects[3] = {};
    const char* names[3] = {"bottom", "middle", "top"};
    for (int i = 0; i < 3; ++i)
    {
        objects[i] = &Make(names[i], Vector3f(0.0f, 1.0f + i, 0.0f));
        boxes[i] = &Add<BoxCollider2D>(*objects[i]);
        Add<Rigidbody2D>(*objects[i]);
    }
    Step(40);
    ASSERT_EQ(listener.GetRecordCount(), 3u);

    // The middle box goes: the top one falls onto the bottom one.
    objects[1]->SetActive(false);
    EXPECT_EQ(listener.GetRecordCount(), 1u);
    EXPECT_NE(listener.FindRecord(floor, *boxes[0]), nullptr);
    Step(60);
    EXPECT_EQ(listener.GetRecordCount(), 2u);
    ASSERT_NE(listener.FindRecord(*boxes[0], *boxes[2]), nullptr);

    // The top box loses its rigidbody: its collider stays, fixed, and touches again.
    objects[2]->QueryComponent<Rigidbody2D>()->Deactivate(kDeactivateNormal);
    EXPECT_EQ(listener.GetRecordCount(), 1u);
    Step(5);
    const ContactRecord2D* record = listener.FindRecord(*boxes[0], *boxes[2]);
    ASSERT_NE(record, nullptr);
    // The record's sides follow the library's fixture order: the top box's is fixed, the bottom box's moves.
    const bool topIsA = record->colliderA == boxes[2];
    ASSERT_EQ(topIsA ? record->colliderB : record->colliderA, boxes[0]);
    EXPECT_EQ(topIsA ? record->rigidbodyA : record->rigidbodyB, nullptr);
    EXPECT_EQ(topIsA ? record->rigidbodyB : record->rigidbodyA, objects[0]->QueryComponent<Rigidbody2D>());

    // The bottom box's rigidbody goes with both records that now name it.
    objects[0]->QueryComponent<Rigidbody2D>()->Deactivate(kDeactivateNormal);
    EXPECT_EQ(listener.GetRecordCount(), 0u);
    objects[0]->SetActive(false);
    objects[2]->SetActive(false);
    Step(2);
    EXPECT_EQ(listener.GetRecordCount(), 0u);
}

// A collider rebuilt over and over between steps (a script resizing it each
// frame while the world is paused) stays one entry of the due list, and the
// next step still ends its contact once.
TEST_F(Simulation2D, AColliderRebuiltManyTimesBetweenStepsIsDueOnce)
{
    const CollisionListener2D& listener = GetCollisionListener2D();
    GameObject& ground = Make("ground");
    Add<BoxCollider2D>(ground, [](BoxCollider2D& box) { box.SetSize(Vector2f(10.0f, 1.0f)); });
    GameObject& box = Make("box", Vector3f(0.0f, 1.0f, 0.0f));
    BoxCollider2D& collider = Add<BoxCollider2D>(box);
    Add<Rigidbody2D>(box);
    Add<ContactRecorder2D>(box);
    Step(20);
    ASSERT_EQ(listener.GetRecordCount(), 1u);
    ASSERT_EQ(listener.GetDueCount(), 0u);

    for (int i = 0; i < 1000; ++i)
        collider.SetSize(Vector2f(i % 2 == 0 ? 0.5f : 1.0f, 1.0f));
    EXPECT_EQ(listener.GetDueCount(), 1u);

    ContactRecorder2D::Received().clear();
    Step(1);
    EXPECT_EQ(listener.GetDueCount(), 0u);
    EXPECT_EQ(Folded("box"), (Lines{"box OnCollisionStay2D ground"}));
}

// Records pending delivery whose collider or rigidbody a callback takes away
// are delivered as stay (all their deliveries, or only the first when a change
// stops callbacks), whichever way the callback takes it away.
TEST_F(Simulation2D, ACallbackTakingAwayOtherCollidersClearsTheirPendingRecords)
{
    enum class Away
    {
        DisableCollider,
        DeactivateObject,
        RemoveRigidbody
    };
    struct Case
    {
        const char* name;
        Away away;
        bool changeStops;
    };
    const Case cases[] = {{"disable", Away::DisableCollider, false},
                          {"deactivate", Away::DeactivateObject, false},
                          {"rigidbody", Away::RemoveRigidbody, false},
                          {"disable, change stops", Away::DisableCollider, true},
                          {"deactivate, change stops", Away::DeactivateObject, true},
                          {"rigidbody, change stops", Away::RemoveRigidbody, true}};
    constexpr int kBoxes = 6;
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Settings().SetChangeStopsCallbacks(test.changeStops);
        ContactRecorder2D::Received().clear();
        GameObject& ground = Make("ground", Vector3f(0.0f, -0.5f, 0.0f));
        Add<BoxCollider2D>(ground, [](BoxCollider2D& box) { box.SetSize(Vector2f(40.0f, 1.0f)); });
        Add<ContactRecorder2D>(ground);
        GameObject* boxes[kBoxes] = {};
        for (int i = 0; i < kBoxes; ++i)
        {
            const std::string name = "box" + std::to_string(i);
            boxes[i] = &Make(name.c_str(), Vector3f(-15.0f + 6.0f * i, 0.5f, 0.0f));
            Add<BoxCollider2D>(*boxes[i]);
            Add<Rigidbody2D>(*boxes[i]);
            Add<ContactRecorder2D>(*boxes[i]);
        }
        // At the first message every other box loses its collider or rigidbody.
        std::string first;
        ContactRecorder2D::Reaction() = [&](const std::string& line)
        {
            if (!first.empty())
                return;
            first = line.substr(0, line.find(' ')) == "ground" ? line.substr(line.rfind(' ') + 1)
                                                               : line.substr(0, line.find(' '));
            for (GameObject* box : boxes)
            {
                if (box->GetName() == first)
                    continue;
                if (test.away == Away::DisableCollider)
                    box->QueryComponent<BoxCollider2D>()->SetEnabled(false);
                else if (test.away == Away::DeactivateObject)
                    box->SetActive(false);
                else
                    box->QueryComponent<Rigidbody2D>()->Deactivate(kDeactivateNormal);
            }
        };
        Step(1);
        ASSERT_FALSE(first.empty());
        const Lines& received = ContactRecorder2D::Received();
        for (GameObject* box : boxes)
        {
            const std::string name = box->GetName();
            const auto lines = [&](const char* message)
            {
                return std::count(received.begin(), received.end(), name + " " + message + " ground") +
                       std::count(received.begin(), received.end(), "ground " + std::string(message) + " " + name);
            };
            if (name == first)
            {
                EXPECT_EQ(lines("OnCollisionEnter2D"), 2) << name;
                continue;
            }
            EXPECT_EQ(lines("OnCollisionEnter2D"), 0) << name;
            EXPECT_EQ(lines("OnCollisionStay2D"), test.changeStops ? 1 : 2) << name;
        }
        ContactRecorder2D::Reaction() = nullptr;
        for (GameObject* box : boxes)
            Destroy(*box);
        Destroy(ground);
        Step(1);
        EXPECT_EQ(GetCollisionListener2D().GetRecordCount(), 0u);
    }
}

TEST_F(Simulation2D, MovingATransformFromOutsideMovesTheBody)
{
    GameObject& object = Make("object");
    Add<BoxCollider2D>(object);
    Rigidbody2D& body = Add<Rigidbody2D>(object);
    object.QueryTransform()->SetPosition(Vector3f(5.0f, 6.0f, 0.0f));
    EXPECT_FLOAT_EQ(body.GetBody()->GetPosition().x, 5.0f);
    EXPECT_FLOAT_EQ(body.GetBody()->GetPosition().y, 6.0f);
}

// Once its last body and ground collider go (a level unloading), the world is
// replaced by a new one with the same settings; while a ground collider stays,
// it is kept. The next level simulates and reports exactly as in a new world.
TEST_F(Simulation2D, AWorldEmptiedOfEverythingStartsAfreshWithItsSettings)
{
    Settings().SetGravity(Vector2f(0.0f, -5.0f));
    Settings().ApplyToWorld();
    struct Level
    {
        GameObject* ground;
        std::vector<GameObject*> boxes;
    };
    auto build = [&]
    {
        Level level;
        level.ground = &Make("ground", Vector3f(0.0f, -0.5f, 0.0f));
        Add<BoxCollider2D>(*level.ground, [](BoxCollider2D& box) { box.SetSize(Vector2f(20.0f, 1.0f)); });
        for (int i = 0; i < 3; ++i)
        {
            GameObject& box = Make("box", Vector3f(0.3f * i, 0.5f + 1.1f * i, 0.0f));
            Add<BoxCollider2D>(box);
            Add<Rigidbody2D>(box);
            level.boxes.push_back(&box);
        }
        Add<ContactRecorder2D>(*level.boxes.front());
        return level;
    };
    auto run = [&](const Level& level)
    {
        ContactRecorder2D::Received().clear();
        Step(60);
        std::vector<float> poses;
        for (GameObject* box : level.boxes)
        {
            const Vector3f p = box->QueryTransform()->GetPosition();
            poses.insert(poses.end(), {p.x, p.y});
        }
        return std::make_pair(poses, Folded("box"));
    };

    const b2World* first = GetPhysics2DWorld();
    Level level = build();
    const auto fresh = run(level);
    ASSERT_FALSE(fresh.second.empty());
    for (GameObject* box : level.boxes)
        Destroy(*box);
    EXPECT_EQ(GetPhysics2DWorld(), first) << "the ground collider still stands on the world's ground body";
    Destroy(*level.ground);
    const b2World* renewed = GetPhysics2DWorld();
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, first);
    EXPECT_EQ(renewed->GetBodyCount(), 1);
    EXPECT_EQ(renewed->GetGravity(), b2Vec2(0.0f, -5.0f));
    EXPECT_EQ(GetPhysics2DGroundBody(), renewed->GetBodyList());

    level = build();
    EXPECT_EQ(GetPhysics2DWorld(), renewed);
    EXPECT_EQ(run(level), fresh);
}

} // namespace Orvex
