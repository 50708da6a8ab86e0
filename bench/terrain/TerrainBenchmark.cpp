// The per-camera work of a 513 x 513 terrain (level choice, neighbour level
// limits and the patch walk that hands drawn patches on) as a camera flies
// over rolling hills, and the build of one detail patch of billboard grass,
// in microseconds each.
//
//   build/bench/terrain/bench_terrain

#include "engine/base/math/PerlinNoise.h"
#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/mesh/MeshModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Measures two terrain jobs on one shared height field: culling with patch selection for a moving
// camera, and building the geometry of a grass patch. Each benchmark calls StartClasses before
// Hills, since the object model must be up before Hills produces its terrain. Both get the same
// terrain object, which is made once, and the grass benchmark changes its detail settings in
// place.
void StartClasses()
{
    // The comma expression makes the start call part of a static's initialiser, so it runs once
    // however often the benchmarks are entered.
    static const bool started =
        (StartObjectModel({&RegisterCoreClassCallbacks, &RegisterPlayerClassCallbacks, &RegisterPhysicsClassCallbacks,
                           &RegisterTexturesClasses, &RegisterShadersClasses, &RegisterRenderClasses,
                           &RegisterMeshClasses, &RegisterTerrainClasses}),
         true);
    (void)started;
}

TerrainData& Hills()
{
    static TerrainData* data = [] {
        TerrainData* terrain = ProduceObject<TerrainData>();
        const int n = 513;
        std::vector<std::int16_t> heights(static_cast<size_t>(n) * n);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
            {
                // Broad hills with smaller bumps on top; the second noise is shifted so that the
                // two do not line up at the origin.
                const float h = 0.5f + 0.35f * PerlinNoise2D(x / 61.0f, y / 53.0f) +
                                0.12f * PerlinNoise2D(x / 13.0f + 3.1f, y / 11.0f + 1.7f);
                // x is the outer index: x = 2, y = 5 lands at 5 + 2 * 513 = 1031. The clamp keeps
                // the result within 16 bits, with 0.5 stored as 16383 and 1 as 32766.
                heights[y + static_cast<size_t>(x) * n] = static_cast<std::int16_t>(std::clamp(h, 0.0f, 1.0f) * 32766);
            }
        terrain->GetHeightmap().SetHeights(n, heights, Vector3f(2, 120, 2));
        return terrain;
    }();
    return *data;
}

void BM_TerrainCullAndPatchSelection(benchmark::State& state)
{
    StartClasses();
    TerrainData& data = Hills();
    TerrainManager manager;
    TerrainEntry entry;
    entry.terrainData = &data;
    manager.AddTerrainAndSetActive(entry);
    TerrainCullingCamera camera;
    int camera0 = 0;
    // Only the address serves as identity. It stays the same for the whole run, so every frame
    // presents the same camera.
    camera.identity = &camera0;
    camera.view.fieldOfView = 60;
    camera.view.pixelHeight = 768;
    int frame = 0;
    for (auto _ : state)
    {
        const float t = static_cast<float>(frame) * 0.01f;
        // A circle of radius 400 about (512, 512), at 0.01 radians or 4 units a frame; a lap takes
        // about 628 frames.
        camera.view.position = Vector3f(512 + 400 * std::cos(t), 90, 512 + 400 * std::sin(t));
        camera.frameCount = frame++;
        manager.CullAllTerrains(camera, 0xFFFFFFFFu);
        int drawn = 0;
        entry.renderers[0].patches->UpdateNodes([&drawn](QuadTreeNode&) { ++drawn; });
        benchmark::DoNotOptimize(drawn);
    }
    // The entry is declared after the manager and so is destroyed first; it is taken out before
    // that happens.
    manager.RemoveTerrain(entry);
}
BENCHMARK(BM_TerrainCullAndPatchSelection)->Unit(benchmark::kMicrosecond);

void BM_DetailPatchBuild(benchmark::State& state)
{
    StartClasses();
    TerrainData& data = Hills();
    static Texture2D* grass = [] {
        Texture2D* texture = ProduceObject<Texture2D>();
        texture->Reset();
        texture->InitTexture(8, 8, kTexFormatRGBA32, 0);
        return texture;
    }();
    DetailDatabase& details = data.GetDetailDatabase();
    details.GetPrototypes().resize(1);
    details.GetPrototypes()[0].prototypeTexture = grass;
    details.GetPrototypes()[0].renderMode = kDetailBillboard;
    details.SetPatchLayout(64, 8);
    for (DetailPatch& patch : details.GetPatches())
    {
        patch.layerIndices = {0};
        // All 64 counts of a patch get the benchmark's argument, so 16 asks for 64 * 16 = 1024
        // objects. Counts are bytes, which limits the argument to 255.
        patch.numberOfObjects.assign(64, static_cast<std::uint8_t>(state.range(0)));
    }
    details.RefreshPrototypes();
    DetailPatchGeometry geometry;
    for (auto _ : state)
    {
        details.BuildPatchGeometry(31, 17, data.GetHeightmap(), kDetailBillboard, 1.0f, geometry);
        benchmark::DoNotOptimize(geometry.positions.data());
    }
    // Four positions make one billboard, so 256 positions report 64 objects.
    state.counters["objects"] = static_cast<double>(geometry.positions.size() / 4);
}
BENCHMARK(BM_DetailPatchBuild)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Orvex
