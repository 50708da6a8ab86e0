/*
 * Checks polygon colliders and 2D joints by reading back the library objects they create. The
 * polygon tests set paths and then compare the area, vertex counts and point coverage of the
 * resulting fixtures, or compare the paths that a reset takes from a sprite or from object bounds.
 * The joint tests configure a component, let it build its joint and check limits, lengths and
 * spring values after clamping and unit conversion. Objects made through the fixture are destroyed
 * after each test, whereas textures, sprites and replaced global hooks are put back by the test
 * itself.
 */
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/DistanceJoint2D.h"
#include "engine/physics2d/HingeJoint2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/physics2d/WheelJoint2D.h"
#include "engine/physics2d/tests/Physics2DTestSupport.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/navigation/NavigationSeams.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteOutline.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <cstring>

#include <box2d/box2d.h>

namespace Orvex
{
using physics2d_test::Physics2DTest;

namespace
{
// Sums the signed triangles between the origin and each edge; the modulo closes the last edge. The
// library stores polygons counterclockwise, so the result is positive: a unit square gives 1.
double PolygonArea(const b2PolygonShape& shape)
{
    double area = 0.0;
    for (int i = 0; i < shape.m_count; ++i)
    {
        const b2Vec2& a = shape.m_vertices[i];
        const b2Vec2& b = shape.m_vertices[(i + 1) % shape.m_count];
        area += 0.5 * (a.x * b.y - b.x * a.y);
    }
    return area;
}

// Valid only for colliders whose fixtures are polygons, since the shape is cast unchecked. An
// overlap between pieces counts twice, so a correct total also speaks against overlapping pieces.
double FixtureArea(const Collider2D& collider)
{
    double area = 0.0;
    for (const b2Fixture* fixture : collider.GetFixtures())
        area += PolygonArea(*static_cast<const b2PolygonShape*>(fixture->GetShape()));
    return area;
}

bool Covered(const Collider2D& collider, float x, float y)
{
    return collider.OverlapPoint(Vector2f(x, y));
}

} // namespace

class PolygonCollider2DTest : public Physics2DTest
{
};

TEST(Polygon2DPaths, SettingAPathOutsideTheListIsRefusedExceptTheFirstOfAnEmptyList)
{
    engine_test::ConsoleCapture console;
    Polygon2D polygon;
    ASSERT_EQ(polygon.GetPathCount(), 1);
    // Index 1 equals the path count, so it is already outside: a path cannot be appended this way.
    EXPECT_FALSE(polygon.SetPath(1, {{0, 0}, {1, 0}, {0, 1}}));
    EXPECT_TRUE(console.Contains("Failed setting path. Index is out of bounds."));
    EXPECT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPath(0).size(), 4u) << "the default square stays";
    EXPECT_FALSE(polygon.SetPath(-1, {}));

    // The exception in the rule: with no paths at all, index 0 creates the first one.
    polygon.SetPathCount(0);
    EXPECT_TRUE(polygon.SetPath(0, {{0, 0}, {1, 0}, {0, 1}}));
    ASSERT_EQ(polygon.GetPathCount(), 1);
    EXPECT_EQ(polygon.GetPath(0).size(), 3u);
}

TEST_F(PolygonCollider2DTest, ConcavePathWithAHoleBecomesConvexPiecesCoveringTheOddWindingArea)
{
    GameObject& object = Make("object");
    // An L shape (area 12) with a 1 x 1 hole in its long arm.
    const Polygon2D::Path outline{{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}};
    // The hole runs counterclockwise like the outline, so points inside it have winding number 2.
    // The odd rule leaves them out, whereas a nonzero rule would fill the hole.
    const Polygon2D::Path hole{{0.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 1.5f}, {0.5f, 1.5f}};
    PolygonCollider2D& polygon = Add<PolygonCollider2D>(object);
    polygon.SetPaths({outline, hole});
    ASSERT_FALSE(polygon.GetFixtures().empty());
    for (const b2Fixture* fixture : polygon.GetFixtures())
    {
        const int count = static_cast<const b2PolygonShape*>(fixture->GetShape())->m_count;
        EXPECT_GE(count, 3);
        EXPECT_LE(count, 8);
    }
    // The L is 4 x 2 plus 2 x 2 = 12, less the 1 x 1 hole = 11. The points below then show that
    // the area also lies in the right places.
    EXPECT_NEAR(FixtureArea(polygon), 11.0, 1e-3);
    EXPECT_FALSE(Covered(polygon, 1.0f, 1.0f)); // the hole
    EXPECT_FALSE(Covered(polygon, 3.0f, 3.0f)); // the notch of the L
    EXPECT_TRUE(Covered(polygon, 3.0f, 1.0f));
    EXPECT_TRUE(Covered(polygon, 1.0f, 3.0f));
    // Lies in the 0.5 wide strip between the outline's corner and the hole.
    EXPECT_TRUE(Covered(polygon, 0.2f, 0.2f));
}

