// Level loads through the preload manager over files written by the data
// builder. The persistence tests' environment registers the classes and
// creates the persistent manager; this file adds the preload data class.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/hooks/CallbackArrays.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/Component.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/player/LevelState.h"
#include "engine/player/PlayerModule.h"
#include "engine/serialize/persistent/tests/support/PersistTestSupport.h"
#include "engine/serialize/streaming/AsyncOperation.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/PreloadData.h"
#include "engine/serialize/streaming/PreloadManager.h"
#include "engine/serialize/streaming/StreamingHost.h"
#include "tests/support/engine/MessageRecorder.h"

namespace Orvex
{
std::vector<int> g_LoadedLevels;
using engine_test::MessageRecorder;
int g_SceneryID = 0;
std::vector<std::string> g_CallbackArrayCalls;

namespace
{
// What each global callback array sees when the level switch invokes it.
void AfterUnload()
{
    g_CallbackArrayCalls.push_back(std::string("unloaded, scenery ") +
                                   (InstanceIDToObjectNoLoad(g_SceneryID) ? "alive" : "gone") + ", messages " +
                                   std::to_string(MessageRecorder::Received().size()));
}
void AfterLevelLoaded()
{
    g_CallbackArrayCalls.push_back("loaded, messages " + std::to_string(MessageRecorder::Received().size()));
}

const bool kListenerRegistered = (engine_test::RegisterMessageRecorder(), true);
const bool kPreloadDataRegistered = (RegisterClassWithCallbacks<PreloadData>(), true);

const char* const kLevelFiles = R"(
file "sharedassets1.assets"
object 1 PreloadData
  m_Assets = [ref 3, ref "shared.assets" 1]
object 2 TestAsset
  m_Value = 20
object 3 TestAsset
  m_Value = 30
file "shared.assets"
object 1 TestAsset
  m_Value = 100
file "level1"
object 1 TestAsset
  m_Value = 1
object 2 TestAsset
  m_Value = 2
  m_Other = ref "sharedassets1.assets" 2
object 3 RenderSettings
)";

class LevelLoadingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(kPreloadDataRegistered && kListenerRegistered);
        MessageRecorder::Received().clear();
        WriteTestFiles(kLevelFiles);
        StartPlayerModule();
        g_LoadedLevels.clear();
        GetLevelSwitchHooks().levelWasLoaded = [](int level)
        {
            g_LoadedLevels.push_back(level);
            // The environment's time manager is a stand-in of another class,
            // which the level switch's next step would take for the real one.
            SetManagerPtrInContext(kTimeManager, nullptr);
        };
    }
    void TearDown() override
    {
        ShutdownPlayerModule();
        GetLevelSwitchHooks() = LevelSwitchHooks();
        GetPersistentManager().IntegrateAllLoadedObjects();
        DestroyAllObjectsOf(TestAsset::kClassID);
        DestroyAllObjectsOf(PreloadData::kClassID);
        ForgetFiles({"sharedassets1.assets", "shared.assets", "level1"});
    }

    std::vector<int> LiveValues()
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(TestAsset::kClassID, &objects, false);
        std::vector<int> values;
        for (Object* object : objects)
            values.push_back(static_cast<TestAsset*>(object)->m_Value);
        std::sort(values.begin(), values.end());
        return values;
    }
};

} // namespace

