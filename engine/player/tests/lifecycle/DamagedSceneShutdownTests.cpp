// Shutdown of a level whose damaged data the load repaired: every object is
// freed once.

#include "engine/base/Files.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/GameObject.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/serialize/persistent/PersistentManager.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedDataHome.h"
#include "tests/support/engine/StandInClass.h"
#include "tools/databuilder/DataBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Counts keyed by game object name. The first increment creates the entry at zero, so a name
// missing from the map means no destruction reached that object's Tracker.
std::map<std::string, int>& Destroyed()
{
    static std::map<std::string, int> destroyed;
    return destroyed;
}

// Counts how often its game object's destruction reaches it.
ORVEX_STAND_IN_CLASS(
    Tracker, Orvex::Component, 205, void WillDestroyComponent() override { ++Destroyed()[GetName()]; })
ORVEX_IMPLEMENT_STAND_IN(Tracker)

// root -> damaged -> child, with the middle game object's component list lost
// to damage: the load gives it a new transform and lists the old one beside
// it, which the root and the child still link to.
std::string DamagedScene()
{
    std::string scene = "file \"level.assets\"\n";
    // Writes a game object and its Tracker at id + 2; the transform at id + 1 is left to the
    // caller, because its links differ per object. For id 10 the list refers to 11 and 12. With
    // `listed` false the list stays empty, while the Tracker still names its game object.
    const auto gameObject = [](const char* name, int id, bool listed)
    {
        std::string text = "object " + std::to_string(id) + " GameObject\n  m_Name = \"" + name +
                           "\"\n  m_IsActive = true\n  m_Component = []\n";
        if (listed)
        {
            text += "  m_Component[0].first = 4\n  m_Component[0].second = ref " + std::to_string(id + 1) + "\n";
            text += "  m_Component[1].first = 205\n  m_Component[1].second = ref " + std::to_string(id + 2) + "\n";
        }
        text += "object " + std::to_string(id + 2) + " Tracker\n  m_GameObject = ref " + std::to_string(id) + "\n";
        return text;
    };
    scene += gameObject("root", 10, true);
    scene += "object 11 Transform\n  m_GameObject = ref 10\n  m_Children = [ref 21]\n";
    scene += gameObject("damaged", 20, false);
    scene += "object 21 Transform\n  m_GameObject = ref 20\n  m_Father = ref 11\n  m_Children = [ref 31]\n";
    scene += gameObject("child", 30, true);
    scene += "object 31 Transform\n  m_GameObject = ref 30\n  m_Father = ref 21\n";
    return scene;
}

// Starts the engine on a temporary folder. The test body calls CleanupEngine itself, as the state
// after it is what gets checked, so TearDown has just the persistent manager, the registries and
// the hooks left to undo.
class DamagedSceneShutdown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test writes its data under this folder and then asks for it by the bare name
        // "level.assets".
        SetWorkingDirectory(m_Home.Path());
        CreateObjectRegistries();
        CreatePersistentManager();
        // Has to be set before InitializeEngine, which calls it; without it the Tracker objects in
        // the file would have no registered class.
        GetEngineServiceHooks().registerAllClasses = []
        {
            RegisterCoreClassCallbacks();
            RegisterClassWithCallbacks<Tracker>();
        };
        ASSERT_TRUE(InitializeEngine());
    }
    void TearDown() override
    {
        DestroyPersistentManager();
        DestroyObjectRegistries();
        GetEngineServiceHooks() = EngineServiceHooks{};
    }

    engine_test::ScopedDataHome m_Home;
};
} // namespace

TEST_F(DamagedSceneShutdown, AHierarchyRepairedOnLoadIsFreedOnce)
{
    {
        DataBuilder builder;
        DataDescription description;
        std::string error;
        ASSERT_TRUE(ParseDataDescription(DamagedScene(), description, error)) << error;
        ASSERT_TRUE(builder.Build(description, error)) << error;
        ASSERT_TRUE(builder.WriteAll(m_Home.Path(), error)) << error;
    }
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    std::vector<int> instanceIDs;
    // Child first, then damaged, then root; within each the transform precedes its game object and
    // its Tracker.
    for (int localID : {31, 30, 32, 21, 20, 22, 11, 10, 12})
        instanceIDs.push_back(GetPersistentManager().GetInstanceIDForPath("level.assets", localID));
    for (int instanceID : instanceIDs)
        ASSERT_NE(InstanceIDToObject(instanceID), nullptr);
    // A level's objects stay in memory only, as a scene load leaves them.
    for (int instanceID : instanceIDs)
        GetPersistentManager().DetachObjectFromDisk(instanceID, false);
    // One message, since the root and the child list their transforms and need no repair.
    EXPECT_EQ(log.EntriesContaining("Transform component could not be found on game object. Adding one!"), 1u);

    CleanupEngine();
    // Comparing whole maps catches both a name that was missed and one counted twice. "damaged" is
    // expected too, although its file data lists no Tracker.
    EXPECT_EQ(Destroyed(), (std::map<std::string, int>{{"root", 1}, {"damaged", 1}, {"child", 1}}));
    EXPECT_EQ(Object::FindAllDerivedObjects(kObjectClassID, nullptr, false), 0) << "no object left";
}

} // namespace Orvex
