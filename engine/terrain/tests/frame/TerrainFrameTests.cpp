// A terrain drawn by a camera on a real off-screen OpenGL ES device: patches
// of several levels side by side, two texture layers, compared with a stored
// reference picture. Each run leaves its frame in the build's frames folder;
// after a deliberate change of the picture, copy it over the reference here.

#include "engine/base/Files.h"
#include "engine/base/math/PerlinNoise.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/mesh/MeshModule.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/lighting/Light.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TerrainManager.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/TreeImposterAtlas.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/shaders/assets/Material.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/TestGameObjects.h"
#include "tests/support/frames/ModuleFrameTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Orvex
{
namespace
{
// Added during static initialization, before the test run starts; googletest takes ownership of
// the environment.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new engine_test::EngineClassesEnvironment(
    {&RegisterTexturesClasses, &RegisterShadersClasses, &RegisterRenderClasses, &RegisterMeshClasses,
     &RegisterPlayerClassCallbacks, &RegisterTerrainClasses}));

// Each channel within this many levels of the reference's.
constexpr int kTolerance = 8;
// Pixels allowed beyond it: fewer than a distant tree's billboard covers
// (four or five), so a missing tree fails.
constexpr std::size_t kStrayPixels = 2;
// The background color set in MakeCamera, as bytes. The two must change together, because the
// crack test recognizes background pixels by comparing with this value.
const std::uint8_t kClear[4] = {0, 0, 255, 255};

// Starts the terrain module, loads the terrain shaders from their files, and offers helpers that
// build terrains, lights and cameras. A test registers its terrain, makes a camera, calls
// DrawFrame and compares the picture with a stored reference. The scenes are computed without any
// random input, so a frame can be compared from run to run.
class TerrainFrameTest : public engine_test::ModuleFrameTest
{
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 120;

    TerrainFrameTest() : ModuleFrameTest(kWidth, kHeight) {}

    void StartModules() override { StartTerrainModule(); }
    void ShutdownModules() override { ShutdownTerrainModule(); }

    void SetUp() override
    {
        ModuleFrameTest::SetUp();
        // A fatal failure in the base SetUp leaves that function but not this one, so it is
        // checked before anything else is built.
        if (HasFatalFailure())
            return;
        m_Mapper = static_cast<ScriptMapper*>(CreateGameManagerFromCode(kScriptMapperClassID));
        // The mapper goes into the context first and is then filled with the shaders under their
        // own names.
        SetManagerPtrInContext(kScriptMapperManager, m_Mapper);
        for (const char* file : {"Diffuse.shader", "TerrainSplatAddPass.shader", "TerrainSplatFirstPass.shader",
                                 "DetailBillboardWaving.shader", "DetailWaving.shader", "DetailVertexLit.shader",
                                 "BillboardTree.shader"})
        {
            std::string text;
            ASSERT_TRUE(ReadFileToString(text, std::string(ORVEX_TERRAIN_SHADERS_DIR) + "/" + file)) << file;
            Shader* shader = Asset<Shader>(kMemShader);
            shader->SetScriptText(text);
            // A shader the device cannot run fails here with its file name, not later as a
            // difference in the picture.
            ASSERT_TRUE(shader->IsSupported()) << file;
            m_Mapper->AddShader(*shader, shader->GetName());
        }
    }

    void TearDown() override
    {
        // The entries leave the manager first, since they point at the terrain data and game
        // objects destroyed after them. The base TearDown comes last.
        if (ITerrainManager* manager = GetTerrainManager())
            for (TerrainEntry& entry : m_Entries)
                manager->RemoveTerrain(entry);
        m_Entries.clear();
        for (TerrainData* data : m_Terrains)
            DestroySingleObject(data);
        if (m_Mapper != nullptr)
        {
            // The context lets go of the mapper before it is destroyed, so no dangling pointer
            // stays behind for later lookups.
            SetManagerPtrInContext(kScriptMapperManager, nullptr);
            DestroySingleObject(m_Mapper);
        }
        ModuleFrameTest::TearDown();
    }

