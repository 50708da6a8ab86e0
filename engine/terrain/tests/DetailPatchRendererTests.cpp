/*
 * Checks which detail patches the renderer keeps cached around a camera, and how its grass
 * animation time advances. Each test makes a terrain, builds a renderer on it and calls
 * SelectPatches, then reads the per-mode cache back. Entries carry a mesh and a visible flag, so
 * being cached, having a mesh and being visible are tested as separate things.
 */
#include "engine/terrain/DetailPatchRenderer.h"
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/core/GlobalModeFlag.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/mesh/Mesh.h"
#include "engine/player/TimeManager.h"

#include <chrono>
#include <thread>

namespace Orvex
{
namespace terrain_test
{
class DetailPatchRendererTests : public TerrainFixture
{
protected:
    void TearDown() override
    {
        // The renderer holds a pointer to a terrain of the fixture, so it goes before the fixture
        // cleans up.
        m_Renderer.reset();
        TerrainFixture::TearDown();
    }

    // A 1000-unit terrain of 16 x 16 detail patches with grass in every patch.
    TerrainData& GrassTerrain()
    {
        // 128 intervals of 1000 / 128 units give exactly 1000 units, so each of the 16 patches is
        // 62.5 units wide.
        TerrainData& data = NewFlatTerrain(129, 0, {1000.0f / 128.0f, 10, 1000.0f / 128.0f});
        AddGrass(data, 16, 2, 1, kDetailBillboard);
        m_Renderer = std::make_unique<DetailPatchRenderer>(&data, Vector3f(), -1);
        return data;
    }

    // Counts cache entries, including those that are not visible or have no mesh.
    int CachedPatches(int mode) const { return static_cast<int>(m_Renderer->GetCache(mode).size()); }

    std::unique_ptr<DetailPatchRenderer> m_Renderer;
};

TEST_F(DetailPatchRendererTests, ReachCoversTheDistancePlusOneRingOfPatches)
{
    GrassTerrain();
    // Camera over patch (8, 8); reach = int(ceil(16 * 80 / 1000) + 1) = 3 patches each way.
    m_Renderer->SelectPatches(Vector3f(8.5f * 62.5f, 5, 8.5f * 62.5f), 80, 1.0f, true, nullptr, 0, true);
    // 16 * 80 / 1000 = 1.28 rounds up to 2, and the extra ring makes 3. Patches 5 to 11 are cached
    // on each axis.
    EXPECT_EQ(CachedPatches(kDetailBillboard), 7 * 7);
    int visible = 0;
    for (const auto& [index, entry] : m_Renderer->GetCache(kDetailBillboard))
        visible += entry.visible ? 1 : 0;
    EXPECT_GT(visible, 0);
    // The cached square is wider than the view distance, so its outer patches are held ready
    // without being visible.
    EXPECT_LT(visible, 7 * 7);
    // A camera far outside: the range clamps to the border, nothing is near, the old patches are dropped.
    m_Renderer->SelectPatches(Vector3f(-100, 5, 300), 80, 1.0f, true, nullptr, 0, true);
    // -100 / 62.5 = -1.6 puts the camera in column -2, and three patches further ends at column 1,
    // leaving columns 0 and 1. Row 4 still reaches rows 1 to 7.
    EXPECT_EQ(CachedPatches(kDetailBillboard), 2 * 7);
    for (const auto& [index, entry] : m_Renderer->GetCache(kDetailBillboard))
    {
        EXPECT_LE(entry.x, 1);
        // The nearest edge of the terrain is 100 units away, beyond the distance of 80.
        EXPECT_FALSE(entry.visible);
    }
    m_Renderer->SelectPatches(Vector3f(-5000, 5, 300), 80, 1.0f, true, nullptr, 0, true);
    EXPECT_EQ(CachedPatches(kDetailBillboard), 0);
}

TEST_F(DetailPatchRendererTests, WithoutReleaseEveryPatchIsBuiltOnceAndKept)
{
    GrassTerrain();
    m_Renderer->SelectPatches(Vector3f(0, 5, 0), 80, 1.0f, false, nullptr, 0, true);
    // With release off, the camera range does not limit the cache: 16 * 16 = 256 patches.
    EXPECT_EQ(CachedPatches(kDetailBillboard), 256);
    const Mesh* first = m_Renderer->GetCache(kDetailBillboard).begin()->second.mesh;
    m_Renderer->SelectPatches(Vector3f(900, 5, 900), 80, 1.0f, false, nullptr, 0, true);
    // An unchanged mesh pointer after the camera moved shows that the patch was not rebuilt.
    EXPECT_EQ(m_Renderer->GetCache(kDetailBillboard).begin()->second.mesh, first);
    m_Renderer->ReleasePatches();
    EXPECT_EQ(CachedPatches(kDetailBillboard), 0);
}

TEST_F(DetailPatchRendererTests, DensityIsClampedAndUnsupportedBillboardsBuildNothing)
{
    GrassTerrain();
    m_Renderer->SelectPatches(Vector3f(500, 5, 500), 80, -1.0f, true, nullptr, 0, true);
    // A density of -1 acts as 0, so a patch in the cache has no mesh.
    for (const auto& [index, entry] : m_Renderer->GetCache(kDetailBillboard))
        EXPECT_EQ(entry.mesh, nullptr);
    // Empties the cache so that the count below comes from the next selection alone.
    m_Renderer->ReleasePatches();
    m_Renderer->SelectPatches(Vector3f(500, 5, 500), 80, 1.5f, true, nullptr, 0, false);
    EXPECT_EQ(CachedPatches(kDetailBillboard), 0);
}

TEST_F(DetailPatchRendererTests, NoPatchesOnlyAdvancesTheCounters)
{
    NewFlatTerrain(33);
    m_Renderer = std::make_unique<DetailPatchRenderer>(m_Terrains.back(), Vector3f(), -1);
    m_Renderer->SelectPatches(Vector3f(), 80, 1.0f, true, nullptr, 0, true);
    for (int mode = 0; mode < 3; ++mode)
        EXPECT_EQ(CachedPatches(mode), 0);
}

TEST_F(DetailPatchRendererTests, GrassWavesOnlyInAPlayingWorld)
{
    auto* time = static_cast<TimeManager*>(CreateGameManagerFromCode(kTimeManagerClassID));
    SetManagerPtrInContext(kTimeManager, time);
    time->Update();
    // The pause between two updates gives a delta time above zero, without which the waving check
    // would prove nothing.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    time->Update();
    ASSERT_GT(time->GetDeltaTime(), 0.0f);
    GrassTerrain();

    SetGlobalModeFlag(0);
    m_Renderer->SelectPatches(Vector3f(), 80, 1.0f, true, nullptr, 0, true);
    EXPECT_EQ(m_Renderer->GetWavingTime(), 0.0f) << "a world that does not play holds the grass";
    SetGlobalModeFlag(1);
    m_Renderer->SelectPatches(Vector3f(), 80, 1.0f, true, nullptr, 0, true);
    // One step for two selections, so the first added nothing. A delta of 0.02 gives 0.5 * 0.02 *
    // 0.05 = 0.0005.
    EXPECT_FLOAT_EQ(m_Renderer->GetWavingTime(), 0.5f * time->GetDeltaTime() * 0.05f);
    DestroySingleObject(time);
}

} // namespace terrain_test
} // namespace Orvex
