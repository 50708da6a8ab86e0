/*
 * Checks how object graphs are copied, using a small hierarchy whose scripts hold references both
 * inside and outside the part being cloned. Cloning pairs each source's instance ID with that of
 * its copy, and references are rewritten through those pairs, so links within the copied subtree
 * move to the clones while other links stay put. CloneObject also awakens the result, whereas the
 * variant that takes a table leaves this step to the caller. Clones have no parent, so destroying
 * the fixture's World does not reach them and each test destroys its own.
 */
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/CloneObject.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/tests/rules/ComponentRulesTestSupport.h"
#include "engine/core/tests/rules/RuleTestClasses.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orvex
{
using namespace ruletest;

namespace
{
// The cast is valid because a successful add returns a component of exactly the requested class.
Referencer& AddReferencer(GameObject& gameObject)
{
    return *static_cast<Referencer*>(AddComponent(gameObject, Referencer::kClassID));
}

// Enemy -> (Gun -> Barrel), Shield; Gun's referencer points at Barrel and at a material.
class CloneObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // World sits above Enemy so that a clone of Enemy has a parent and a reference target that
        // lie outside the copied subtree.
        world = &NewGameObject("World");
        enemy = &NewGameObject("Enemy", world->QueryTransform());
        gun = &NewGameObject("Gun", enemy->QueryTransform());
        barrel = &NewGameObject("Barrel", gun->QueryTransform());
        shield = &NewGameObject("Shield", enemy->QueryTransform());
        material = ProduceObject<Material>();
        material->SetName("Paint");
        gunScript = &AddReferencer(*gun);
        gunScript->m_First = barrel->QueryTransform();
        gunScript->m_Second = material;
        gunScript->m_Value = 7;
        enemyScript = &AddReferencer(*enemy);
        // One reference leads to a script inside Enemy's subtree and the other to World outside
        // it, covering both the remapped and the kept case.
        enemyScript->m_First = gunScript;
        enemyScript->m_Second = world;
        enemy->QueryTransform()->SetLocalPosition(Vector3f(1, 2, 3));
        gun->QueryTransform()->SetLocalPosition(Vector3f(0, 5, 0));
    }
    void TearDown() override
    {
        DestroyGameObjectHierarchy(*world);
        // The material belongs to no game object, so destroying the hierarchy leaves it alive and
        // it needs its own call.
        DestroySingleObject(material);
    }

    static GameObject& ChildOf(GameObject& gameObject, int index)
    {
        return gameObject.QueryTransform()->GetChild(index)->GetGameObject();
    }

    GameObject* world = nullptr;
    GameObject* enemy = nullptr;
    GameObject* gun = nullptr;
    GameObject* barrel = nullptr;
    GameObject* shield = nullptr;
    Material* material = nullptr;
    Referencer* gunScript = nullptr;
    Referencer* enemyScript = nullptr;
};
} // namespace

TEST_F(CloneObjectTest, AClonedHierarchyKeepsItsShapeAndRemapsInternalReferences)
{
    auto* clone = static_cast<GameObject*>(CloneObject(*enemy));
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, enemy);
    // Only the root of the clone gets the suffix; the checks on the children below expect plain
    // names.
    EXPECT_STREQ(clone->GetName(), "Enemy(Clone)");
    Transform* root = clone->QueryTransform();
    EXPECT_EQ(root->GetParent(), nullptr) << "parents are not cloned";
    EXPECT_EQ(root->GetLocalPosition(), Vector3f(1, 2, 3));
    ASSERT_EQ(root->GetChildrenCount(), 2);
    GameObject& gunClone = ChildOf(*clone, 0);
    EXPECT_STREQ(gunClone.GetName(), "Gun") << "children keep their names";
    EXPECT_STREQ(ChildOf(*clone, 1).GetName(), "Shield");
    EXPECT_EQ(gunClone.QueryTransform()->GetParent(), root);
    EXPECT_EQ(gunClone.QueryTransform()->GetLocalPosition(), Vector3f(0, 5, 0));
    ASSERT_EQ(gunClone.GetComponentCount(), 2);
    GameObject& barrelClone = ChildOf(gunClone, 0);

    // Index 0 is the Transform, so the referencer added in SetUp is at index 1.
    auto& gunCloneScript = *static_cast<Referencer*>(gunClone.GetComponentAtIndex(1));
    EXPECT_EQ(gunCloneScript.m_Value, 7);
    EXPECT_EQ(gunCloneScript.m_First.GetInstanceID(), barrelClone.QueryTransform()->GetInstanceID())
        << "a reference into the clone set names the clone";
    EXPECT_EQ(gunCloneScript.m_Second.GetInstanceID(), material->GetInstanceID()) << "assets stay shared";
    auto& enemyCloneScript = *static_cast<Referencer*>(clone->GetComponentAtIndex(1));
    EXPECT_EQ(enemyCloneScript.m_First.GetInstanceID(), gunCloneScript.GetInstanceID());
    EXPECT_EQ(enemyCloneScript.m_Second.GetInstanceID(), world->GetInstanceID()) << "outside the subtree: kept";

    EXPECT_TRUE(clone->IsActiveInHierarchy()) << "awoken and activated";
    EXPECT_TRUE(gunCloneScript.IsActiveInHierarchy());
    EXPECT_EQ(gunScript->m_First.GetInstanceID(), barrel->QueryTransform()->GetInstanceID()) << "source untouched";

    auto* again = static_cast<GameObject*>(CloneObject(*clone));
    // The suffix is appended to whatever name the source has, even one that already ends with it.
    EXPECT_STREQ(again->GetName(), "Enemy(Clone)(Clone)");
    DestroyGameObjectHierarchy(*again);
    DestroyGameObjectHierarchy(*clone);
}