    Texture2D& NewTexture(int size, const std::function<std::uint32_t(int, int)>& rgba)
    {
        Texture2D* texture = Asset<Texture2D>(kMemTexture);
        texture->Reset();
        texture->InitTexture(size, size, kTexFormatRGBA32, kTextureCreateMipMaps);
        auto* texels = reinterpret_cast<std::uint32_t*>(texture->GetRawImageData());
        // Texels are written as whole 32-bit values, so on a little-endian machine the lowest byte
        // is red: 0xFF2E8B3A is red 0x3A, green 0x8B, blue 0x2E and opaque.
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                texels[y * size + x] = rgba(x, y);
        // Applied once the texels of the base level are complete.
        texture->Apply(true, false);
        return *texture;
    }

    // Rolling hills from gradient noise; grass on the left blending into rock on the right.
    TerrainData& MakeHills()
    {
        TerrainData* data = ProduceObject<TerrainData>();
        m_Terrains.push_back(data);
        const int n = 129;
        std::vector<std::int16_t> heights(n * n);
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y)
            {
                // Large hills plus finer bumps around the middle height. The weights add up to 0.5
                // on either side of 0.5, so noise within -1 to 1 stays inside 0 to 1.
                const float h = 0.5f + 0.35f * PerlinNoise2D(x / 23.0f, y / 19.0f) +
                                0.15f * PerlinNoise2D(x / 7.0f + 3.1f, y / 6.0f + 1.7f);
                // The clamp keeps the conversion to 16 bits in range whatever the noise returns;
                // the highest sample is 32766, and h = 0.5 gives 16383. x is the slow index, as
                // SetHeights expects.
                heights[y + x * n] = static_cast<std::int16_t>(std::clamp(h, 0.0f, 1.0f) * 32766.0f);
            }
        data->GetHeightmap().SetHeights(n, heights, Vector3f(1, 16, 1));
        SplatDatabase& splats = data->GetSplatDatabase();
        splats.SetResolutions(32, 64);
        SplatPrototype grass, rock;
        // Grass is a checkerboard of single texels; the rock below uses squares of two texels, so
        // the layers differ in pattern as well as in color.
        grass.texture = &NewTexture(8, [](int x, int y) { return (x + y) % 2 ? 0xFF2E8B3Au : 0xFF26702Fu; });
        rock.texture = &NewTexture(8, [](int x, int y) { return (x / 2 + y / 2) % 2 ? 0xFF6A7A8Cu : 0xFF55606Eu; });
        grass.tileSize = rock.tileSize = Vector2f(4, 4);
        splats.GetSplats() = {grass, rock};
        Texture2D& control = NewTexture(32, [](int x, int) {
            // Red is the weight of the grass and green that of the rock, and together they make
            // 255. Up to x = 8 red is 255, at x = 16 it is 255 - 128 = 127, and from x = 24 on it
            // is 0.
            const std::uint32_t r = static_cast<std::uint32_t>(std::clamp(255 - (x - 8) * 16, 0, 255));
            return 0xFF000000u | ((255 - r) << 8) | r;
        });
        splats.GetAlphaTextures() = {PPtr<Texture2D>(&control)};
        data->AwakeAfterLoad(kAwakeCreatedOrCloned);
        return *data;
    }

    // Billboard grass tufts over the near quarter of the terrain.
    void AddGrass(TerrainData& data)
    {
        DetailDatabase& details = data.GetDetailDatabase();
        DetailPrototype grass;
        grass.prototypeTexture = &NewTexture(16, [](int x, int y) {
            // Blades are two texels wide in every four. Their height depends on x % 3 and is 14,
            // 11 or 8 texels: column 1 reaches 11 and column 2 reaches 8. Everything else is fully
            // transparent.
            const bool blade = (x % 4 == 1 || x % 4 == 2) && y < 14 - (x % 3) * 3;
            return blade ? 0xFF30C060u : 0x00000000u;
        });
        grass.renderMode = kDetailBillboard;
        grass.minHeight = 0.8f;
        grass.maxHeight = 1.4f;
        details.GetPrototypes() = {grass};
        // Eight by eight patches of eight by eight cells, hence the 64 counts per patch below.
        details.SetPatchLayout(8, 8);
        // Two of the eight patch rows, the ones with the lowest z, where the camera stands. The
        // terrain is 128 units deep, so the grass ends at z = 32.
        for (int z = 0; z < 2; ++z)
            for (int x = 0; x < 8; ++x)
            {
                DetailPatch& patch = details.GetPatches()[x + z * 8];
                patch.layerIndices = {0};
                patch.numberOfObjects.assign(64, 4);
            }
        // MakeHills has already awakened the terrain data, so the prototypes added since then are
        // marked for a rebuild.
        details.MarkPrototypesDirty();
    }

    TerrainEntry& Register(TerrainData& data, GameObject& object)
    {
        m_Entries.emplace_back();
        TerrainEntry& entry = m_Entries.back();
        entry.terrainData = &data;
        entry.gameObject = &object;
        entry.heightmapPixelError = 6.0f;
        // Just the ground by default. A test that wants grass or trees changes the flags on the
        // returned entry before it draws.
        entry.drawFlags = kTerrainDrawHeightmap;
        GetTerrainManager()->AddTerrainAndSetActive(entry);
        return entry;
    }

    void MakeSun()
    {
        GameObject& sun = NewObject("sun", Vector3f(0, 0, 0));
        sun.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(50, 30, 0));
        Light& light = engine_test::AddNew<Light>(sun);
        light.SetType(kLightDirectional);
        light.SetIntensity(0.6f);
    }

    // A camera pitched down by the angle, looking along +z over a blue background.
    Camera& MakeCamera(const Vector3f& position, float pitch)
    {
        GameObject& eye = NewObject("camera", position);
        eye.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(pitch, 0, 0));
        Camera& camera = engine_test::AddNew<Camera>(eye);
        camera.SetClearFlags(kClearSolidColor);
        // Must stay equal to kClear.
        camera.SetBackgroundColor(ColorRGBAf{0, 0, 1, 1});
        camera.SetFar(600);
        return camera;
    }

    GameObject& NewObject(const char* name, const Vector3f& position)
    {
        GameObject& object = engine_test::NewGameObject(name);
        m_Objects.push_back(&object);
        object.QueryComponent<Transform>()->SetPosition(position);
        return object;
    }

    ScriptMapper* m_Mapper = nullptr;
    std::vector<TerrainData*> m_Terrains;
    // A list, because the tests and the manager hold on to an entry while others may be added, and
    // list elements do not move.
    std::list<TerrainEntry> m_Entries;
};

