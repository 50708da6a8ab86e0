/*
 * Exercises the table of manager slots: looking classes up by slot, filling slots through
 * validation or level setup, and emptying them when a manager is destroyed. The table is
 * process-wide state, so the fixture destroys the managers and clears the context after each test.
 * Global and level managers follow different rules, and the tests set them side by side.
 */
#include "engine/core/tests/support/CoreTestSupport.h"

#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/core/managers/DelayedCallManager.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/TagManager.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
using coretest::RenderSettings;
using coretest::TimeManager;

class ManagerContextTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        std::vector<Object*> managers;
        // The pointers are gathered first and destroyed afterwards, so no object leaves the
        // registry while it is being enumerated.
        Object::FindAllDerivedObjectPointers(kGameManagerClassID, &managers, false);
        for (Object* manager : managers)
            DestroySingleObject(manager);
        ClearManagerContext();
    }
};

TEST_F(ManagerContextTest, SlotsLookUpTheirClassesByName)
{
    const ManagerContext& context = GetManagerContext();
    EXPECT_EQ(context.classIDs[kTimeManager], kTimeManagerClassID);
    EXPECT_EQ(context.classIDs[kRenderSettingsManager], kRenderSettingsClassID);
    // Classes this build does not register are skipped by every pass.
    EXPECT_EQ(context.classIDs[kAudioManager], kUndefinedClassID);
    EXPECT_STREQ(GetManagerClassName(kTagManager), "TagManager");
    // One index below the first slot and one past the last answer null instead of reading outside
    // the table.
    EXPECT_EQ(GetGameManagerByIndex(-1), nullptr);
    EXPECT_EQ(GetGameManagerByIndex(kManagerCount), nullptr);
}

TEST_F(ManagerContextTest, DestroyingAManagerClearsItsSlot)
{
    TimeManager* time = ProduceObject<TimeManager>();
    SetManagerPtrInContext(kTimeManager, time);
    EXPECT_EQ(GetManager<TimeManager>(kTimeManager), time);
    // The slot holds a TimeManager, so asking for it as another type gives null, not a wrongly
    // typed pointer.
    EXPECT_EQ(GetManager<RenderSettings>(kTimeManager), nullptr);
    DestroySingleObject(time);
    EXPECT_FALSE(GameManagerExists(kTimeManager));
}

TEST_F(ManagerContextTest, ValidateReportsMissingAndDuplicateGlobalManagers)
{
    // Level slots are never reported.
    EXPECT_EQ(ValidateGlobalManagers(), " Missing TagManager Missing TimeManager Missing DelayedCallManager");
    ProduceObject<TagManager>();
    ProduceObject<DelayedCallManager>();

    TimeManager* first = ProduceObject<TimeManager>();
    EXPECT_EQ(ValidateGlobalManagers(), "");
    EXPECT_EQ(GetGameManagerByIndex(kTimeManager), first);

    ProduceObject<TimeManager>();
    EXPECT_EQ(ValidateGlobalManagers(), " Too many instances of TimeManager");
    // With two candidates validation empties the slot it had filled, unlike level setup, which
    // keeps one of them.
    EXPECT_EQ(GetGameManagerByIndex(kTimeManager), nullptr);
}

TEST_F(ManagerContextTest, SetupLevelManagersCreatesMissingOnesAndReplacesDestroyedOnes)
{
    std::vector<int> ids;
    CollectLevelGameManagerIDs(ids);
    EXPECT_TRUE(ids.empty());

    AwakeFromLoadQueue queue(kMemBaseObject);
    SetupLevelGameManagers(queue);
    auto* created = GetManager<RenderSettings>(kRenderSettingsManager);
    ASSERT_NE(created, nullptr);
    auto* time = GetManager<TimeManager>(kTimeManager);
    ASSERT_NE(time, nullptr);
    // The test never made a TimeManager, yet level setup leaves one in its global slot, already
    // reset.
    EXPECT_TRUE(time->m_WasReset);

    CollectLevelGameManagerIDs(ids);
    // Only the level manager's ID is collected; the TimeManager is global and also outlives
    // DestroyLevelGameManagers below.
    EXPECT_EQ(ids, std::vector<int>{created->GetInstanceID()});

    DestroyLevelGameManagers();
    EXPECT_EQ(GetGameManagerByIndex(kRenderSettingsManager), nullptr);
    EXPECT_EQ(GetGameManagerByIndex(kTimeManager), time);

    RenderSettings* sceneSettings = ProduceObject<RenderSettings>();
    SetupLevelGameManagers(queue);
    // An instance that already exists is adopted; no second one is created beside it.
    EXPECT_EQ(GetGameManagerByIndex(kRenderSettingsManager), sceneSettings);
}

TEST_F(ManagerContextTest, DuplicateManagersAfterASceneLoadAreReportedAndOneIsKept)
{
    RenderSettings* a = ProduceObject<RenderSettings>();
    RenderSettings* b = ProduceObject<RenderSettings>();
    engine_test::ConsoleCapture log(engine_test::LogEntries::kCollect);
    AwakeFromLoadQueue queue(kMemBaseObject);
    SetupLevelGameManagers(queue);
    EXPECT_EQ(log.EntriesContaining("Multiple managers are loaded of type: RenderSettings"), 1u);
    // The instance at the lower address is kept, whichever was made first. std::less orders
    // unrelated pointers, which a plain < does not guarantee.
    EXPECT_EQ(GetGameManagerByIndex(kRenderSettingsManager), std::min(a, b, std::less<RenderSettings*>()));
}
} // namespace

} // namespace Orvex
