/*
 * Drives the level-switching functions against a two-level build made of placeholder files in a
 * temporary folder. The fixture registers newly produced managers and resets the shared level
 * state and hook table around each test. Tests then install single hooks, some of which record
 * their calls in the two file-level vectors, and check what resolving a level, completing a load
 * or changing the background setting leaves behind.
 */
#include "engine/player/LevelState.h"
#include "engine/player/tests/support/PlayerTestSupport.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/ScopedTempFolder.h"
#include "tests/support/engine/TestGameObjects.h"

#include "engine/base/Files.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/TimeManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Orvex
{
using engine_test::ConsoleCapture;
using engine_test::DestroyHierarchy;
using engine_test::NewGameObject;

namespace
{

// Hook lambdas here capture nothing, so they record into these globals, which outlive a test and
// are emptied in SetUp.
std::vector<std::string> gSteps;
std::vector<int> gPauseStates;

class LevelStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must come first, since an ofstream creates a file but not its parents.
        std::filesystem::create_directories(m_Bundle + "/Data");
        for (const char* file : {"mainData", "level0"})
            std::ofstream(m_Bundle + "/Data/" + file) << "level";
        SetApplicationBundlePath(m_Bundle);

        m_Build = ProduceObject<BuildSettings>();
        // List order gives the build index: Main is 0 and Race is 1.
        m_Build->SetLevels({"Scenes/Main.a", "Scenes/Race.a"});
        SetManagerPtrInContext(kBuildSettingsManager, m_Build);
        m_Settings = ProduceObject<PlayerSettings>();
        SetManagerPtrInContext(kPlayerSettingsManager, m_Settings);
        m_Time = ProduceObject<TimeManager>();
        SetManagerPtrInContext(kTimeManager, m_Time);

        gSteps.clear();
        gPauseStates.clear();
        GetLevelSwitchHooks() = LevelSwitchHooks{};
        ResetLevelState(0);
    }
    void TearDown() override
    {
        // The hook table is shared, so a lambda left in it would still be called in later tests.
        GetLevelSwitchHooks() = LevelSwitchHooks{};
        ResetLevelState(-1);
        DestroySingleObject(m_Build); // their destructors clear the table slots
        DestroySingleObject(m_Settings);
        DestroySingleObject(m_Time);
    }

    // Must stay declared before m_Bundle, whose initializer reads its path; members initialize in
    // declaration order.
    const engine_test::ScopedTempFolder m_Folder{"orvex-levels"};
    const std::string m_Bundle = m_Folder.Path();
    BuildSettings* m_Build = nullptr;
    PlayerSettings* m_Settings = nullptr;
    TimeManager* m_Time = nullptr;
};

TEST_F(LevelStateTest, ResolvesLevelsOfTheBuild)
{
    ResolvedLevelFiles files;
    // With index -1 the name decides, ignoring case, folder and extension. Build index 1 maps to
    // "level0" because index 0 uses "mainData", while the shared assets keep the build index.
    ASSERT_TRUE(ResolveLevelFiles("race", -1, files));
    EXPECT_EQ(files.dataFile, "level0");
    EXPECT_EQ(files.sharedAssetsFile, "sharedassets1.assets");
    EXPECT_EQ(files.levelIndex, 1);

    ASSERT_TRUE(ResolveLevelFiles("", 0, files));
    EXPECT_EQ(files.dataFile, "mainData");
    EXPECT_EQ(files.sharedAssetsFile, "sharedassets0.assets");

    ConsoleCapture capture;
    EXPECT_FALSE(ResolveLevelFiles("", 3, files));
    EXPECT_TRUE(
        capture.Contains("Level '' (3) couldn't be loaded because it has not been added to the build "
                         "settings.\nTo add a level to the build settings use the menu File->Build Settings..."));
    // The struct held level 0's result before the two failed calls, so the checks below show that
    // failure clears it.
    EXPECT_FALSE(ResolveLevelFiles("Podium", -1, files));
    EXPECT_TRUE(capture.Contains("Level 'Podium' (-1) couldn't be loaded"));
    EXPECT_EQ(files.levelIndex, -1);
    EXPECT_TRUE(files.dataFile.empty());
}

