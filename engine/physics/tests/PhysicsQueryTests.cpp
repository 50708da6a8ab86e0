/*
 * Casts rays along +x through three boxes on separate layers and checks which ones the closest,
 * any and all queries report under a given mask, length and trigger setting. The fixture builds
 * the row once per test, and NameOf turns a hit into a name for comparison. The Interpolation
 * tests need no world: they feed numbers straight into the functions that blend or extrapolate a
 * pose between physics steps.
 */
#include "engine/core/scene/Transform.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/internal/InterpolationMath.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <limits>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;

namespace
{
class Queries : public PhysicsWorld
{
protected:
    // Boxes along +x: "near" at x 5 on layer 1, a trigger at x 10 on layer 2, "far" at x 15 on layer 3.
    void SetUp() override
    {
        // The base set-up has to come first, because Add creates objects in the world it prepares.
        PhysicsWorld::SetUp();
        Add("near", 5, 1, false);
        trigger = &Add("trigger", 10, 2, true);
        Add("far", 15, 3, false);
    }
    BoxCollider& Add(const char* name, float x, unsigned layer, bool isTrigger)
    {
        GameObject& object = NewObject(name, Vector3f(x, 0, 0));
        object.SetLayer(layer);
        auto& box = AddNew<BoxCollider>(object);
        box.SetIsTrigger(isTrigger);
        return box;
    }
    static std::string NameOf(const RaycastHit& hit)
    {
        // A hit without a collider becomes "none", so a failed query shows up as a wrong name and
        // not as a null dereference.
        return hit.collider != nullptr ? hit.collider->GetGameObject().GetName() : "none";
    }

    const PhysicsRay ray{Vector3f(0, 0, 0), Vector3f(1, 0, 0)};
    BoxCollider* trigger = nullptr;
};
} // namespace

