/*
 * Checks how physics settings and materials pass between their serialized form, the engine objects
 * and the underlying physics kit. Reload writes the manager to bytes, lets a test patch them at
 * fixed offsets and reads them back, which exposes conversions and clamping. Other tests replace
 * the scene as a level load does, push material changes through AwakeAfterLoad, and compare
 * collider sizes with the dimensions of the kit's shapes. Materials come from ProduceObject and
 * are destroyed by the tests themselves.
 */
#include "engine/core/object/SerializeUtility.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PrimitiveColliders.h"
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "engine/transfer/FieldRenaming.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"
#include "platform/physics/Shape.h"
#include "tests/support/engine/TestGameObjects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace Orvex
{
namespace physics_test
{
using engine_test::AddNew;
using namespace platform::physics;

namespace
{
class Settings : public PhysicsWorld
{
protected:
    // Writes the manager, lets edit change the bytes, reads them back into it.
    template <class Edit>
    void Reload(Edit edit)
    {
        // The edit receives the manager's complete data, so whatever it leaves alone is read back
        // exactly as it was written.
        std::vector<std::uint8_t> bytes;
        WriteObjectToVector(*m_Manager, bytes);
        edit(bytes);
        ReadObjectFromVector(*m_Manager, bytes);
    }

    // Offsets of the floats after m_Gravity (12 bytes) and m_DefaultMaterial (8 bytes).
    static constexpr std::size_t kBounceOffset = 20;
    // The offsets follow from the layout: 12 + 8 = 20 for the first float, then 4 bytes per value.
    // A field inserted ahead of them moves them all.
    static constexpr std::size_t kSleepOffset = 24;
    static constexpr std::size_t kSolverOffset = 40;

    static float FloatAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
    {
        // The bytes are copied because a vector of bytes promises no float at that address; the
        // vector must reach at least offset + 4.
        float value;
        std::memcpy(&value, bytes.data() + offset, 4);
        return value;
    }
    template <class T>
    static void Put(std::vector<std::uint8_t>& bytes, std::size_t offset, T value)
    {
        // Exactly 4 bytes are copied, so T has to be a 4-byte type such as float or int.
        std::memcpy(bytes.data() + offset, &value, 4);
    }
};
} // namespace

TEST_F(Settings, KitBackedValuesWriteAsTheFileKeepsThem)
{
    std::vector<std::uint8_t> bytes;
    WriteObjectToVector(*m_Manager, bytes);
    EXPECT_FLOAT_EQ(FloatAt(bytes, kBounceOffset), 2.0f);
    EXPECT_NEAR(FloatAt(bytes, kSleepOffset), 0.15f, 1e-6f);
    // The file keeps the threshold as a positive 2, while the kit holds it negated.
    EXPECT_FLOAT_EQ(GetPhysicsSDK()->GetParameter(kParamBounceThreshold), -2.0f);
}

TEST_F(Settings, ReadValuesGoIntoTheKit)
{
    Reload(
        [](std::vector<std::uint8_t>& bytes)
        {
            Put(bytes, kBounceOffset, 3.0f);
            // The kit stores the square of the sleep velocity, so 0.5 in the file becomes 0.25
            // there.
            Put(bytes, kSleepOffset, 0.5f);
        });
    EXPECT_FLOAT_EQ(GetPhysicsSDK()->GetParameter(kParamBounceThreshold), -3.0f);
    EXPECT_FLOAT_EQ(GetPhysicsSDK()->GetParameter(kParamSleepLinearVelocitySquared), 0.25f);
}

TEST_F(Settings, SolverIterationsAreClampedOnRead)
{
    struct Case
    {
        int stored;
        int expected;
    };
    // The accepted range is 1 to 100: 0 is raised to 1, 500 is lowered to 100 and 12 passes
    // unchanged.
    for (const Case& c : {Case{0, 1}, Case{500, 100}, Case{12, 12}})
    {
        Reload([&](std::vector<std::uint8_t>& bytes) { Put(bytes, kSolverOffset, c.stored); });
        EXPECT_EQ(m_Manager->GetSolverIterationCount(), c.expected) << c.stored;
    }
}

TEST_F(Settings, OldFieldNamesAreRegistered)
{
    // The table is searched by class and old field name and yields the set of current names. The
    // misspelt strings are the lookup keys, so their spelling matters.
    const auto* bounce = GetFieldRenamingTable().Find("PhysicsManager", "m_BounceTreshold");
    const auto* bounciness = GetFieldRenamingTable().Find("PhysicMaterial", "bouncyness");
    ASSERT_NE(bounce, nullptr);
    ASSERT_NE(bounciness, nullptr);
    EXPECT_EQ(bounce->count("m_BounceThreshold"), 1u);
    EXPECT_EQ(bounciness->count("bounciness"), 1u);
}

TEST_F(Settings, LevelLoadResetsTheSceneAndReappliesEverything)
{
    auto* material = ProduceObject<PhysicMaterial>();
    material->Reset();
    material->bounciness = 1.5f;
    // Field writes reach the scene through AwakeAfterLoad, which also gives the material its
    // index. The bounciness of 1.5 arrives there as a restitution of 1.0.
    material->AwakeAfterLoad(kAwakeDefault);
    ASSERT_GE(material->GetMaterialIndex(), 0);
    EXPECT_FLOAT_EQ(GetMainScene()->SaveMaterial(material->GetMaterialIndex()).restitution, 1.0f);
    m_Manager->SetGravity(Vector3f(0, -5, 0));
    m_Manager->SetLayerCollisionWord(2, ~(1u << 7));
    Scene* before = GetMainScene();
    // The scene has to be empty here, since a scene with actors is left in place by the reset.
    ASSERT_EQ(before->GetActorCount(), 0);

    ResetSceneAfterLevelLoad();

    Scene* after = GetMainScene();
    EXPECT_NE(after, nullptr);
    // The material must be found under its old index, because that index was handed out before the
    // reset.
    EXPECT_TRUE(after->HasMaterial(material->GetMaterialIndex()));
    EXPECT_FLOAT_EQ(after->SaveMaterial(material->GetMaterialIndex()).restitution, 1.0f);
    EXPECT_FLOAT_EQ(after->GetGravity().y, -5.0f);
    // Bit 7 alone was cleared in word 2, so the neighbouring pair 2 and 6 has to go on colliding.
    EXPECT_FALSE(after->GetGroupCollisionFlag(2, 7));
    EXPECT_TRUE(after->GetGroupCollisionFlag(2, 6));
    EXPECT_NE(after->GetTriggerReport(), nullptr);
    DestroySingleObject(material);
}

TEST_F(Settings, LevelLoadLeavesAPopulatedSceneAlone)
{
    GameObject& object = NewObject("object", Vector3f());
    // One static collider is enough to make the scene count as populated, and the pointer then
    // stays the same.
    AddNew<BoxCollider>(object);
    Scene* before = GetMainScene();
    ResetSceneAfterLevelLoad();
    EXPECT_EQ(GetMainScene(), before);
}

TEST_F(Settings, DefaultMaterialFillsMaterialZero)
{
    auto* material = ProduceObject<PhysicMaterial>();
    material->Reset();
    material->dynamicFriction = 0.9f;
    material->AwakeAfterLoad(kAwakeDefault);
    m_Manager->SetDefaultMaterial(material);
    EXPECT_FLOAT_EQ(GetMainScene()->SaveMaterial(0).dynamicFriction, 0.9f);
    material->dynamicFriction = 0.2f;
    const int index = material->GetMaterialIndex();
    // Waking the material again keeps its index and also refreshes slot 0, because it is still the
    // default material.
    material->AwakeAfterLoad(kAwakeDefault);
    EXPECT_EQ(material->GetMaterialIndex(), index);
    EXPECT_FLOAT_EQ(GetMainScene()->SaveMaterial(0).dynamicFriction, 0.2f);
    // Without a default material, slot 0 returns to a dynamic friction of 0.6.
    m_Manager->SetDefaultMaterial(nullptr);
    EXPECT_FLOAT_EQ(GetMainScene()->SaveMaterial(0).dynamicFriction, 0.6f);
    DestroySingleObject(material);
}

TEST_F(Settings, AnisotropyNeedsADirectionOfAtLeastATenth)
{
    PhysicMaterial* material = ProduceObject<PhysicMaterial>();
    material->Reset();
    // A length of 0.05 is below the limit of 0.1 and leaves the flag off. At 0.2 the flag is set
    // and the direction is normalized, so y becomes 1.0.
    material->frictionDirection2 = Vector3f(0, 0.05f, 0);
    EXPECT_EQ(material->MakeKitDesc().flags & kMaterialAnisotropic, 0u);
    material->frictionDirection2 = Vector3f(0, 0.2f, 0);
    const MaterialDesc desc = material->MakeKitDesc();
    EXPECT_NE(desc.flags & kMaterialAnisotropic, 0u);
    EXPECT_FLOAT_EQ(desc.dirOfAnisotropy.y, 1.0f);
    DestroySingleObject(material);
}

TEST_F(Settings, PrimitiveSizesFollowTheWorldScale)
{
    GameObject& object = NewObject("object", Vector3f());
    object.QueryTransform()->SetLocalScale(Vector3f(2, -3, 0.5f));
    auto& box = AddNew<BoxCollider>(object);
    // Half extents are 0.5 times the absolute scale: 2 gives 1, -3 gives 1.5 and 0.5 gives 0.25.
    const Vec3 half = box.GetShape()->GetDimensions();
    EXPECT_FLOAT_EQ(half.x, 1.0f);
    EXPECT_FLOAT_EQ(half.y, 1.5f);
    EXPECT_FLOAT_EQ(half.z, 0.25f);

    GameObject& ball = NewObject("ball", Vector3f());
    ball.QueryTransform()->SetLocalScale(Vector3f(1, 4, 2));
    // A sphere can't be stretched, so the largest axis decides: 0.5 * 4 = 2.
    EXPECT_FLOAT_EQ(AddNew<SphereCollider>(ball).GetShape()->GetRadius(), 2.0f);

    struct Case
    {
        float height, radius;
        Vector3f scale;
        int direction;
        float kitHeight, kitRadius;
    };
    // The kit's height excludes the round caps: 2 - 2 * 0.5 = 1, and 0.5 - 1 would be negative, so
    // it stops at 1e-5. In the last case the x scale makes the radius 1.5 but the height stays 2
    // despite direction 0, and 2 - 3 again ends at 1e-5.
    for (const Case& c :
         {Case{2, 0.5f, Vector3f(1, 1, 1), 1, 1.0f, 0.5f}, Case{0.5f, 0.5f, Vector3f(1, 1, 1), 1, 1e-5f, 0.5f},
          Case{2, 0.5f, Vector3f(3, 1, 1), 0, 1e-5f, 1.5f}})
    {
        GameObject& pill = NewObject("pill", Vector3f());
        pill.QueryTransform()->SetLocalScale(c.scale);
        auto& capsule = AddNew<CapsuleCollider>(pill);
        capsule.SetDirection(c.direction);
        capsule.SetHeight(c.height);
        capsule.SetRadius(c.radius);
        EXPECT_FLOAT_EQ(capsule.GetShape()->GetHeight(), c.kitHeight);
        EXPECT_FLOAT_EQ(capsule.GetShape()->GetRadius(), c.kitRadius);
    }
}

TEST_F(Settings, ColliderCentreIsScaledWithTheParent)
{
    GameObject& parent = NewObject("parent", Vector3f());
    parent.QueryTransform()->SetLocalScale(Vector3f(2, 2, 2));
    GameObject& child = NewObject("child", Vector3f(), parent.QueryTransform());
    auto& box = AddNew<BoxCollider>(child);
    box.SetCenter(Vector3f(0, 1, 0));
    // The parent's scale of 2 doubles the local centre from 1 to 2, and the half extent from 0.5
    // to 1.
    EXPECT_NEAR(box.GetShape()->GetGlobalPose().position.y, 2.0f, 1e-5f);
    Vector3f center, extents;
    box.GetBounds(center, extents);
    EXPECT_NEAR(center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(extents.x, 1.0f, 1e-4f);
}

} // namespace physics_test

} // namespace Orvex
