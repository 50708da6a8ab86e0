#include "platform/physics/internal/KitImpl.h"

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
    bool Saw(std::uint32_t event) const
    {
        for (std::uint32_t e : events)
            if ((e & event) != 0)
                return true;
        return false;
    }
    std::vector<std::uint32_t> events;
};

class SharedShapes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sdk = Sdk::Create(nullptr);
        ASSERT_NE(sdk, nullptr);
        SceneDesc desc;
        desc.gravity = {0.0f, -9.81f, 0.0f};
        scene = sdk->CreateScene(desc);
        ASSERT_NE(scene, nullptr);
        scene->SetContactReport(&contacts);
        scene->SetActorGroupPairFlags(0, 0, kContactStartTouch | kContactEndTouch);
        ActorDesc ground;
        ground.globalPose.position = {0.0f, -0.5f, 0.0f};
        ShapeDesc plane;
        plane.dimensions = {20.0f, 0.5f, 20.0f};
        ground.shapes.push_back(plane);
        scene->CreateActor(ground);
    }
    void TearDown() override
    {
        scene->SetContactReport(nullptr);
        sdk->Release();
    }

    Actor& Box(float x, const Vec3& halfExtents = {0.5f, 0.5f, 0.5f})
    {
        BodyDesc body;
        body.mass = 1.0f;
        body.massSpaceInertia = {1.0f, 1.0f, 1.0f};
        ActorDesc desc;
        desc.body = &body;
        desc.globalPose.position = {x, halfExtents.y, 0.0f};
        ShapeDesc box;
        box.dimensions = halfExtents;
        desc.shapes.push_back(box);
        return *scene->CreateActor(desc);
    }
    static const btCollisionShape* BulletShape(const Actor& actor) { return Impl(actor).body->getCollisionShape(); }
    std::size_t SharedCount() const { return static_cast<SceneImpl*>(scene)->sharedShapes.size(); }
    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            scene->Simulate(1.0f / 60.0f);
            scene->FetchResults();
        }
    }

    Sdk* sdk = nullptr;
    Scene* scene = nullptr;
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
    EXPECT_EQ(SharedCount(), 2u);

    // Another material or group: a shape of its own kind; back again: the common one.
    const btCollisionShape* common = BulletShape(a);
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
    EXPECT_EQ(SharedCount(), 1u);

    // The last user gone, nothing stays shared.
    scene->ReleaseActor(a);
    scene->ReleaseActor(b);
    EXPECT_EQ(SharedCount(), 0u);
}

TEST_F(SharedShapes, ABoxRestingOnTheGroundKeepsItsContactThroughAMaterialChange)
{
    Actor& box = Box(0.0f);
    Box(3.0f);
    Step(30);
    ASSERT_TRUE(contacts.Saw(kContactStartTouch));
    contacts.events.clear();
    box.GetShape(0)->SetMaterial(2);
    Step(30);
    EXPECT_FALSE(contacts.Saw(kContactEndTouch));
    EXPECT_FALSE(contacts.Saw(kContactStartTouch));
    EXPECT_NEAR(box.GetGlobalPosition().y, 0.5f, 0.05f);

    // A new size is a new shape: the contact starts again, at the new height.
    box.GetShape(0)->SetDimensions({0.5f, 1.0f, 0.5f});
    Step(60);
    EXPECT_NEAR(box.GetGlobalPosition().y, 1.0f, 0.05f);
}
} // namespace
} // namespace platform::physics