TEST_F(LevelLoadingTest, AsyncReplaceLoadReportsProgressAndAnnouncesTheLevel)
{
    // A kept listener hears the announcement; a plain scene object is unloaded.
    Orvex::GameObject& listener = CreateGameObject("Listener", "Transform", "MessageRecorder", nullptr);
    DontDestroyOnLoad(&listener);
    int sceneObject = CreateGameObject("Scenery", "Transform", nullptr).GetInstanceID();
    g_SceneryID = sceneObject;
    g_CallbackArrayCalls.clear();
    CallbackArray* arrays = GetGlobalCallbackArrays();
    arrays[kCallbackDuringLevelLoad].Register(&AfterUnload);
    arrays[kCallbackAfterLevelLoaded].Register(&AfterLevelLoaded);

    PreloadLevelOperation* operation = QueueLevelPreload("level1", "sharedassets1.assets", 1, kLoadLevelReplace, false);
    operation->SetAllowSceneActivation(false);
    EXPECT_TRUE(IsLoadingLevelOperation());
    float last = 0.0f;
    for (int frame = 0; frame < 2000 && operation->GetProgress() < 0.9f; ++frame)
    {
        UpdatePreloadingPerFrame();
        EXPECT_GE(operation->GetProgress(), last);
        last = operation->GetProgress();
    }
    // Loaded, waiting for activation: the level is not there yet.
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    for (int frame = 0; frame < 20; ++frame)
        UpdatePreloadingPerFrame();
    EXPECT_FALSE(operation->IsDone());
    EXPECT_TRUE(g_LoadedLevels.empty());
    EXPECT_TRUE(g_CallbackArrayCalls.empty());

    operation->SetAllowSceneActivation(true);
    for (int frame = 0; frame < 2000 && !operation->IsDone(); ++frame)
        UpdatePreloadingPerFrame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(g_LoadedLevels, std::vector<int>{1});
    EXPECT_EQ(MessageRecorder::Received(), std::vector<std::string>{"level 1"});
    // The unload array runs once the old scene is gone, the loaded array after the announcement.
    EXPECT_EQ(g_CallbackArrayCalls,
              (std::vector<std::string>{"unloaded, scenery gone, messages 0", "loaded, messages 1"}));
    arrays[kCallbackDuringLevelLoad].Unregister(&AfterUnload);
    arrays[kCallbackAfterLevelLoaded].Unregister(&AfterLevelLoaded);
    EXPECT_EQ(InstanceIDToObjectNoLoad(sceneObject), nullptr);
    EXPECT_EQ(GetLoadedLevelIndex(), 1);
    EXPECT_FALSE(IsLoadingLevelOperation());
    // The preload list, the shared assets and the level's objects are live.
    EXPECT_EQ(LiveValues(), (std::vector<int>{1, 2, 20, 30, 100}));
    std::vector<Object*> assets;
    Object::FindAllDerivedObjectPointers(TestAsset::kClassID, &assets, false);
    auto levelObject = std::find_if(assets.begin(), assets.end(),
                                    [](Object* object) { return static_cast<TestAsset*>(object)->m_Value == 2; });
    ASSERT_NE(levelObject, assets.end());
    const std::vector<AwakeFromLoadMode>& modes = static_cast<TestAsset*>(*levelObject)->m_AwakeModes;
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0], kAwakeFromFileThreaded);
    EXPECT_NE(GetGameManagerByIndex(kRenderSettingsManager), nullptr);
    operation->Release();
    DestroyObjectHighLevel(&listener);
}

namespace
{
std::vector<std::string> g_Collections;
}

// After a level replaces the scene, the unused assets are collected and then
// the whole script heap, once each.
TEST_F(LevelLoadingTest, AReplacingLoadCollectsUnusedAssetsThenTheWholeScriptHeap)
{
    const UnusedAssetCollector assetsBefore = GetUnusedAssetCollector();
    const ScriptHeapCollector scriptsBefore = GetScriptHeapCollector();
    g_Collections.clear();
    SetUnusedAssetCollector([](bool searchScripts)
                            { g_Collections.push_back(searchScripts ? "assets, scripts searched" : "assets"); });
    SetScriptHeapCollector([] { g_Collections.push_back("whole script heap"); });
    PreloadLevelOperation* operation = QueueLevelPreload("level1", "", 1, kLoadLevelReplace, true);
    UpdatePreloadingPerFrame();
    EXPECT_TRUE(operation->IsDone());
    SetUnusedAssetCollector(assetsBefore);
    SetScriptHeapCollector(scriptsBefore);
    EXPECT_EQ(g_Collections, (std::vector<std::string>{"assets, scripts searched", "whole script heap"}));
    operation->Release();
}