TEST_F(TerrainFrameTest, GrazingViewShowsNoCracksBetweenLevels)
{
    ASSERT_NE(GetTerrainManager(), nullptr);
    TerrainData& hills = MakeHills();
    TerrainEntry& entry = Register(hills, NewObject("terrain", Vector3f(0, 0, 0)));
    MakeSun();
    MakeCamera(Vector3f(64, 22, -6), 18);

    const RgbaImage frame = DrawFrame();
    ASSERT_EQ(entry.renderers.size(), 1u);
    // Cracks can open where patches of different levels meet, so a view with a single level would
    // prove nothing.
    std::set<int> levels;
    for (const QuadTreeNode& node : entry.renderers[0].patches->GetNodes())
        if (node.state == kNodeDrawn)
            levels.insert(node.level);
    EXPECT_GE(levels.size(), 2u) << "the view must mix patch levels";

    // Below the first terrain pixel of a column, every pixel is terrain.
    int cracks = 0;
    int columnsWithTerrain = 0;
    for (int x = 0; x < kWidth; ++x)
    {
        // Rows run from the top of the picture down. Once a column has met terrain, each
        // background pixel below it counts as a crack: sky, sky, hill, sky, hill gives one.
        bool inside = false;
        for (int y = 0; y < kHeight; ++y)
        {
            const std::uint8_t* p = &frame.pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
            const bool clear = p[0] == kClear[0] && p[1] == kClear[1] && p[2] == kClear[2];
            if (!clear)
                inside = true;
            else if (inside)
                ++cracks;
        }
        columnsWithTerrain += inside ? 1 : 0;
    }
    // Without this check an empty frame would pass, since a column with no terrain has no cracks.
    EXPECT_EQ(columnsWithTerrain, kWidth);
    EXPECT_EQ(cracks, 0);
    ExpectMatchesReference(frame, ORVEX_TERRAIN_REFERENCE_DIR, ORVEX_TERRAIN_FRAME_DIR, "grazing-hills.png",
                           kTolerance, kStrayPixels);
}

