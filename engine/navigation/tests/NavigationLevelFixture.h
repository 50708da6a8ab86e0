/*
 * Builds a small navigation world in code before each test and takes it apart afterwards. SetUp
 * starts the module, installs the clock, wakes the mesh asset and last wakes the settings that
 * name it. Derived fixtures reach these objects through the protected pointers and drive the world
 * with RunFrames, which moves the clock first and then calls the navigation hook.
 */
#pragma once

// A level with navigation: the module started, a time manager running fast,
// a mesh asset over a grid tile set and the level settings naming it, so the
// manager has a crowd. The class registration is the test program's global
// environment (NavigationComponentsTests.cpp).

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/NavigationModule.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/player/TimeManager.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/navigation/NavGridFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace Orvex
{
namespace nav_test
{
class NavigationLevel : public ::testing::Test
{
protected:
    TimeManager* time = nullptr;
    NavMesh* asset = nullptr;
    NavMeshSettings* settings = nullptr;

    void SetUp() override
    {
        StartNavigationModule();
        ASSERT_NE(GetNavMeshManager(), nullptr) << "the settings class start makes the manager";
        time = static_cast<TimeManager*>(CreateGameManagerFromCode(kTimeManagerClassID));
        SetManagerPtrInContext(kTimeManager, time);
        // At scale 8 the 4 ms that RunFrames sleeps stand for about 32 ms of game time.
        time->SetTimeScale(8.0f);
        GridMeshOptions options;
        options.tilesX = 2;
        options.tilesY = 2;
        options.maxPolygons = 256;
        asset = ProduceObject<NavMesh>();
        asset->GetMeshData() = gridTileSet(options);
        asset->AwakeAfterLoad(kAwakeDefault);
        settings = static_cast<NavMeshSettings*>(CreateGameManagerFromCode(kNavMeshSettingsClassID));
        SetManagerPtrInContext(kNavMeshSettingsManager, settings);
        // The settings must name the asset before they are woken on the next line, just as the
        // asset got its tiles before its own wake-up.
        settings->SetNavMesh(asset);
        settings->AwakeAfterLoad(kAwakeDefault);
    }

    // Takes things down against the order of SetUp: the settings go before the asset they name,
    // and the module stops last.
    void TearDown() override
    {
        DestroySingleObject(settings);
        DestroySingleObject(asset);
        DestroySingleObject(time);
        ShutdownNavigationModule();
    }

    NavMeshAgent& NewAgent(GameObject& object)
    {
        auto& agent = engine_test::AddNew<NavMeshAgent>(object);
        agent.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return agent;
    }

    // The real sleep comes before Update so that the clock has something to measure.
    void RunFrames(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            time->Update();
            GetPlayerLoopHooks().navigationUpdate();
        }
    }
};

} // namespace nav_test

} // namespace Orvex
