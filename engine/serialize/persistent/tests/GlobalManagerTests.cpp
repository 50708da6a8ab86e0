/*
 * Starts the global managers from a generated mainData file and checks which manager ends up in
 * which slot. MainData writes the file's text, with one manager left out or an extra object added
 * where a test needs a failure. PreloadStartupManagers and PlayerLoadGlobalManagers then load it;
 * both answer an error text that is empty on success. Managers and their slots are global state,
 * so the fixture clears them after each test.
 */
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"

#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/TagManager.h"
#include "engine/serialize/persistent/GlobalManagerLoading.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using namespace persisttest;

// Every global manager this test build registers, with its class name as given in the slot table.
std::string MainData(const std::string& leaveOut, const std::string& extra = "", const std::string& tagFields = "")
{
    std::string text = "file \"mainData\"\n";
    int localID = 1;
    for (const char* name : {"PlayerSettings", "InputManager", "TagManager", "TimeManager", "DelayedCallManager",
                             "BuildSettings", "GraphicsSettings", "QualitySettings"})
    {
        if (leaveOut != name)
            text += "object " + std::to_string(localID) + " " + name + "\n";
        // Fields belong to the object line before them, so the tag fields have to follow
        // TagManager directly.
        if (std::string(name) == "TagManager")
            text += tagFields;
        // Counts a left-out manager too, so the others keep their local IDs: without TagManager
        // (3), TimeManager is still 4.
        ++localID;
    }
    return text + extra;
}

class GlobalManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        DestroyAllObjectsOf(kGameManagerClassID);
        ClearManagerContext();
        ForgetFiles({"mainData"});
    }

    int ClassInSlot(int index)
    {
        // An empty slot answers -1, so a comparison with a class ID fails instead of dereferencing
        // null.
        Object* manager = GetGameManagerByIndex(index);
        return manager != nullptr ? manager->GetClassID() : -1;
    }
};

TEST_F(GlobalManagerTest, MainDataLoadsEveryGlobalManagerIntoItsSlot)
{
    WriteTestFiles(MainData("", "", "  tags = [\"Road\", \"\"]\n"));
    EXPECT_EQ(PreloadStartupManagers("mainData"), "");
    EXPECT_EQ(ClassInSlot(kPlayerSettingsManager), kPlayerSettingsClassID);
    EXPECT_EQ(ClassInSlot(kBuildSettingsManager), kBuildSettingsClassID);
    // The preload fills only some slots; the time manager has to wait for the full load below.
    EXPECT_FALSE(GameManagerExists(kTimeManager));

    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    const std::pair<int, int> expected[] = {
        {kPlayerSettingsManager, kPlayerSettingsClassID},
        {kInputManager, kInputManagerClassID},
        {kTagManager, kTagManagerClassID},
        {kTimeManager, kTimeManagerClassID},
        {kDelayedCallManager, kDelayedCallManagerClassID},
        {kBuildSettingsManager, kBuildSettingsClassID},
        {kQualitySettingsManager, kQualitySettingsClassID},
        {kGraphicsSettingsManager, kGraphicsSettingsClassID},
    };
    for (const auto& [slot, classID] : expected)
    {
        EXPECT_EQ(ClassInSlot(slot), classID) << slot;
        EXPECT_TRUE(GetGameManagerByIndex(slot)->IsPersistent()) << slot;
    }
    // Slots whose classes this build does not register stay empty; no level manager before a scene.
    EXPECT_FALSE(GameManagerExists(kAudioManager));
    EXPECT_FALSE(GameManagerExists(kRenderSettingsManager));
    // The tag manager was read: its user tag is entered.
    EXPECT_EQ(StringToTag("Road"), kFirstUserTag);
    // Low IDs are reserved once the managers are loaded.
    EXPECT_GT(GetPersistentManager().GetInstanceIDForPath("mainData", 100), 10000);
}

TEST_F(GlobalManagerTest, MissingTagManagerIsCreatedFromCode)
{
    WriteTestFiles(MainData("TagManager"));
    // The message goes to standard output, so capturing has to begin before the load; reading the
    // captured text ends it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "");
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Loading manager failed, creating from code 78\n"),
              std::string::npos);
    // An assertion that stops the test, since the next lines dereference the manager in this slot.
    ASSERT_EQ(ClassInSlot(kTagManager), kTagManagerClassID);
    EXPECT_STREQ(GetGameManagerByIndex(kTagManager)->GetName(), "TagManager");
    // Created from code, it has no stored object behind it and so is not persistent.
    EXPECT_FALSE(GetGameManagerByIndex(kTagManager)->IsPersistent());
}

TEST_F(GlobalManagerTest, TwoTimeManagersFailTheStart)
{
    // Local ID 40 lies clear of the 1 to 8 used by MainData, so this adds a second TimeManager
    // beside the regular one.
    WriteTestFiles(MainData("", "object 40 TimeManager\n"));
    ManagerList list;
    CollectGlobalManagersOfFile("mainData", list);
    // The eight regular managers and the extra one: collecting does not drop the duplicate.
    ASSERT_EQ(list.size(), 9u);
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
    // The loader takes one; the second is created when something loads it.
    InstanceIDToObject(GetPersistentManager().GetInstanceIDForPath("mainData", 40));
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData"), "PlayerLoadGlobalManagers:  Too many instances of TimeManager\n");
}

TEST_F(GlobalManagerTest, PreloadStopsAtTheFirstMissingManagerKeepingEarlierSlots)
{
    WriteTestFiles(MainData("BuildSettings"));
    // The index i counts from 0, so i=2 is the third manager to be preloaded. The two before it
    // keep their slots, and the graphics settings, though stored in the file, are not reached.
    EXPECT_EQ(PreloadStartupManagers("mainData"), "Could..... not preload global game manager #10   i=2");
    EXPECT_EQ(ClassInSlot(kPlayerSettingsManager), kPlayerSettingsClassID);
    EXPECT_EQ(ClassInSlot(kInputManager), kInputManagerClassID);
    EXPECT_FALSE(GameManagerExists(kGraphicsSettingsManager));
}
} // namespace

} // namespace Orvex
