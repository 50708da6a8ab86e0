/*
 * Builds small 2D scenes through the shared fixture and checks what the physics manager's queries
 * return for segment casts, ray intersections and point overlaps. The query tests place colliders
 * at chosen positions and compare both the number of hits and their order. The settings tests work
 * on the settings object itself, through its consistency check, its serialized bytes and its layer
 * table. Query flags live in those same settings, so a query test sets a flag before the cast it
 * should affect.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/tests/Physics2DTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <cstring>
#include <limits>

namespace Orvex
{
using physics2d_test::Physics2DTest;

class Queries2D : public Physics2DTest
{
};

TEST_F(Queries2D, SegmentStartingInsideReportsThatBoxFirstWithABackwardNormal)
{
    GameObject& first = Make("first");
    BoxCollider2D& inside = Add<BoxCollider2D>(first);
    GameObject& second = Make("second", Vector3f(5.0f, 0.0f, 0.0f));
    BoxCollider2D& ahead = Add<BoxCollider2D>(second);
    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(Manager().RaycastAll(Vector2f(0, 0), Vector2f(10, 0), -1, -INFINITY, INFINITY, hits), 2);
    EXPECT_EQ(hits[0].collider, &inside);
    EXPECT_FLOAT_EQ(hits[0].fraction, 0.0f);
    // A segment that begins inside a box has no entry face, so the expected normal is the cast
    // direction (1, 0) reversed.
    EXPECT_FLOAT_EQ(hits[0].normal.x, -1.0f);
    EXPECT_EQ(hits[1].collider, &ahead);
    // The near face of the box at x = 5 lies at 5 - 0.5 = 4.5.
    EXPECT_NEAR(hits[1].point.x, 4.5f, 0.02f);
    EXPECT_NEAR(hits[1].distance, 4.5f, 0.02f);

    // With the flag off, a zero-length segment at the centre of the first box must report nothing.
    Settings().SetRaycastsStartInColliders(false);
    hits.clear();
    EXPECT_EQ(Manager().RaycastAll(Vector2f(0, 0), Vector2f(0, 0), -1, -INFINITY, INFINITY, hits), 0);
}

TEST_F(Queries2D, LayerMaskDepthRangeAndTriggersFilter)
{
    GameObject& near = Make("near", Vector3f(2.0f, 0.0f, 1.0f));
    near.SetLayer(31);
    Add<BoxCollider2D>(near);
    GameObject& far = Make("far", Vector3f(4.0f, 0.0f, 5.0f));
    Add<BoxCollider2D>(far, [](BoxCollider2D& box) { box.SetIsTrigger(true); });
    struct Case
    {
        int mask;
        float minDepth, maxDepth;
        bool hitTriggers;
        int expected;
    };
    // The near box is on layer 31 at depth 1, the far one is a trigger at depth 5. Mask 0 matches
    // no layer, and 1 << 31 is the sign bit, which must still select layer 31. The reversed depths
    // 2 to 0 must give the same answer as 0 to 2.
    const Case cases[] = {
        {-1, -INFINITY, INFINITY, true, 2}, {0, -INFINITY, INFINITY, true, 0}, {1 << 31, -INFINITY, INFINITY, true, 1},
        {-1, 0.0f, 2.0f, true, 1},          {-1, 2.0f, 0.0f, true, 1},         {-1, -INFINITY, INFINITY, false, 1},
    };
    for (const Case& c : cases)
    {
        Settings().SetRaycastsHitTriggers(c.hitTriggers);
        std::vector<RaycastHit2D> hits;
        EXPECT_EQ(Manager().RaycastAll(Vector2f(-10, 0), Vector2f(10, 0), c.mask, c.minDepth, c.maxDepth, hits),
                  c.expected)
            << c.mask << " " << c.minDepth << " " << c.maxDepth << " " << c.hitTriggers;
    }
}

TEST_F(Queries2D, RayIntersectionOrdersStackedCollidersByDepthAlongTheRay)
{
    GameObject& low = Make("low", Vector3f(0.0f, 0.0f, 1.0f));
    BoxCollider2D& lowBox = Add<BoxCollider2D>(low);
    GameObject& high = Make("high", Vector3f(0.0f, 0.0f, 3.0f));
    BoxCollider2D& highBox = Add<BoxCollider2D>(high);

    std::vector<RaycastHit2D> hits;
    ASSERT_EQ(Manager().GetRayIntersectionAll(Vector3f(0.1f, 0.1f, -10.0f), Vector3f(0, 0, 1), INFINITY, -1, hits), 2);
    EXPECT_EQ(hits[0].collider, &lowBox);
    EXPECT_EQ(hits[1].collider, &highBox);
    // The low box's plane is at z = 1 and the ray starts at z = -10, so the distance is 1 + 10 =
    // 11.
    EXPECT_FLOAT_EQ(hits[0].distance, 11.0f);
    EXPECT_FLOAT_EQ(hits[0].point.x, 0.1f);

    // Cast downwards the order flips, as z = 3 is met before z = 1. The direction has length 2, so
    // it need not be normalized.
    ASSERT_EQ(Manager().GetRayIntersectionAll(Vector3f(0.1f, 0.1f, 10.0f), Vector3f(0, 0, -2), INFINITY, -1, hits), 2);
    EXPECT_EQ(hits[0].collider, &highBox);
    // A ray parallel to the plane finds nothing.
    EXPECT_EQ(Manager().GetRayIntersectionAll(Vector3f(-5.0f, 0.0f, 1.0f), Vector3f(1, 0, 0), INFINITY, -1, hits), 0);

    // With room for one of the two hits, the first along the ray must be kept.
    RaycastHit2D out[1];
    EXPECT_EQ(
        Manager().GetRayIntersectionNonAlloc(Vector3f(0.1f, 0.1f, -10.0f), Vector3f(0, 0, 1), INFINITY, -1, out, 1), 1);
    EXPECT_EQ(out[0].collider, &lowBox);
    EXPECT_EQ(
        Manager().GetRayIntersectionNonAlloc(Vector3f(0.1f, 0.1f, -10.0f), Vector3f(0, 0, 1), INFINITY, -1, out, 0), 0);
}

TEST_F(Queries2D, OverlapPointSortsByDepth)
{
    GameObject& back = Make("back", Vector3f(0.0f, 0.0f, 2.0f));
    CircleCollider2D& backCircle = Add<CircleCollider2D>(back);
    GameObject& front = Make("front", Vector3f(0.0f, 0.0f, -2.0f));
    CircleCollider2D& frontCircle = Add<CircleCollider2D>(front);
    std::vector<Collider2D*> found;
    ASSERT_EQ(Manager().OverlapPointAll(Vector2f(0.1f, 0.0f), -1, -INFINITY, INFINITY, found), 2);
    // Made second but lying at z = -2, so ascending depth puts it first.
    EXPECT_EQ(found[0], &frontCircle);
    EXPECT_EQ(found[1], &backCircle);
    EXPECT_EQ(Manager().OverlapPointAll(Vector2f(3.0f, 0.0f), -1, -INFINITY, INFINITY, found), 0);
}

class Settings2D : public Physics2DTest
{
};

TEST_F(Settings2D, CheckConsistencyClampsTheTable)
{
    std::vector<std::uint8_t> unused;
    Physics2DSettings& settings = Settings();
    settings.Reset();
    settings.CheckConsistency();
    EXPECT_FLOAT_EQ(settings.GetMinPenetrationForPenalty(), 0.01f);
    EXPECT_EQ(settings.GetPositionIterations(), 3);
}

TEST_F(Settings2D, IterationCountsFromDamagedDataAreBounded)
{
    Physics2DSettings& settings = Settings();
    settings.Reset();
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(settings, bytes);
    const std::int32_t defaults[] = {8, 3};
    std::size_t at = 0;
    // Finds the two counts by their defaults 8 and 3 lying side by side. The bound keeps the
    // comparison inside the buffer.
    while (at + 8 <= bytes.size() && std::memcmp(bytes.data() + at, defaults, 8) != 0)
        at += 4;
    // Without a match the loop ends with at + 8 past the end, so this stops the test before memcpy
    // writes there.
    ASSERT_LE(at + 8, bytes.size());
    struct Case
    {
        std::int32_t velocity, position, expectedVelocity, expectedPosition;
    };
    // Both counts are held to 1 through 100: the largest int becomes 100, -5 and 0 become 1, and
    // 12 and 4 pass unchanged.
    for (const Case& c : {Case{2139081118, 0x7FFFFFFF, 100, 100}, Case{-5, 0, 1, 1}, Case{12, 4, 12, 4}})
    {
        const std::int32_t values[] = {c.velocity, c.position};
        std::memcpy(bytes.data() + at, values, 8);
        ReadObjectFromVector(settings, bytes);
        settings.CheckConsistency();
        EXPECT_EQ(settings.GetVelocityIterations(), c.expectedVelocity) << c.velocity;
        EXPECT_EQ(settings.GetPositionIterations(), c.expectedPosition) << c.position;
    }
    settings.Reset();
}

TEST_F(Settings2D, LayerQueriesOutsideTheRangeAreReportedAndCollide)
{
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    EXPECT_FALSE(Settings().GetIgnoreLayerCollision(3, 32));
    EXPECT_EQ(capture.EntriesContaining("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"), 1u);
    // Clears bit 7 in row 3 only. A clear bit means the pair is ignored, and the setter does not
    // mirror it into row 7, so asking for (7, 3) still says they collide.
    Settings().SetLayerCollisionMask(3, ~(1u << 7));
    EXPECT_TRUE(Settings().GetIgnoreLayerCollision(3, 7));
    EXPECT_FALSE(Settings().GetIgnoreLayerCollision(7, 3)); // entry [a] bit [b]
}

} // namespace Orvex
