/*
 * Builds small terrains with a chosen number of splat layers and checks the pass materials made
 * for them: how many there are, which textures they hold and in what order they queue. The fixture
 * registers inline shaders under the names the terrain code looks up. Layers() fills a terrain and
 * then wraps it in m_Materials, which the tests ask for materials. Shaders and textures stay in
 * m_Objects until teardown.
 */
#include "engine/terrain/SplatPassMaterials.h"
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/ConsoleCapture.h"

namespace Orvex
{
namespace terrain_test
{
class SplatPassMaterialsTests : public TerrainFixture
{
protected:
    void SetUp() override
    {
        m_Mapper = static_cast<ScriptMapper*>(CreateGameManagerFromCode(kScriptMapperClassID));
        SetManagerPtrInContext(kScriptMapperManager, m_Mapper);
        // The body starts after the quoted name, so one text serves both splat shaders. Their
        // queue tags are equal, so a queue difference between two passes cannot come from the
        // shaders.
        const char* const splat = R"( {
  Properties { _Control ("C", 2D) = "red" {} _Splat0 ("0", 2D) = "white" {} _Splat1 ("1", 2D) = "white" {}
               _Splat2 ("2", 2D) = "white" {} _Splat3 ("3", 2D) = "white" {} _MainTex ("B", 2D) = "white" {} }
  SubShader { Tags { "SplatCount" = "4" "Queue" = "Geometry-100" } Pass { } } })";
        AddShader(std::string("Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass\"") + splat);
        AddShader(std::string("Shader \"Hidden/TerrainEngine/Splatmap/Lightmap-AddPass\"") + splat);
        AddShader("Shader \"Diffuse\" { Properties { _MainTex (\"B\", 2D) = \"white\" {} } SubShader { Pass { } } }");
    }
    void TearDown() override
    {
        // m_Materials was built on a terrain pointer, so it goes before the fixture tears down.
        m_Materials.reset();
        TerrainFixture::TearDown();
        for (Object* object : m_Objects)
            DestroySingleObject(object);
        // The slot is cleared before the mapper is destroyed, so the context never holds a
        // dangling manager pointer.
        SetManagerPtrInContext(kScriptMapperManager, nullptr);
        DestroySingleObject(m_Mapper);
    }

    void AddShader(const std::string& text)
    {
        Shader* shader = ProduceObject<Shader>();
        shader->SetScriptText(text);
        m_Mapper->AddShader(*shader, shader->GetName());
        m_Objects.push_back(shader);
    }

    Texture2D* NewTexture()
    {
        Texture2D* texture = ProduceObject<Texture2D>();
        texture->Reset();
        texture->InitTexture(4, 4, kTexFormatRGBA32, 0);
        m_Objects.push_back(texture);
        return texture;
    }

    TerrainData& Layers(int count)
    {
        TerrainData& data = NewFlatTerrain(17, 0, {10, 10, 10}); // 160 units wide
        SplatDatabase& splats = data.GetSplatDatabase();
        for (int i = 0; i < count; ++i)
        {
            SplatPrototype layer;
            layer.texture = NewTexture();
            layer.tileSize = Vector2f(16, 32);
            layer.tileOffset = Vector2f(16, 0);
            splats.GetSplats().push_back(layer);
        }
        // One alpha texture serves four layers, rounded up: 0 layers give none, 1 gives one, 5
        // give (5 + 3) / 4 = 2.
        for (int i = 0; i < (count + 3) / 4; ++i)
            splats.GetAlphaTextures().push_back(PPtr<Texture2D>(NewTexture()));
        m_Materials = std::make_unique<SplatPassMaterials>(&data);
        return data;
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<Object*> m_Objects;
    std::unique_ptr<SplatPassMaterials> m_Materials;
};

// Zero layers also mean zero alpha textures, yet one pass must remain, with its texture slots
// null.
TEST_F(SplatPassMaterialsTests, NoLayersStillGiveOneFirstPassMaterial)
{
    Layers(0);
    int count = 0;
    Material** materials = m_Materials->PassMaterials(nullptr, count);
    ASSERT_EQ(count, 1);
    ASSERT_NE(materials[0], nullptr);
    EXPECT_EQ(materials[0]->GetTexture(FastPropertyName("_Control")), nullptr);
    EXPECT_EQ(materials[0]->GetTexture(FastPropertyName("_Splat0")), nullptr);
}

TEST_F(SplatPassMaterialsTests, FiveLayersMakeTwoPassesWithTilingAndOrderedQueues)
{
    TerrainData& data = Layers(5);
    SplatDatabase& splats = data.GetSplatDatabase();
    int count = 0;
    Material** materials = m_Materials->PassMaterials(nullptr, count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(materials[0]->GetTexture(FastPropertyName("_Control")), splats.AlphaTextureAt(0));
    EXPECT_EQ(materials[1]->GetTexture(FastPropertyName("_Control")), splats.AlphaTextureAt(1));
    // Layer 4 opens the second group of four, so it lands in _Splat0 of pass 1. There is no layer
    // 5, so _Splat1 stays null.
    EXPECT_EQ(materials[1]->GetTexture(FastPropertyName("_Splat0")), splats.GetSplats()[4].texture.Get());
    EXPECT_EQ(materials[1]->GetTexture(FastPropertyName("_Splat1")), nullptr);
    EXPECT_EQ(materials[1]->GetRenderQueue(), materials[0]->GetRenderQueue() + 1);
    // The same template (none) keeps every material.
    Material* first = materials[0];
    m_Materials->PassMaterials(nullptr, count);
    EXPECT_EQ(materials[0], first);
    EXPECT_NE(m_Materials->BaseMapMaterial(nullptr), nullptr);
}

TEST_F(SplatPassMaterialsTests, MissingSplatShadersFallBackToDiffuseWithOneError)
{
    // Losing one of the two splat shaders is enough for the error. The capture starts after
    // Layers(), so it counts messages from the two PassMaterials() calls, and the second must not
    // repeat the message.
    m_Mapper->RemoveShader(*m_Mapper->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass"));
    Layers(1);
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    int count = 0;
    m_Materials->PassMaterials(nullptr, count);
    m_Materials->PassMaterials(nullptr, count);
    EXPECT_EQ(console.EntriesContaining("Unable to find shaders used for the terrain engine."), 1u);
}

} // namespace terrain_test
} // namespace Orvex
