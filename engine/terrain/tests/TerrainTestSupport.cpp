/*
 * Builds terrain data and grass for tests entirely in code and registers the engine classes they
 * need. A global environment does the registering, with the recorder component added to the
 * engine's own classes. A test then asks the fixture for terrains and may add grass to one of
 * them. The fixture keeps what it produced in two lists, which TearDown walks to destroy the
 * objects, so a test that destroys a terrain itself must take it off the list first.
 */
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/textures/Texture2D.h"
#include "engine/mesh/MeshModule.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"

namespace Orvex
{
namespace terrain_test
{
ORVEX_IMPLEMENT_CLASS(TerrainChangeRecorder)

void TerrainChangeRecorder::InitializeClass()
{
    RegisterMessageHandler<TerrainChangeRecorder, &TerrainChangeRecorder::OnChanged>(kTerrainChanged, kMessageInt);
}

namespace
{
void RegisterTestClasses()
{
    RegisterClassWithCallbacks<TerrainChangeRecorder>(&TerrainChangeRecorder::InitializeClass);
}

// Built during static initialization, so the environment is added before the test run starts;
// googletest takes ownership of the pointer.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterPlayerClassCallbacks, &RegisterPhysicsClassCallbacks, &RegisterTexturesClasses, &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses, &RegisterTerrainClasses,
     &RegisterTestClasses}));
} // namespace

TerrainData& TerrainFixture::NewTerrain(int resolution, const Vector3f& scale,
                                        const std::function<std::int16_t(int, int)>& height)
{
    TerrainData* data = ProduceObject<TerrainData>();
    std::vector<std::int16_t> samples(static_cast<size_t>(resolution) * resolution);
    // x is the slow index: with resolution 17, sample (2, 3) goes to 3 + 2 * 17 = 37.
    for (int x = 0; x < resolution; ++x)
        for (int y = 0; y < resolution; ++y)
            samples[y + static_cast<size_t>(x) * resolution] = height(x, y);
    data->GetHeightmap().SetHeights(resolution, samples, scale);
    m_Terrains.push_back(data);
    return *data;
}

TerrainData& TerrainFixture::NewFlatTerrain(int resolution, std::int16_t sample, const Vector3f& scale)
{
    return NewTerrain(resolution, scale, [sample](int, int) { return sample; });
}

DetailDatabase& TerrainFixture::AddGrass(TerrainData& data, int patchCount, int patchSamples, int count, int mode)
{
    Texture2D* texture = ProduceObject<Texture2D>();
    texture->Reset();
    texture->InitTexture(4, 4, kTexFormatRGBA32, 0);
    m_GrassTextures.push_back(texture);
    DetailDatabase& details = data.GetDetailDatabase();
    details.GetPrototypes().resize(1);
    details.GetPrototypes()[0].prototypeTexture = texture;
    details.GetPrototypes()[0].renderMode = mode;
    details.SetPatchLayout(patchCount, patchSamples);
    for (DetailPatch& patch : details.GetPatches())
    {
        patch.layerIndices = {0};
        // One count per cell, patchSamples squared in all. It is stored in a byte, so count must
        // stay within 0 to 255.
        patch.numberOfObjects.assign(static_cast<size_t>(patchSamples) * patchSamples,
                                     static_cast<std::uint8_t>(count));
    }
    details.RefreshPrototypes();
    return details;
}

void TerrainFixture::TearDown()
{
    for (TerrainData* data : m_Terrains)
        DestroySingleObject(data);
    m_Terrains.clear();
    // The textures go after the terrains, whose grass prototypes point at them.
    for (Object* texture : m_GrassTextures)
        DestroySingleObject(texture);
    m_GrassTextures.clear();
}

} // namespace terrain_test
} // namespace Orvex
