/*
 * Exercises the physics through the interfaces offered to other modules, and the ConstantForce
 * component through the behaviour manager. The first tests query segments, read and write
 * rigidbody state, and check that the interfaces disappear and return with the physics. The force
 * tests advance time with FixedStep, which runs behaviours and simulation together, and then look
 * at the resulting velocity or the captured console entries.
 */
#include "engine/core/managers/BehaviourManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "engine/player/InstalledInterfaces.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;

namespace
{
class Services : public PhysicsWorld
{
protected:
    // Behaviours run before the simulation, so a force added by a component acts in the same step.
    void FixedStep(int count = 1)
    {
        for (int i = 0; i < count; ++i)
        {
            GetFixedBehaviourManager().Update();
            m_Manager->FixedUpdate();
        }
    }
};
} // namespace

TEST_F(Services, SegmentsKeepTheNearestNonTriggerHitPerSegment)
{
    GameObject& near = NewObject("near", Vector3f(0, 0, 2));
    BoxCollider& nearBox = AddNew<BoxCollider>(near);
    GameObject& far = NewObject("far", Vector3f(0, 0, 5));
    AddNew<BoxCollider>(far);
    GameObject& trigger = NewObject("trigger", Vector3f(0, 0, 1));
    // This trigger is the first thing on the segment, so a query that failed to skip it would not
    // report the near box.
    AddNew<BoxCollider>(trigger).SetIsTrigger(true);
    GameObject& moving = NewObject("moving", Vector3f(3, 0, 2));
    BoxCollider& movingBox = AddNew<BoxCollider>(moving);
    Rigidbody& body = AddNew<Rigidbody>(moving);

    IRaycast* raycast = GetRaycastInterface();
    ASSERT_NE(raycast, nullptr);
    // The misses at positions 1 and 3 leave no gaps in the output: the two hits are packed at the
    // front, and segmentIndex tells which input each belongs to, here 0 and 2.
    const RaycastSegment segments[] = {
        {0, Vector3f(0, 0, -1), Vector3f(0, 0, 10)}, // through the trigger, then near, then far
        {0, Vector3f(9, 9, 9), Vector3f(9, 9, 9)},   // zero length
        {0, Vector3f(3, 0, -1), Vector3f(3, 0, 10)}, // the dynamic body
        {0, Vector3f(-5, 5, 0), Vector3f(5, 5, 0)},  // nothing
    };
    RaycastSegmentHit hits[4];
    ASSERT_EQ(raycast->RaycastSegments(segments, 4, hits, 0xFFFFFFFFu, false), 2);
    EXPECT_EQ(hits[0].segmentIndex, 0);
    EXPECT_EQ(hits[0].colliderInstanceID, nearBox.GetInstanceID());
    // A collider without a Rigidbody reports its own ID as the body; the moving box below reports
    // its Rigidbody's ID.
    EXPECT_EQ(hits[0].bodyInstanceID, nearBox.GetInstanceID());
    // The near box is centred at z 2, so its front face lies at 2 - 0.5 = 1.5.
    EXPECT_NEAR(hits[0].point.z, 1.5f, 1e-3f);
    EXPECT_NEAR(hits[0].normal.z, -1.0f, 1e-3f);
    EXPECT_EQ(hits[1].segmentIndex, 2);
    EXPECT_EQ(hits[1].colliderInstanceID, movingBox.GetInstanceID());
    EXPECT_EQ(hits[1].bodyInstanceID, body.GetInstanceID());

    // Static only: the dynamic body is not looked at; a layer mask without layer 0 finds nothing.
    EXPECT_EQ(raycast->RaycastSegments(segments + 2, 1, hits, 0xFFFFFFFFu, true), 0);
    EXPECT_EQ(raycast->RaycastSegments(segments, 1, hits, 0xFFFFFFFEu, false), 0);

    RaycastSingleHit single;
    ASSERT_TRUE(raycast->Raycast(Vector3f(3, 5, 2), Vector3f(0, -1, 0), 100.0f, 0xFFFFFFFFu, single));
    EXPECT_EQ(single.bodyInstanceID, body.GetInstanceID());
}