TEST_F(LevelStateTest, AStreamedLevelWinsAndIsLoadedByName)
{
    // Race is also build level 1, yet the streamed file is chosen and the index stays -1.
    GetLevelSwitchHooks().isFileKnown = [](const std::string& path) { return path == "BuildPlayer-Race"; };
    ResolvedLevelFiles files;
    ASSERT_TRUE(ResolveLevelFiles("Race", -1, files));
    EXPECT_EQ(files.dataFile, "BuildPlayer-Race");
    EXPECT_EQ(files.sharedAssetsFile, "BuildPlayer-Race.sharedAssets");
    EXPECT_EQ(files.levelIndex, -1);

    EXPECT_TRUE(CanStreamedLevelBeLoaded("Race"));
    // Not known as a streamed file, so this one is found through the build list.
    EXPECT_TRUE(CanStreamedLevelBeLoaded("main"));
    EXPECT_FALSE(CanStreamedLevelBeLoaded("Podium"));
    EXPECT_FALSE(IsLoadingLevel());

    // Index -1 has no build entry to supply a name, so "Race" comes from the earlier lookups;
    // asking about "main" must not replace it.
    CompleteLevelLoad(-1, nullptr);
    EXPECT_EQ(GetLoadedLevelIndex(), -1);
    EXPECT_EQ(GetLoadedLevelName(), "Race");
    CompleteLevelLoad(1, nullptr);
    EXPECT_EQ(GetLoadedLevelName(), "Race"); // now the build's level 1
    EXPECT_EQ(GetLevelCount(), 2);
}

TEST_F(LevelStateTest, SurvivingObjectsKeepTheirOwnHideFlags)
{
    Orvex::GameObject& plain = NewGameObject("Plain", nullptr, true);
    Orvex::GameObject& flagged = NewGameObject("Flagged", nullptr, true);
    Orvex::GameObject& destroyed = NewGameObject("Destroyed", nullptr, true);
    // Set before the switch, so clearing the temporary marks must leave this one alone.
    flagged.SetHideFlags(kHideFlagDontUnload);
    DontDestroyOnLoad(&plain);
    DontDestroyOnLoad(&flagged);
    DontDestroyOnLoad(&destroyed);
    DontDestroyOnLoad(nullptr);
    // Destroyed after being registered as a survivor: the switch must cope with an entry whose
    // object is gone.
    DestroyHierarchy(destroyed);

    // Static storage lets the lambda below use the pointer without a capture.
    static Orvex::GameObject* gPlain;
    gPlain = &plain;
    GetLevelSwitchHooks().unloadPreviousLevel = []
    {
        // While the previous level unloads, the survivors and their components are marked.
        gSteps.push_back((gPlain->GetHideFlags() & kHideFlagDontUnload) &&
                                 (gPlain->QueryTransform()->GetHideFlags() & kHideFlagDontUnload)
                             ? "unload marked"
                             : "unload unmarked");
    };
    GetLevelSwitchHooks().levelWasLoaded = [](int index) { gSteps.push_back("loaded " + std::to_string(index)); };
    CompleteLevelLoad(1, nullptr);
    EXPECT_EQ(gSteps, (std::vector<std::string>{"unload marked", "loaded 1"}));
    EXPECT_EQ(plain.GetHideFlags() & kHideFlagDontUnload, 0);
    EXPECT_EQ(plain.QueryTransform()->GetHideFlags() & kHideFlagDontUnload, 0);
    EXPECT_NE(flagged.GetHideFlags() & kHideFlagDontUnload, 0);
    EXPECT_EQ(GetLoadedLevelIndex(), 1);
    EXPECT_EQ(GetLoadedLevelName(), "Race");
    EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), 0.0);
    // Survivors outlast the switch and the fixture does not destroy them, so the test does.
    DestroyHierarchy(plain);
    DestroyHierarchy(flagged);
}

TEST_F(LevelStateTest, RunInBackground)
{
    GetLevelSwitchHooks().setPlayerPause = [](int state) { gPauseStates.push_back(state); };
    EXPECT_FALSE(GetRunInBackground());
    // Already false, so the pause hook is not called.
    SetRunInBackground(false);
    EXPECT_TRUE(gPauseStates.empty());
    SetRunInBackground(true);
    EXPECT_TRUE(GetRunInBackground());
    EXPECT_EQ(gPauseStates, std::vector<int>{0});
    // Neither a repeated true nor the return to false reports; only the change from false to true
    // sent a 0.
    SetRunInBackground(true);
    SetRunInBackground(false);
    EXPECT_EQ(gPauseStates, std::vector<int>{0});
}

} // namespace

} // namespace Orvex
