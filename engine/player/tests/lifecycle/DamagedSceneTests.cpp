// Levels whose damaged data the load repaired: no hierarchy keeps a transform
// without its game object, and shutdown frees every object once.

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/StandInClass.h"
#include "tools/databuilder/DataBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
std::map<std::string, int>& Destroyed()
{
    static std::map<std::string, int> destroyed;
    return destroyed;
}

// Counts how often its game object's destruction reaches it.
ORVEX_STAND_IN_CLASS(
    Tracker, Orvex::Component, 205, void WillDestroyComponent() override { ++Destroyed()[GetName()]; })
ORVEX_IMPLEMENT_STAND_IN(Tracker)

std::string GameObjectText(const char* name, int id, bool listed)
{
    const std::string transform = std::to_string(id + 1);
    const std::string tracker = std::to_string(id + 2);
    std::string text = "object " + std::to_string(id) + " GameObject\n  m_Name = \"" + name +
                       "\"\n  m_IsActive = true\n  m_Component = []\n";
    if (listed)
    {
        text += "  m_Component[0].first = 4\n  m_Component[0].second = ref " + transform + "\n";
        text += "  m_Component[1].first = 205\n  m_Component[1].second = ref " + tracker + "\n";
    }
    text += "object " + tracker + " Tracker\n  m_GameObject = ref " + std::to_string(id) + "\n";
    return text;
}

// root -> middle -> child; `middleGameObject` false: the middle transform names no game object;
// `rootUnderChild`: the child names the root as its own child, closing a loop.
std::string Scene(const std::string& pathName, bool middleListed, bool middleGameObject, bool rootUnderChild = false)
{
    std::string scene = "file \"" + pathName + "\"\n";
    scene += GameObjectText("root", 10, true);
    scene += "object 11 Transform\n  m_GameObject = ref 10\n  m_Children = [ref 21]\n";
    if (rootUnderChild)
        scene += "  m_Father = ref 31\n";
    if (middleGameObject)
        scene += GameObjectText("middle", 20, middleListed);
    scene += "object 21 Transform\n";
    if (middleGameObject)
        scene += "  m_GameObject = ref 20\n";
    scene += "  m_Father = ref 11\n  m_Children = [ref 31]\n";
    scene += GameObjectText("child", 30, true);
    scene += "object 31 Transform\n  m_GameObject = ref 30\n  m_Father = ref 21\n";
    if (rootUnderChild)
        scene += "  m_Children = [ref 11]\n";
    return scene;
}

class DamagedScene : public ::testing::Test
{
protected:
    // The engine starts once per process.
    static void SetUpTestSuite()
    {
        s_Home = std::make_unique<engine_test::ScopedDataHome>();
        SetWorkingDirectory(s_Home->Path());
        CreateObjectRegistries();
        CreatePersistentManager();
        GetEngineServiceHooks().registerAllClasses = []
        {
            RegisterCoreClassCallbacks();
            RegisterClassWithCallbacks<Tracker>();
        };
        ASSERT_TRUE(InitializeEngine());
    }
    static void TearDownTestSuite()
    {
        CleanupEngine();
        DestroyPersistentManager();
        DestroyObjectRegistries();
        GetEngineServiceHooks() = EngineServiceHooks{};
        s_Home.reset();
    }
    void SetUp() override { Destroyed().clear(); }

    // Loads every object of the scene, child first, and keeps it in memory only, as a level load leaves it.
    void Load(const std::string& pathName, const std::string& text)
    {
        DataBuilder builder;
        DataDescription description;
        std::string error;
        ASSERT_TRUE(ParseDataDescription(text, description, error)) << error;
        ASSERT_TRUE(builder.Build(description, error)) << error;
        ASSERT_TRUE(builder.WriteAll(s_Home->Path(), error)) << error;
        std::vector<int> instanceIDs;
        for (int localID : {31, 30, 32, 21, 20, 22, 11, 10, 12})
            instanceIDs.push_back(GetPersistentManager().GetInstanceIDForPath(pathName, localID));
        for (int instanceID : instanceIDs)
            InstanceIDToObject(instanceID);
        for (int instanceID : instanceIDs)
            GetPersistentManager().DetachObjectFromDisk(instanceID, false);
        m_Root = static_cast<GameObject*>(InstanceIDToObjectNoLoad(instanceIDs[7]));
        m_Child = static_cast<GameObject*>(InstanceIDToObjectNoLoad(instanceIDs[1]));
        m_Middle = InstanceIDToObjectNoLoad(instanceIDs[3]);
    }