TEST_F(PolygonCollider2DTest, ResetFromOwnerTracesTheSiblingSpriteOrFallsBackToThePentagon)
{
    // An opaque 8 x 8 block in a 16 x 16 texture, and a texture without pixels.
    Texture2D* readable = ProduceObject<Texture2D>();
    ASSERT_TRUE(readable->InitTexture(16, 16, kTexFormatRGBA32));
    // Zero bytes make the texture fully transparent, so that only the block written below can be
    // traced.
    std::memset(readable->GetRawImageData(), 0, 16 * 16 * 4);
    // Rows 4 to 11, each 8 pixels from column 4 at 4 bytes a pixel: the first row starts at byte
    // (4 * 16 + 4) * 4 = 272.
    for (int y = 4; y < 12; ++y)
        std::memset(readable->GetRawImageData() + (y * 16 + 4) * 4, 0xFF, 8 * 4);
    // Never initialised, so a sprite using it has no pixels to trace.
    Texture2D* unreadable = ProduceObject<Texture2D>();
    Sprite* sprite = ProduceObject<Sprite>();
    sprite->SetRect(Rectf{0, 0, 16, 16});
    sprite->GetRenderDataForWriting().texture = readable;
    Sprite* broken = ProduceObject<Sprite>();
    broken->SetRect(Rectf{0, 0, 8, 8});
    broken->GetRenderDataForWriting().texture = unreadable;

    std::vector<std::vector<Vector2f>> traced;
    // The expected paths come from the tracer itself. They are later compared for exact equality,
    // so these arguments must give the same result as the ones the collider uses.
    ASSERT_TRUE(GeneratePolygonPathsFromSprite(*sprite, Vector2f(0, 0), 0.25f, 200, true, traced));
    ASSERT_EQ(traced.size(), 1u);

    struct Case
    {
        bool renderer;
        Sprite* sprite;
        // In order: no renderer, a renderer without a sprite, a sprite that can be traced, and a
        // sprite whose texture has no pixels. Only the third avoids the pentagon.
        bool traced;
    } cases[] = {{false, nullptr, false}, {true, nullptr, false}, {true, sprite, true}, {true, broken, false}};
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    for (const Case& c : cases)
    {
        GameObject& object = Make("sprite");
        if (c.renderer)
            Add<SpriteRenderer>(object).SetSprite(c.sprite);
        PolygonCollider2D& collider = Add<PolygonCollider2D>(object);
        // Add resets the component before it belongs to a game object, when there is no sibling to
        // look at, so the reset from the owner is called once it is attached.
        collider.ResetFromOwner();
        if (c.traced)
            EXPECT_EQ(collider.GetPolygon().m_Paths, traced);
        else
        {
            ASSERT_EQ(collider.GetPolygon().m_Paths.size(), 1u);
            EXPECT_EQ(collider.GetPolygon().m_Paths[0].size(), 5u) << "the default pentagon";
        }
    }
    // The sprites go before the textures they point to.
    DestroySingleObject(broken);
    DestroySingleObject(sprite);
    DestroySingleObject(unreadable);
    DestroySingleObject(readable);
}

// Bounds the renderer module would report; false stands for an object that draws nothing.
struct StandInBounds
{
    // Static because Query is called without an object; the test fills the values in before each
    // reset.
    static inline bool found = false;
    static inline Vector3f centre;
    static inline Vector3f extents;
    static bool Query(GameObject&, Vector3f* c, Vector3f* e)
    {
        *c = centre;
        *e = extents;
        // The centre and extents are written even when the answer is false, so the last case below
        // also shows that the collider goes by the result and not by the values.
        return found;
    }
};