TEST_F(Services, PhysicsServiceReadsAndWritesRigidbodyState)
{
    IPhysics* physics = GetIPhysics();
    ASSERT_NE(physics, nullptr);
    GameObject& object = NewObject("body", Vector3f());
    Rigidbody& body = AddNew<Rigidbody>(object);
    RigidbodyState state;
    state.position = Vector3f(1, 2, 3);
    state.velocity = Vector3f(0, 4, 0);
    state.angularVelocity = Vector3f(0, 0, 1);
    physics->SetRigidbodyState(body, state);
    RigidbodyState read;
    // No step runs between writing and reading, so gravity can't alter the values and exact
    // equality holds.
    physics->GetRigidbodyState(body, read);
    EXPECT_EQ(read.position, state.position);
    EXPECT_EQ(read.velocity, state.velocity);
    EXPECT_EQ(read.angularVelocity, state.angularVelocity);
    EXPECT_EQ(physics->GetRigidbodyVelocity(body), state.velocity);
    EXPECT_EQ(physics->GetGravity(), Vector3f(0, -9.81f, 0));
}

TEST_F(Services, ServicesGoWithThePhysics)
{
    EXPECT_NE(GetIPhysics(), nullptr);
    CleanupPhysics();
    EXPECT_EQ(GetIPhysics(), nullptr);
    EXPECT_EQ(GetRaycastInterface(), nullptr);
    // Starting the physics again must bring the interfaces back, and it leaves the fixture with
    // physics running, as it was before the test.
    InitializePhysics();
    EXPECT_NE(GetRaycastInterface(), nullptr);
}

TEST_F(Services, ConstantForceAcceleratesAsComputed)
{
    GameObject& object = NewObject("pushed", Vector3f());
    Rigidbody& body = AddNew<Rigidbody>(object);
    body.SetUseGravity(false);
    body.SetMass(2.0f);
    ConstantForce& force = AddNew<ConstantForce>(object);
    force.force = Vector3f(4, 0, 0); // 2 m/s² on 2 kg
    // A relative force follows the body's own axes. The body is not rotated, so 2 N on 2 kg adds 1
    // m/s along world y after one second.
    force.relativeForce = Vector3f(0, 2, 0);
    FixedStep(50); // one second
    // Fifty steps make one second, so 4 N on 2 kg gives 2 m/s.
    EXPECT_NEAR(body.GetVelocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.GetVelocity().y, 1.0f, 1e-3f);
}

TEST_F(Services, ConstantForceOnAKinematicBodyDoesNothing)
{
    GameObject& object = NewObject("pushed", Vector3f());
    Rigidbody& body = AddNew<Rigidbody>(object);
    body.SetIsKinematic(true);
    AddNew<ConstantForce>(object).force = Vector3f(4, 0, 0);
    // The capture starts before the steps so that an entry logged by the very first one is
    // counted.
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    FixedStep(5);
    EXPECT_EQ(body.GetPosition(), Vector3f());
    // A kinematic body still satisfies the need for a Rigidbody, so the force is ignored without a
    // log entry.
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(Services, ConstantForceWithoutRigidbodyReportsEveryStep)
{
    GameObject& object = NewObject("lonely", Vector3f());
    ConstantForce& force = AddNew<ConstantForce>(object);
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    FixedStep(3);
    // The message is repeated per step and not just once, so three steps give three entries. The
    // search text must match the logged wording letter for letter.
    EXPECT_EQ(capture.EntriesContaining("ConstantForce requires a Rigidbody component, but non is present."), 3u);
    // The entry points at the ConstantForce component, not at its game object.
    EXPECT_EQ(capture.Entries()[0].instanceID, force.GetInstanceID());
}

} // namespace physics_test
} // namespace Orvex