// The clean-up after a replacing load runs each module's step once, in
// order: what the scene before left goes first, then the script heap, then
// the new scene's particles, and its quality level comes last.
TEST_F(LevelLoadingTest, AReplacingLoadRunsEachCleanUpStepOnceInOrder)
{
    const UnusedAssetCollector assetsBefore = GetUnusedAssetCollector();
    const ScriptHeapCollector scriptsBefore = GetScriptHeapCollector();
    const StreamingHostHooks hooksBefore = GetStreamingHostHooks();
    g_Collections.clear();
    SetUnusedAssetCollector([](bool) { g_Collections.push_back("unused assets"); });
    SetScriptHeapCollector([] { g_Collections.push_back("whole script heap"); });
    StreamingHostHooks& hooks = GetStreamingHostHooks();
    hooks.clearTextMeshCache = [] { g_Collections.push_back("text mesh cache"); };
    hooks.collectUnusedTemporaryRenderTextures = [] { g_Collections.push_back("temporary render textures"); };
    hooks.invalidateDeviceState = [] { g_Collections.push_back("device state"); };
    hooks.updateParticles = [] { g_Collections.push_back("particles"); };
    hooks.reapplyQualityLevel = [] { g_Collections.push_back("quality level"); };
    PreloadLevelOperation* operation = QueueLevelPreload("level1", "", 1, kLoadLevelReplace, true);
    UpdatePreloadingPerFrame();
    EXPECT_TRUE(operation->IsDone());
    SetUnusedAssetCollector(assetsBefore);
    SetScriptHeapCollector(scriptsBefore);
    GetStreamingHostHooks() = hooksBefore;
    EXPECT_EQ(g_Collections, (std::vector<std::string>{"unused assets", "text mesh cache", "temporary render textures",
                                                       "device state", "whole script heap", "particles",
                                                       "quality level"}));
    operation->Release();
}

// The first level applies the quality level too: its managers came with it.
TEST_F(LevelLoadingTest, TheFirstLevelReappliesTheQualityLevel)
{
    const StreamingHostHooks hooksBefore = GetStreamingHostHooks();
    g_Collections.clear();
    GetStreamingHostHooks().reapplyQualityLevel = [] { g_Collections.push_back("quality level"); };
    PreloadLevelOperation* operation = QueueLevelPreload("level1", "", 0, kLoadFirstLevel, true);
    UpdatePreloadingPerFrame();
    EXPECT_TRUE(operation->IsDone());
    GetStreamingHostHooks() = hooksBefore;
    EXPECT_EQ(g_Collections, (std::vector<std::string>{"quality level"}));
    operation->Release();
}

TEST_F(LevelLoadingTest, PreloadListOnlyCompletesOnTheLoadingThread)
{
    PreloadLevelOperation* operation = QueueLevelPreload("", "sharedassets1.assets", -1, kLoadPreloadListOnly, true);
    EXPECT_FALSE(operation->HasIntegrateMainThread());
    UpdatePreloadingPerFrame(); // must complete: waits for the whole queue
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(LiveValues(), (std::vector<int>{30, 100}));
    EXPECT_TRUE(g_LoadedLevels.empty());
    operation->Release();

    PreloadLevelOperation* completed = CreateCompletedLevelOperation();
    EXPECT_TRUE(completed->IsDone());
    EXPECT_FLOAT_EQ(completed->GetProgress(), 1.0f);
    completed->Release();
}

TEST_F(LevelLoadingTest, AdditiveLoadKeepsTheCurrentSceneManagers)
{
    PreloadLevelOperation* first = QueueLevelPreload("level1", "", 1, kLoadLevelReplace, true);
    UpdatePreloadingPerFrame();
    ASSERT_TRUE(first->IsDone());
    Object* managerBefore = GetGameManagerByIndex(kRenderSettingsManager);
    ASSERT_NE(managerBefore, nullptr);
    first->Release();

    ForgetFiles({"level1"});
    PreloadLevelOperation* added = QueueLevelPreload("level1", "", 2, kLoadLevelAdditive, true);
    UpdatePreloadingPerFrame();
    ASSERT_TRUE(added->IsDone());
    EXPECT_EQ(GetGameManagerByIndex(kRenderSettingsManager), managerBefore);
    EXPECT_TRUE(g_LoadedLevels == std::vector<int>{1}); // additive loads do not switch the level
    added->Release();
}

} // namespace Orvex