TEST_F(PolygonCollider2DTest, WithoutASpriteThePentagonSurroundsTheObjectsBounds)
{
    struct Case
    {
        bool found;
        Vector3f centre;
        Vector3f extents;
        float radius;
        Vector2f expectedCentre;
    } cases[] = {
        {true, {1, 2, 7}, {2, 3, 9}, 3.0f, {1, 2}},  // the larger of the x and y extents
        {true, {1, 2, 0}, {0, 0, 5}, 1.0f, {1, 2}},  // flat bounds: radius 1
        {false, {1, 2, 0}, {2, 3, 0}, 1.0f, {0, 0}}, // no bounds: the unit pentagon
    };
    // The hook is global, so the old one is kept and restored at the end; otherwise later tests
    // would receive these made-up bounds.
    auto saved = GetNavigationSeams().getObjectLocalBounds;
    GetNavigationSeams().getObjectLocalBounds = &StandInBounds::Query;
    for (const Case& c : cases)
    {
        StandInBounds::found = c.found;
        StandInBounds::centre = c.centre;
        StandInBounds::extents = c.extents;
        GameObject& object = Make("drawn");
        Add<SpriteRenderer>(object); // no sprite
        PolygonCollider2D& collider = Add<PolygonCollider2D>(object);
        collider.ResetFromOwner();
        ASSERT_EQ(collider.GetPolygon().m_Paths.size(), 1u);
        const std::vector<Vector2f>& path = collider.GetPolygon().m_Paths[0];
        ASSERT_EQ(path.size(), 5u);
        // The first point straight above the centre, every point at the radius.
        EXPECT_NEAR(path[0].x, c.expectedCentre.x, 1e-5f);
        // In the first case the extents 2 and 3 give radius 3 around (1, 2), so the top point is
        // (1, 5). The z extent of 9 plays no part.
        EXPECT_NEAR(path[0].y, c.expectedCentre.y + c.radius, 1e-5f);
        for (const Vector2f& point : path)
            EXPECT_NEAR(Magnitude(point - c.expectedCentre), c.radius, 1e-4f) << c.radius;
    }
    GetNavigationSeams().getObjectLocalBounds = saved;
}

TEST_F(PolygonCollider2DTest, FirstPathOfTwoPointsGivesNoFixtures)
{
    GameObject& object = Make("object");
    PolygonCollider2D& polygon = Add<PolygonCollider2D>(object);
    ASSERT_FALSE(polygon.GetFixtures().empty()); // the default pentagon
    // The second path is a valid square, yet the collider stays empty: a first path with too few
    // points decides for the whole polygon.
    polygon.SetPaths({{{0, 0}, {1, 0}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}});
    EXPECT_TRUE(polygon.GetFixtures().empty());
    const Vector2f pentagon[] = {{0, 1}, {0.95f, 0.31f}, {0.59f, -0.81f}, {-0.59f, -0.81f}, {-0.95f, 0.31f}};
    // Valid points bring the fixtures back, so the empty state is not permanent.
    polygon.SetPoints(pentagon, 5);
    EXPECT_FALSE(polygon.GetFixtures().empty());
}

TEST_F(PolygonCollider2DTest, FarPointRejectsOnlyItsPath)
{
    GameObject& object = Make("object");
    PolygonCollider2D& polygon = Add<PolygonCollider2D>(object);
    // 2000000 lies beyond the limit of 1000000 in TransformPath2D, which returns an empty path for
    // the triangle. The unit square remains, with area 1.
    polygon.SetPaths({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{5, 0}, {2000000, 0}, {6, 1}}});
    EXPECT_NEAR(FixtureArea(polygon), 1.0, 1e-4);
    // NaN needs its own case: compared with the distance limit it would give false and pass, so it
    // is the finiteness test that rejects it.
    polygon.SetPaths({{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{5, 0}, {std::nanf(""), 0}, {6, 1}}});
    EXPECT_NEAR(FixtureArea(polygon), 1.0, 1e-4);
}