TEST_F(CloneObjectTest, CloningAComponentClonesItsGameObjectSubtreeOnly)
{
    // The returned pointer is the copy of the component that was passed in, while the copied
    // subtree starts at its game object. Gun and Barrel are therefore cloned, but Enemy and Shield
    // are not.
    auto* clone = static_cast<Referencer*>(CloneObject(*gunScript));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetClassID(), Referencer::kClassID);
    GameObject& gunClone = clone->GetGameObject();
    EXPECT_STREQ(gunClone.GetName(), "Gun(Clone)");
    EXPECT_EQ(gunClone.QueryTransform()->GetParent(), nullptr);
    ASSERT_EQ(gunClone.QueryTransform()->GetChildrenCount(), 1);
    EXPECT_STREQ(ChildOf(gunClone, 0).GetName(), "Barrel");
    DestroyGameObjectHierarchy(gunClone);
}

TEST_F(CloneObjectTest, AnAssetIsClonedAloneAndHiddenSourcesGiveVisibleClones)
{
    material->SetHideFlags(1);
    auto* clone = static_cast<Material*>(CloneObject(*material));
    ASSERT_NE(clone, nullptr);
    EXPECT_STREQ(clone->GetName(), "Paint(Clone)");
    EXPECT_EQ(clone->GetHideFlags(), 0);
    EXPECT_EQ(material->GetHideFlags(), 1);
    DestroySingleObject(clone);
}

TEST_F(CloneObjectTest, InstantiatePlacesTheRootAtTheWorldPose)
{
    // Moving World puts Enemy at (101, 2, 3) in world space, so a parent offset leaking into the
    // clone would show up in the position checks.
    world->QueryTransform()->SetLocalPosition(Vector3f(100, 0, 0));
    // A turn of 1 radian about the y axis: a unit quaternion stores the sine and cosine of half
    // the angle, here 0.5.
    const Quaternionf rotation(0, std::sin(0.5f), 0, std::cos(0.5f));
    auto* clone = static_cast<GameObject*>(InstantiateObject(*enemy, Vector3f(4, 5, 6), rotation));
    ASSERT_NE(clone, nullptr);
    Transform* root = clone->QueryTransform();
    EXPECT_EQ(root->GetParent(), nullptr);
    const Vector3f position = root->GetPosition();
    EXPECT_NEAR(position.x, 4, 1e-5f);
    EXPECT_NEAR(position.y, 5, 1e-5f);
    EXPECT_NEAR(position.z, 6, 1e-5f);
    EXPECT_NEAR(root->GetLocalRotation().y, rotation.y, 1e-5f);
    EXPECT_NEAR(root->GetLocalRotation().w, rotation.w, 1e-5f);
    DestroyGameObjectHierarchy(*clone);
}

TEST_F(CloneObjectTest, WithATableTheClonesWaitForTheCallerToAwakeThem)
{
    TempRemapTable table;
    auto* clone =
        static_cast<GameObject*>(InstantiateObjectWithTable(*enemy, Vector3f(), Quaternionf(0, 0, 0, 1), table));
    ASSERT_NE(clone, nullptr);
    // The sum is 10. World and the material get no pair although the scripts refer to them,
    // because they are not cloned.
    EXPECT_EQ(table.Pairs().size(), 4u * 1 + 4u + 2u) << "4 game objects, 4 transforms, 2 referencers";
    EXPECT_TRUE(std::is_sorted(table.Pairs().begin(), table.Pairs().end()));
    EXPECT_EQ(table.Find(enemy->GetInstanceID()), clone->GetInstanceID());
    EXPECT_FALSE(clone->IsInActiveList()) << "not awoken yet";
    // Needs the table filled by the call above, since its pairs are what identify the clones to
    // awaken.
    AwakeClonedObjects(table);
    EXPECT_TRUE(clone->IsInActiveList());
    DestroyGameObjectHierarchy(*clone);
}

TEST(TempRemapTable, InsertKeepsOrderAndIgnoresKnownSources)
{
    TempRemapTable table;
    table.Insert(5, -50);
    table.Insert(-3, -30);
    // The source 5 is already known, so this insert changes nothing and the pair keeps -50.
    table.Insert(5, -99);
    table.Insert(1, -10);
    EXPECT_EQ(table.Pairs(), (std::vector<TempRemapTable::Pair>{{-3, -30}, {1, -10}, {5, -50}}));
    RemapFunctorTempRemapTable functor(table);
    EXPECT_EQ(functor.GenerateInstanceID(1, 0), -10);
    // An ID without a pair comes back unchanged, which is how references to shared assets and to
    // objects outside the subtree survive cloning.
    EXPECT_EQ(functor.GenerateInstanceID(2, 0), 2);
}

} // namespace Orvex