    static std::unique_ptr<engine_test::ScopedDataHome> s_Home;
    GameObject* m_Root = nullptr;
    GameObject* m_Child = nullptr;
    Object* m_Middle = nullptr;
};
std::unique_ptr<engine_test::ScopedDataHome> DamagedScene::s_Home;
} // namespace

// The middle game object's component list lost to damage: the load gives it
// a new transform and lists the old one beside it, which the root and the
// child still link to.
TEST_F(DamagedScene, AHierarchyRepairedOnLoadIsFreedOnce)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    Load("lost-list.assets", Scene("lost-list.assets", false, true));
    EXPECT_EQ(log.EntriesContaining("Transform component could not be found on game object. Adding one!"), 1u);

    DestroyAllObjects();
    EXPECT_EQ(Destroyed(), (std::map<std::string, int>{{"root", 1}, {"middle", 1}, {"child", 1}}));
    EXPECT_EQ(Object::FindAllDerivedObjects(kObjectClassID, nullptr, false), 0) << "no object left";
}

// A transform naming no game object leaves the hierarchy as it loads: a walk
// of the root's children, managed or native, never meets it.
TEST_F(DamagedScene, ATransformWithoutAGameObjectLeavesTheHierarchy)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    Load("no-owner.assets", Scene("no-owner.assets", true, false));
    ASSERT_NE(m_Root, nullptr);
    ASSERT_NE(m_Child, nullptr);
    ASSERT_NE(m_Middle, nullptr);
    EXPECT_EQ(log.EntriesContaining("Transform has no game object; it is taken out of its hierarchy"), 1u)
        << log.Text();
    EXPECT_EQ(m_Root->QueryTransform()->GetChildrenCount(), 0);
    EXPECT_EQ(m_Child->QueryTransform()->GetParent(), nullptr);
    EXPECT_EQ(static_cast<Transform*>(m_Middle)->GetParent(), nullptr);

    DestroyAllObjects();
    EXPECT_EQ(Destroyed(), (std::map<std::string, int>{{"root", 1}, {"child", 1}}));
    EXPECT_EQ(Object::FindAllDerivedObjects(kObjectClassID, nullptr, false), 0) << "no object left";
}

// A parent link that closes a loop (the root made its own grandchild's
// child) is dropped as it loads, with one error: the hierarchy is a tree
// again, whose walks end, and every object is freed once.
TEST_F(DamagedScene, AParentLinkClosingACycleIsDroppedWithOneError)
{
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    Load("cycle.assets", Scene("cycle.assets", true, true, true));
    ASSERT_NE(m_Root, nullptr);
    ASSERT_NE(m_Child, nullptr);
    EXPECT_EQ(log.EntriesContaining("its parent link closes a cycle in its hierarchy; the link is dropped"), 1u)
        << log.Text();
    EXPECT_EQ(log.EntriesContaining("Transform of \""), 1u) << log.Text();
    const std::vector<const Transform*> transforms = {m_Root->QueryTransform(), static_cast<Transform*>(m_Middle),
                                                      m_Child->QueryTransform()};
    for (const Transform* start : transforms)
    {
        int depth = 0;
        for (const Transform* t = start; t != nullptr && depth < 10; t = t->GetParent())
            ++depth;
        EXPECT_LE(depth, 3) << "a walk to the root ends";
    }
    int children = 0;
    for (const Transform* t : transforms)
        children += t->GetChildrenCount();
    EXPECT_EQ(children, 2) << "three transforms in one tree";

    DestroyAllObjects();
    EXPECT_EQ(Destroyed(), (std::map<std::string, int>{{"root", 1}, {"middle", 1}, {"child", 1}}));
    EXPECT_EQ(Object::FindAllDerivedObjects(kObjectClassID, nullptr, false), 0) << "no object left";
}

} // namespace Orvex