TEST(IsValidBox2DPolygon, AcceptsWhatTheLibraryAccepts)
{
    const Vector2f square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector2f nine[] = {{0, 0}, {1, 0}, {2, 0.1f}, {3, 0.3f}, {4, 1}, {3, 2}, {2, 3}, {1, 3}, {0, 2}};
    const Vector2f collinear[] = {{0, 0}, {1, 0}, {2, 0}};
    const Vector2f tiny[] = {{0, 0}, {0.02f, 0}, {0, 0.02f}, {0.02f, 0.02f}};
    const Vector2f flat[] = {{0, 0}, {0, 0}, {0, 1}, {0, 1}};
    EXPECT_TRUE(IsValidBox2DPolygon(square, 4));
    // The same points as above, but a count of 2 makes only a segment.
    EXPECT_FALSE(IsValidBox2DPolygon(square, 2));
    // One more than the 8 vertices the library allows in a polygon by default.
    EXPECT_FALSE(IsValidBox2DPolygon(nine, 9));
    EXPECT_FALSE(IsValidBox2DPolygon(collinear, 3));
    EXPECT_FALSE(IsValidBox2DPolygon(tiny, 4));
    // Four points but only two distinct ones, so no area is left once duplicates are merged.
    EXPECT_FALSE(IsValidBox2DPolygon(flat, 4));
}

class Joints2D : public Physics2DTest
{
};

TEST_F(Joints2D, DistanceZeroBecomesTheMinimumAndMaxDistanceOnlyIsARope)
{
    GameObject& object = Make("object", Vector3f(0.0f, -1.0f, 0.0f));
    Add<Rigidbody2D>(object);
    DistanceJoint2D& joint = Add<DistanceJoint2D>(object, [](DistanceJoint2D& j) { j.SetDistance(0.0f); });
    joint.CheckConsistency();
    EXPECT_FLOAT_EQ(joint.GetDistance(), 0.005f);

    joint.SetDistance(2.0f);
    joint.SetMaxDistanceOnly(true);
    // Builds the library joint anew, so that the lengths read below come from the values just set.
    joint.ReCreate();
    auto* rope = static_cast<b2DistanceJoint*>(joint.GetJoint());
    ASSERT_NE(rope, nullptr);
    EXPECT_FLOAT_EQ(rope->GetMaxLength(), 2.0f);
    // The library raises a minimum length of 0 to its linear slop of 0.005, so the test asks for a
    // small value, not for zero.
    EXPECT_LT(rope->GetMinLength(), 0.01f);
    // Hanging from the world origin: it falls freely until the rope is taut, then hangs.
    Step(120);
    EXPECT_NEAR(object.QueryTransform()->GetPosition().y, -2.0f, 0.02f);

    joint.SetMaxDistanceOnly(false);
    joint.SetDistance(1.0f);
    joint.ReCreate();
    // Fetched again because ReCreate replaces the library joint, which leaves the earlier rope
    // pointer stale.
    auto* rigid = static_cast<b2DistanceJoint*>(joint.GetJoint());
    EXPECT_FLOAT_EQ(rigid->GetMinLength(), 1.0f);
    EXPECT_FLOAT_EQ(rigid->GetMaxLength(), 1.0f);
}

TEST_F(Joints2D, SpringSettingsAreClamped)
{
    GameObject& object = Make("object");
    Add<Rigidbody2D>(object);
    SpringJoint2D& spring = Add<SpringJoint2D>(object,
                                               [](SpringJoint2D& s)
                                               {
                                                   // Each value lies outside its range: the ratio 3
                                                   // drops to 1, the frequency -1 rises to 0 and the
                                                   // distance 0 rises to 0.005.
                                                   s.SetDampingRatio(3.0f);
                                                   s.SetFrequency(-1.0f);
                                                   s.SetDistance(0.0f);
                                               });
    spring.CheckConsistency();
    EXPECT_FLOAT_EQ(spring.GetDampingRatio(), 1.0f);
    EXPECT_FLOAT_EQ(spring.GetFrequency(), 0.0f);
    EXPECT_FLOAT_EQ(spring.GetDistance(), 0.005f);
    spring.SetFrequency(2.0f);
    spring.ReCreate();
    auto* joint = static_cast<b2DistanceJoint*>(spring.GetJoint());
    ASSERT_NE(joint, nullptr);
    // Mass 1 against the ground at 2 Hz.
    const float omega = 2.0f * b2_pi * 2.0f;
    // Stiffness is mass * omega^2 and damping is 2 * mass * ratio * omega. With omega = 4 pi,
    // about 12.57, that gives about 157.9 and 25.1; the ratio is the 1 left by the clamp above.
    EXPECT_NEAR(joint->GetStiffness(), omega * omega, 1e-3f);
    EXPECT_NEAR(joint->GetDamping(), 2.0f * omega, 1e-3f);
}