TEST_F(TerrainFrameTest, GrassStandsNearTheCameraOnly)
{
    TerrainData& hills = MakeHills();
    AddGrass(hills);
    TerrainEntry& entry = Register(hills, NewObject("terrain", Vector3f(0, 0, 0)));
    entry.drawFlags = kTerrainDrawAll;
    entry.detailObjectDistance = 30.0f;
    MakeSun();
    MakeCamera(Vector3f(64, 16, -4), 25);

    // The same scene is drawn with a detail distance of 0 and then of 30, so the two frames differ
    // by the grass alone.
    entry.detailObjectDistance = 0.0f;
    const RgbaImage bare = DrawFrame();
    entry.detailObjectDistance = 30.0f;
    const RgbaImage grassy = DrawFrame();
    ASSERT_EQ(entry.renderers.size(), 1u);
    EXPECT_FALSE(entry.renderers[0].details->GetCache(kDetailBillboard).empty());
    // Grass changes the near (lower) part of the picture, not the far hills at the top.
    int nearChanged = 0, farChanged = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const size_t i = (static_cast<size_t>(y) * kWidth + x) * 4;
            // Red and green are enough to tell grass from ground; a change in blue alone is not
            // counted.
            const bool changed = bare.pixels[i] != grassy.pixels[i] || bare.pixels[i + 1] != grassy.pixels[i + 1];
            // Rows 81 to 119 count as near and rows 0 to 39 as far; the band between them, where
            // the grass thins out, is left out.
            if (y > kHeight * 2 / 3)
                nearChanged += changed ? 1 : 0;
            else if (y < kHeight / 3)
                farChanged += changed ? 1 : 0;
        }
    // More than 640 of the 6240 near pixels must change, but fewer than 40 of the far ones.
    EXPECT_GT(nearChanged, kWidth * 4);
    EXPECT_LT(farChanged, kWidth / 4);
    ExpectMatchesReference(grassy, ORVEX_TERRAIN_REFERENCE_DIR, ORVEX_TERRAIN_FRAME_DIR, "near-grass.png", kTolerance,
                           kStrayPixels);
}