TEST_F(Queries, ClosestHitHonoursTheLayerMask)
{
    struct Case
    {
        std::uint32_t mask;
        const char* expected;
        float distance;
    };
    // Each box reaches 0.5 towards the ray's origin, so a centre at x 5 is hit at 4.5. In the
    // second case layers 2 and 3 are both allowed and the nearer trigger wins.
    for (const Case& c :
         {Case{~0u, "near", 4.5f}, Case{1u << 2 | 1u << 3, "trigger", 9.5f}, Case{1u << 3, "far", 14.5f}})
    {
        RaycastHit hit;
        ASSERT_TRUE(RaycastClosest(ray, std::numeric_limits<float>::infinity(), hit, c.mask)) << c.expected;
        EXPECT_EQ(NameOf(hit), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit.point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    }
    RaycastHit hit;
    EXPECT_FALSE(RaycastClosest(ray, 100, hit, 1u << 4));
    // A ray of length 4.0 ends short of the first face at 4.5.
    EXPECT_FALSE(RaycastClosest(ray, 4.0f, hit, ~0u));
}

TEST_F(Queries, AnyAndAllHonourTheMask)
{
    EXPECT_TRUE(RaycastAny(ray, 100, 1u << 3));
    EXPECT_FALSE(RaycastAny(ray, 100, 1u << 4));
    // The box on layer 3 begins at 14.5, beyond a length of 12, so the right layer alone is not
    // enough.
    EXPECT_FALSE(RaycastAny(ray, 12, 1u << 3));
    EXPECT_EQ(RaycastAll(ray, 100, ~0u).size(), 3u);
    const auto& hits = RaycastAll(ray, 100, 1u << 1 | 1u << 3);
    ASSERT_EQ(hits.size(), 2u);
    std::vector<std::string> names{NameOf(hits[0]), NameOf(hits[1])};
    // The names are sorted so that the check does not depend on the order of the hits.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"far", "near"}));
}

TEST_F(Queries, TriggersAreHiddenWhenTheSettingSaysSo)
{
    m_Manager->SetRaycastsHitTriggers(false);
    // The box is already a trigger, but the flag is set again after the setting changed, so the
    // queries see a trigger configured under the new setting.
    trigger->SetIsTrigger(true);
    const std::uint32_t triggerLayer = 1u << 2;
    EXPECT_FALSE(RaycastAny(ray, 100, triggerLayer));
    EXPECT_TRUE(RaycastAll(ray, 100, triggerLayer).empty());
    RaycastHit hit;
    EXPECT_FALSE(RaycastClosest(ray, 100, hit, triggerLayer));
    // Once solid, the same box on the same layer is found again, which shows that the trigger flag
    // hid it and not the mask.
    trigger->SetIsTrigger(false);
    EXPECT_TRUE(RaycastAny(ray, 100, triggerLayer));
}

TEST_F(Queries, ColliderRaycastNeedsAShape)
{
    RaycastHit hit;
    EXPECT_TRUE(trigger->Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(), hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // A disabled collider can't be hit, and its bounds shrink to the object's position with zero
    // extents.
    trigger->SetEnabled(false);
    EXPECT_FALSE(trigger->Raycast(ray.origin, ray.direction, 100, hit));
    Vector3f center, extents;
    trigger->GetBounds(center, extents);
    EXPECT_FLOAT_EQ(center.x, 10.0f);
    EXPECT_FLOAT_EQ(extents.x, 0.0f);
}

TEST(Interpolation, FactorIsElapsedOverTheStepCappedAtOne)
{
    struct Case
    {
        float elapsed, expected;
    };
    // With a step of 0.02, an elapsed 0.01 gives 0.5, while 0.05 would give 2.5 and is capped at
    // 1. Negative time counts as 0.
    for (const Case& c :
         {Case{0.0f, 0.0f}, Case{0.01f, 0.5f}, Case{0.02f, 1.0f}, Case{0.05f, 1.0f}, Case{-0.01f, 0.0f}})
        EXPECT_FLOAT_EQ(InterpolationFactor(c.elapsed, 0.02f), c.expected) << c.elapsed;
}

TEST(Interpolation, BlendsPositionByTheFactor)
{
    Vector3f position;
    Quaternionf rotation;
    InterpolatePose(Vector3f(0, 0, 0), Quaternionf(), Vector3f(4, 0, 0), Quaternionf(), 0.25f, position, rotation);
    EXPECT_FLOAT_EQ(position.x, 1.0f);
    // One second over a 0.02 step is a ratio of 50, and the cap keeps the result at the end pose,
    // x 4.
    InterpolatePose(Vector3f(0, 0, 0), Quaternionf(), Vector3f(4, 0, 0), Quaternionf(), InterpolationFactor(1, 0.02f),
                    position, rotation);
    EXPECT_FLOAT_EQ(position.x, 4.0f);
}

TEST(Interpolation, ExtrapolationGrowsWithTheElapsedTime)
{
    // Extrapolation has no such cap: 0.2 seconds, ten steps of 0.02, still moves x on to 1 + 2 *
    // 0.2 = 1.4.
    for (float elapsed : {0.01f, 0.05f, 0.2f})
    {
        Vector3f position;
        Quaternionf rotation;
        ExtrapolatePose(Vector3f(1, 0, 0), Quaternionf(), Vector3f(2, 0, 0), Vector3f(0, 0, 0), elapsed, position,
                        rotation);
        EXPECT_FLOAT_EQ(position.x, 1.0f + 2.0f * elapsed);
    }
    Vector3f position;
    Quaternionf rotation;
    ExtrapolatePose(Vector3f(), Quaternionf(), Vector3f(), Vector3f(0, 3.14159265f, 0), 1.0f, position, rotation);
    // The quaternion's y is the sine of half the angle, and sin(90 degrees) = 1.
    EXPECT_NEAR(rotation.y, 1.0f, 1e-4f); // half a turn about Y
}

} // namespace physics_test

} // namespace Orvex