TEST_F(Joints2D, HingeLimitsAreSwappedAndConvertedAndItsZeroAngleSurvivesRecreation)
{
    GameObject& other = Make("other");
    Rigidbody2D& otherBody = Add<Rigidbody2D>(other);
    // Turned by 90 degrees before the hinge exists, so the joint starts with a reference angle
    // other than zero.
    otherBody.GetBody()->SetTransform(b2Vec2(0, 0), 1.5707964f);
    GameObject& object = Make("object");
    Add<Rigidbody2D>(object);
    HingeJoint2D& hinge = Add<HingeJoint2D>(object,
                                            [&](HingeJoint2D& h)
                                            {
                                                h.SetConnectedRigidbody(&otherBody);
                                                h.m_UseLimits = true;
                                                // Given in degrees with the larger limit first. The
                                                // joint must hold them in order and in radians: -30
                                                // becomes -0.5236 and 45 becomes 0.7854.
                                                h.m_AngleLimits = JointAngleLimit2D{45.0f, -30.0f};
                                                h.m_Motor.m_MotorSpeed = 180.0f;
                                            });
    auto* joint = static_cast<b2RevoluteJoint*>(hinge.GetJoint());
    ASSERT_NE(joint, nullptr);
    EXPECT_NEAR(joint->GetLowerLimit(), -0.5235988f, 1e-6f);
    EXPECT_NEAR(joint->GetUpperLimit(), 0.7853982f, 1e-6f);
    EXPECT_NEAR(joint->GetMotorSpeed(), 3.1415927f, 1e-5f);
    EXPECT_NEAR(joint->GetReferenceAngle(), 1.5707964f, 1e-6f);

    // Were the reference angle measured anew, it would follow this rotation and come out near 0.3
    // instead of the original 1.5708.
    otherBody.GetBody()->SetTransform(b2Vec2(0, 0), 0.3f);
    object.QueryTransform()->SetPosition(Vector3f(1.0f, 0.0f, 0.0f)); // re-creates the joint
    joint = static_cast<b2RevoluteJoint*>(hinge.GetJoint());
    ASSERT_NE(joint, nullptr);
    EXPECT_NEAR(joint->GetReferenceAngle(), 1.5707964f, 1e-6f);
}

TEST_F(Joints2D, SelfConnectionWarnsAndWheelNeedsAConnectedBody)
{
    GameObject& object = Make("wheel");
    Rigidbody2D& body = Add<Rigidbody2D>(object);
    engine_test::ConsoleCapture capture(engine_test::LogEntries::kCollect);
    WheelJoint2D& wheel = Add<WheelJoint2D>(object);
    EXPECT_EQ(wheel.GetJoint(), nullptr);
    // A missing connected body leaves the wheel without a joint and without a message. This has to
    // be checked before the slider below logs its warning.
    EXPECT_TRUE(capture.Entries().empty());
    SliderJoint2D& slider = Add<SliderJoint2D>(object, [&](SliderJoint2D& s) { s.SetConnectedRigidbody(&body); });
    EXPECT_EQ(slider.GetJoint(), nullptr);
    // The name in the warning is that of the game object, and the message must appear exactly
    // once.
    EXPECT_EQ(capture.EntriesContaining("Cannot create 2D joint on 'wheel' as it connects to itself."), 1u);
}

TEST_F(Joints2D, SliderUpperLimitIsAtLeastTheLower)
{
    GameObject& object = Make("object");
    SliderJoint2D& slider = Add<SliderJoint2D>(object);
    // Lower 5 and upper 2 are in the wrong order. Unlike the hinge, which swaps its limits, the
    // slider raises the upper one to 5.
    slider.m_TranslationLimits = JointTranslationLimits2D{5.0f, 2.0f};
    slider.CheckConsistency();
    EXPECT_FLOAT_EQ(slider.m_TranslationLimits.m_UpperTranslation, 5.0f);
}

} // namespace Orvex
