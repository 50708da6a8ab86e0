/*
 * Checks the hand-built game objects against the live object counts of the object model, and that
 * the manager slots have their class IDs. Both depend on the engine environment registered here
 * before the tests run.
 */
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"

#include "engine/core/managers/ManagerContext.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
using engine_test::DestroyHierarchy;
using engine_test::NewGameObject;

namespace
{

// Registered during static initialization, ahead of the test run; googletest takes ownership of
// the environment and deletes it.
[[maybe_unused]] const auto* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment);

// The returned number is the result; the list itself is dropped.
int LiveObjectsOf(int classID)
{
    std::vector<int> found;
    return Object::FindAllDerivedObjects(classID, &found, false);
}

} // namespace

TEST(EngineClassesEnvironment, TheManagerSlotsKnowTheirClasses)
{
    EXPECT_NE(GetManagerContext().classIDs[kTagManager], -1);
}

TEST(TestGameObjects, AHierarchyIsBuiltAndDestroyedWhole)
{
    // Counts are compared with these starting values, so objects that already exist do not matter.
    const int gameObjectsBefore = LiveObjectsOf(Orvex::GameObject::kClassID);
    const int transformsBefore = LiveObjectsOf(Transform::kClassID);

    Orvex::GameObject& root = NewGameObject("root");
    Orvex::GameObject& child = NewGameObject("child", root.QueryTransform());
    // Left inactive, so destruction is tried on active and inactive objects alike.
    NewGameObject("grandchild", child.QueryTransform(), false);
    EXPECT_TRUE(root.IsActive());
    EXPECT_EQ(root.QueryTransform()->GetChildrenCount(), 1);
    EXPECT_EQ(child.QueryTransform()->GetParent(), root.QueryTransform());
    EXPECT_EQ(LiveObjectsOf(Orvex::GameObject::kClassID), gameObjectsBefore + 3);

    DestroyHierarchy(root);
    EXPECT_EQ(LiveObjectsOf(Orvex::GameObject::kClassID), gameObjectsBefore);
    EXPECT_EQ(LiveObjectsOf(Transform::kClassID), transformsBefore);
}

} // namespace Orvex
