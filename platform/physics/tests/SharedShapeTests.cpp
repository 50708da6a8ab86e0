/*
 * Checks that moving boxes with equal size, material and group use one Bullet collision shape, and
 * that a box leaves or rejoins the common shape as those properties change. The tests compare the
 * shape pointers held by the bodies and count the scene's shared entries. A contact log attached
 * to the scene shows whether swapping a shape under a resting box disturbs its contact.
 */
#include "platform/physics/internal/KitImpl.h"
#include "platform/physics/tests/KitSceneTest.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform::physics
{
namespace
{
class ContactLog final : public ContactReport
{
public:
    void OnContactNotify(const ContactPair&, std::uint32_t events) override { this->events.push_back(events); }
    // Events are bit masks, so one notification may match several kinds.
    bool Saw(std::uint32_t event) const
    {
        for (std::uint32_t e : events)
            if ((e & event) != 0)
                return true;
        return false;
    }
    std::vector<std::uint32_t> events;
};

class SharedShapes : public KitSceneTest
{
protected:
    void SetUp() override
    {
        KitSceneTest::SetUp();
        m_Scene->SetContactReport(&contacts);
        m_Scene->SetActorGroupPairFlags(0, 0, kContactStartTouch | kContactEndTouch);
        ActorDesc ground;
        // The ground's top lies at y = 0, and Box puts a box's centre at its half height, so boxes
        // start out touching it.
        ground.globalPose.position = {0.0f, -0.5f, 0.0f};
        ground.shapes.emplace_back();
        ground.shapes.back().dimensions = {20.0f, 0.5f, 20.0f};
        m_Scene->CreateActor(ground);
    }
    void TearDown() override
    {
        // The log is detached first, because the base class releases the SDK and m_Scene must not
        // be used after that.
        m_Scene->SetContactReport(nullptr);
        KitSceneTest::TearDown();
    }

    // A box resting on the ground at x.
    Actor& Box(float x, const Vec3& halfExtents = {0.5f, 0.5f, 0.5f})
    {
        return MakeBox({x, halfExtents.y, 0.0f}, halfExtents);
    }
    // This is the shape the body collides with, which may differ from the one the actor's own
    // Shape keeps.
    static const btCollisionShape* BulletShape(const Actor& actor) { return Impl(actor).body->getCollisionShape(); }
    std::size_t SharedCount() const { return static_cast<SceneImpl*>(m_Scene)->sharedShapes.size(); }
    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Scene->Simulate(1.0f / 60.0f);
            m_Scene->FetchResults();
        }
    }

    ContactLog contacts;
};

TEST_F(SharedShapes, AlikeMovingBoxesShareOneShapeWhileTheirSizeMaterialAndGroupAgree)
{
    Actor& a = Box(0.0f);
    Actor& b = Box(3.0f);
    Actor& wide = Box(6.0f, {1.0f, 0.5f, 0.5f});
    EXPECT_EQ(BulletShape(a), BulletShape(b));
    EXPECT_NE(BulletShape(a), BulletShape(wide));
    EXPECT_NE(BulletShape(a), Impl(*a.GetShape(0)).shape.get()) << "the own shape stays for queries and bounds";
    // One entry for a and b, one for the wide box; the ground adds none.
    EXPECT_EQ(SharedCount(), 2u);

    // Another material or group: a shape of its own kind; back again: the common one.
    const btCollisionShape* common = BulletShape(a);
    // Only b may move to another shape here: a still uses the common one, so that must not be
    // altered in place.
    b.GetShape(0)->SetMaterial(3);
    EXPECT_NE(BulletShape(b), common);
    EXPECT_EQ(BulletShape(b)->getUserIndex(), 3);
    b.GetShape(0)->SetMaterial(0);
    EXPECT_EQ(BulletShape(b), common);
    b.GetShape(0)->SetGroup(4);
    EXPECT_NE(BulletShape(b), common);
    b.GetShape(0)->SetGroup(0);
    EXPECT_EQ(BulletShape(b), common);

    // A second shape makes a compound, which lets the shared one go.
    ShapeDesc second;
    second.localPose.position = {0.0f, 1.0f, 0.0f};
    wide.CreateShape(second);
    EXPECT_TRUE(BulletShape(wide)->isCompound());
    // The compound is not counted, so just the entry used by a and b remains.
    EXPECT_EQ(SharedCount(), 1u);

    // The last user gone, nothing stays shared.
    m_Scene->ReleaseActor(a);
    m_Scene->ReleaseActor(b);
    EXPECT_EQ(SharedCount(), 0u);
}

TEST_F(SharedShapes, ABoxRestingOnTheGroundKeepsItsContactThroughAMaterialChange)
{
    Actor& box = Box(0.0f);
    // A second box of the same kind keeps the common shape in use, so the material change below
    // really has to split the first box off.
    Box(3.0f);
    Step(30);
    ASSERT_TRUE(contacts.Saw(kContactStartTouch));
    // Forget the first touch, so that what is seen later comes from the change alone.
    contacts.events.clear();
    box.GetShape(0)->SetMaterial(2);
    Step(30);
    EXPECT_FALSE(contacts.Saw(kContactEndTouch));
    EXPECT_FALSE(contacts.Saw(kContactStartTouch));
    EXPECT_NEAR(box.GetGlobalPosition().y, 0.5f, 0.05f);

    // A new size is a new shape: the contact starts again, at the new height.
    box.GetShape(0)->SetDimensions({0.5f, 1.0f, 0.5f});
    // The taller box starts with its underside at 0.5 - 1.0 = -0.5, sunk into the ground, and has
    // a full second to be pushed up to a centre height of 1.
    Step(60);
    EXPECT_NEAR(box.GetGlobalPosition().y, 1.0f, 0.05f);
}
} // namespace
} // namespace platform::physics