TEST_F(TerrainFrameTest, DistantTreesAreBillboardsFromImpostersRenderedOnlyWhenTheCameraTurns)
{
    Mesh* mesh = Asset<Mesh>(kMemGeometry);
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    BuildBoxMesh(*mesh, 1, 6, 1);
    Shader* bark = Asset<Shader>(kMemShader);
    bark->SetScriptText("Shader \"Test/Bark\" { SubShader { Pass { Cull Off Color (0.9, 0.5, 0.1, 1) } } }");
    Material* material = Asset<Material>(kMemShader);
    material->Reset();
    material->AwakeAfterLoad(kAwakeCreatedOrCloned);
    material->SetShader(bark);
    // The prefab stands 100 units below the ground, out of the camera's view, so the trees in the
    // picture come from the instances.
    GameObject& prefab = NewObject("pine", Vector3f(0, -100, 0));
    engine_test::AddNew<MeshFilter>(prefab).SetSharedMesh(mesh);
    engine_test::AddNew<MeshRenderer>(prefab).SetMaterial(material, 0);

    TerrainData* data = ProduceObject<TerrainData>();
    m_Terrains.push_back(data);
    // 32 steps of 8 units make a flat terrain of 256 by 256.
    data->GetHeightmap().SetHeights(33, std::vector<std::int16_t>(33 * 33, 0), Vector3f(8, 10, 8));
    TreeDatabase& trees = data->GetTreeDatabase();
    TreePrototype prototype;
    prototype.prefab = &prefab;
    trees.GetPrototypes() = {prototype};
    for (int i = 0; i < 64; ++i)
    {
        TreeInstance tree;
        // An 8 by 8 grid, 32 units apart, with the first tree at (16, 16).
        tree.position = Vector3f((i % 8 + 0.5f) / 8, 0, (i / 8 + 0.5f) / 8);
        tree.widthScale = tree.heightScale = 1;
        tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        trees.GetInstances().push_back(tree);
    }
    data->AwakeAfterLoad(kAwakeCreatedOrCloned);
    TerrainEntry& entry = Register(*data, NewObject("terrain", Vector3f(0, 0, 0)));
    entry.drawFlags = kTerrainDrawTrees;
    // The nearest trees stand at x = 112 and 144, z = 16. From the eye at (128, 20, -40) that is
    // about 61.6 units, so even they are beyond the billboard distance.
    entry.treeBillboardDistance = 60;
    entry.treeDistance = 1000;
    entry.treeCrossFadeLength = 0;
    Camera& camera = MakeCamera(Vector3f(128, 20, -40), 10);
    GameObject& eye = camera.GetGameObject();

    const RgbaImage frame = DrawFrame();
    ASSERT_EQ(entry.renderers.size(), 1u);
    TerrainTreeRenderer& renderer = *entry.renderers[0].trees;
    ASSERT_TRUE(renderer.IsActive());
    ASSERT_NE(renderer.GetAtlas(), nullptr);
    EXPECT_EQ(renderer.GetAtlas()->GetRenderCount(), 1);
    // Billboards may come from whole batches or from single near trees; either will do.
    EXPECT_FALSE(renderer.GetVisibleBatches().empty() && renderer.GetNearBillboards().empty());
    int orange = 0;
    for (size_t i = 0; i < frame.pixels.size(); i += 4)
        orange += frame.pixels[i] > 150 && frame.pixels[i + 2] < 100 ? 1 : 0;
    EXPECT_GT(orange, 100) << "the trees must show";
    // A still camera renders no imposters; a turn of 0.05 degree neither; 0.2 degree does.
    DrawFrame();
    EXPECT_EQ(renderer.GetAtlas()->GetRenderCount(), 1);
    // The yaw moves by less than the tenth of a degree that makes the imposters outdated.
    eye.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(10, 0.05f, 0));
    DrawFrame();
    EXPECT_EQ(renderer.GetAtlas()->GetRenderCount(), 1);
    // 0.2 degree is past the limit whether it is measured from the view last rendered at 0 or from
    // the previous frame at 0.05.
    eye.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(10, 0.2f, 0));
    const RgbaImage turned = DrawFrame();
    EXPECT_EQ(renderer.GetAtlas()->GetRenderCount(), 2);
    // The reference is the turned view, so the picture also covers imposters that were rendered a
    // second time.
    ExpectMatchesReference(turned, ORVEX_TERRAIN_REFERENCE_DIR, ORVEX_TERRAIN_FRAME_DIR, "tree-billboards.png",
                           kTolerance, kStrayPixels);
}

} // namespace
} // namespace Orvex
