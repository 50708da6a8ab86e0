#pragma once

// Terrain data assets for tests: flat, sloped or noisy heightmaps of a given
// resolution built from code, destroyed with the fixture.

#include "engine/core/messages/MessageIdentifier.h"
#include "engine/core/scene/Component.h"
#include "engine/terrain/TerrainData.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Orvex
{
namespace terrain_test
{
// Records the flags of every "OnTerrainChanged" its game object receives.
class TerrainChangeRecorder : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(TerrainChangeRecorder, Orvex::Component, 227)
public:
    TerrainChangeRecorder(MemoryLabel label, ObjectCreationMode mode) : Orvex::Component(label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }
    static void InitializeClass();
    std::vector<int> flags;

private:
    void OnChanged(MessageData& data) { flags.push_back(data.GetInt()); }
};

class TerrainFixture : public ::testing::Test
{
protected:
    void TearDown() override;

    // Sample (x, y) = height(x, y) in sample units.
    TerrainData& NewTerrain(int resolution, const Vector3f& scale,
                            const std::function<std::int16_t(int, int)>& height);
    TerrainData& NewFlatTerrain(int resolution, std::int16_t sample = 0, const Vector3f& scale = {1, 600, 1});
    // A detail layer drawn from a small texture, refreshed; `count` objects in every cell of every patch.
    DetailDatabase& AddGrass(TerrainData& data, int patchCount, int patchSamples, int count, int mode);

    std::vector<TerrainData*> m_Terrains;
    std::vector<Object*> m_GrassTextures;
};

} // namespace terrain_test
} // namespace Orvex
