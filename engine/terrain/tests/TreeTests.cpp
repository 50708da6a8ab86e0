/*
 * Checks how terrain trees are divided between meshes and billboards, how their imposters are laid
 * out and refreshed, and how wind reaches them. The first tests call free functions with worked
 * numbers. The others use a fixture whose Prefab builds a box-shaped tree and whose Forest plants
 * it on a flat terrain and creates the renderer. Cull fills the lists of mesh trees and batches
 * that these tests read, and UpdateMeshTrees follows it where wind properties are wanted. Wind
 * zones reach the code through one shared list, not through arguments.
 */
#include "engine/terrain/TerrainTreeRenderer.h"
#include "engine/terrain/Tree.h"
#include "engine/terrain/TreeImposterAtlas.h"
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/base/math/WindZones.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/MeshRenderer.h"
#include "engine/mesh/PrimitiveMeshes.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <cmath>

namespace Orvex
{
namespace terrain_test
{
namespace
{
constexpr float kDegree = 3.14159265f / 180.0f;
}

// The billboard start is capped by the tree distance (50 and 40 give 40), a negative fade counts
// as 0, and the fade is cut to the room left: with start 20 and tree distance 25, a fade of 10
// becomes 5. The mesh range is start plus fade, 25 in that case.
TEST(TreeDistances, BandsFollowTheBillboardTreeAndFadeDistances)
{
    struct Case
    {
        float billboard, tree, fade, start, crossFade, range;
    };
    for (const Case& c : {Case{50, 40, 5, 40, 0, 40}, Case{20, 200, -1, 20, 0, 20}, Case{20, 200, 10, 20, 10, 30},
                          Case{20, 25, 10, 20, 5, 25}})
    {
        const TreeDistances d(c.billboard, c.tree, c.fade);
        EXPECT_EQ(d.billboardStart, c.start);
        EXPECT_EQ(d.crossFade, c.crossFade);
        EXPECT_EQ(d.meshRange, c.range);
    }
}

TEST(TreeImposters, StripsFollowTheCappedAspectsWithOneTexelMargins)
{
    int width = 0;
    std::vector<Rectf> rects;
    LayoutImposterStrips({0.5f, 2.0f}, width, rects);
    // Aspect 2.0 is capped at 1, so the strips want 128 and 256 texels. With 2 more the total is
    // 386, and the nearest power of two is 512.
    EXPECT_EQ(width, 512);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[0].x, 1.0f / 512);
    // Rectangles are fractions of the atlas width: a strip takes its share of the 386, less one
    // texel of the final 512 on either side.
    EXPECT_FLOAT_EQ(rects[0].width, 128.0f / 386 - 2.0f / 512);
    EXPECT_FLOAT_EQ(rects[1].x, 128.0f / 386 + 1.0f / 512);
    EXPECT_FLOAT_EQ(rects[1].width, 256.0f / 386 - 2.0f / 512);
    LayoutImposterStrips(std::vector<float>(8, 1.0f), width, rects);
    // Eight strips of aspect 1 want 256 texels apiece, 2048 together, and the small extra does not
    // push the width up to 4096.
    EXPECT_EQ(width, 2048);
    LayoutImposterStrips({}, width, rects);
    EXPECT_EQ(width, 0);
    // A total of 384 lies exactly between 256 and 512: the larger wins.
    LayoutImposterStrips({1.0f, 126.0f / 256.0f}, width, rects);
    // The strips want 256 + 126 texels, and the 2 extra make the 384.
    EXPECT_EQ(width, 512);
}

TEST(TreeImposters, PitchTermAndFade)
{
    struct Case
    {
        float degrees, term, fade;
    };
    // The term is 1 - cos(pitch), so the sign of the angle and a full turn make no difference: 330
    // degrees gives the values of 30. The expected fades fit a smoothstep from 40 to 90 degrees
    // with a floor of 0.1: at 50 degrees t is 0.2, and 3 * 0.04 - 2 * 0.008 = 0.104.
    for (const Case& c : {Case{30, 1 - std::cos(30 * kDegree), 0.1f}, Case{90, 1, 1}, Case{65, 1 - std::cos(65 * kDegree), 0.5f},
                          Case{-50, 1 - std::cos(50 * kDegree), 0.104f}, Case{330, 1 - std::cos(30 * kDegree), 0.1f}})
    {
        float term = 0, fade = 0;
        ImposterPitchParameters(c.degrees * kDegree, term, fade);
        EXPECT_NEAR(term, c.term, 1e-4f) << c.degrees;
        EXPECT_NEAR(fade, c.fade, 1e-4f) << c.degrees;
    }
}

TEST(TreeImposters, StripsAreRenderedAgainOnlyAfterATenthOfADegree)
{
    const float inf = INFINITY;
    // Infinite angles differ from any finite view, so they can stand for a view that has not been
    // rendered yet.
    EXPECT_TRUE(ImposterViewChanged(inf, inf, 0, 0));
    EXPECT_FALSE(ImposterViewChanged(0.3f, 1.0f, 0.3f, 1.0f + 0.05f * kDegree));
    EXPECT_TRUE(ImposterViewChanged(0.3f, 1.0f, 0.3f, 1.0f + 0.2f * kDegree));
    EXPECT_TRUE(ImposterViewChanged(0.3f, 1.0f, 0.3f + 0.11f * kDegree, 1.0f));
    // Across the wrap at half a turn the difference is small.
    EXPECT_FALSE(ImposterViewChanged(0, 3.14159f, 0, -3.14159f));
}

TEST(TreeBillboards, SectorsAroundALeaf)
{
    const AABB leaf(Vector3f(10, 0, 10), Vector3f(5, 5, 5));
    struct Case
    {
        float x, z;
        int sector;
    };
    // The leaf covers 5 to 15 on both x and z. Columns run along x and rows run from high z to low
    // z, so sector = column + 3 * row, and 4 is above the leaf itself. The last case pins the
    // edges: x = 5 still counts as left of the leaf, while z = 15 counts as level with it.
    for (const Case& c : {Case{0, 20, 0}, Case{10, 20, 1}, Case{20, 20, 2}, Case{0, 10, 3}, Case{10, 10, 4},
                          Case{20, 10, 5}, Case{0, 0, 6}, Case{10, 0, 7}, Case{20, 0, 8}, Case{5, 15, 3}})
        EXPECT_EQ(TreeBillboardSector(leaf, Vector3f(c.x, 3, c.z)), c.sector) << c.x << "," << c.z;
}

// Terrains with tree prototypes made from prefabs with a real mesh and material.
class TreeFixture : public TerrainFixture
{
protected:
    void TearDown() override
    {
        // The renderer goes first because it was built on a tree database inside one of the
        // terrains. The prefabs follow, and the meshes, shaders and materials they use go last.
        m_Renderer.reset();
        for (GameObject* object : m_Objects)
            engine_test::DestroyHierarchy(*object);
        TerrainFixture::TearDown();
        for (Object* asset : m_Assets)
            DestroySingleObject(asset);
    }

    GameObject& Prefab(const Vector3f& boxSize, int materials = 1)
    {
        Mesh* mesh = ProduceObject<Mesh>();
        mesh->Reset();
        mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        BuildBoxMesh(*mesh, boxSize.x, boxSize.y, boxSize.z);
        m_Assets.push_back(mesh);
        Shader* shader = ProduceObject<Shader>();
        // The cutoff of 0.25 is what the prototype test later reads back as an inverse cutoff of
        // 2.
        shader->SetScriptText("Shader \"Test/Bark\" { Properties { _Color (\"C\", Color) = (1,1,1,1) "
                              "_Cutoff (\"A\", Float) = 0.25 } SubShader { Pass { } } }");
        m_Assets.push_back(shader);
        Material* material = ProduceObject<Material>();
        material->Reset();
        material->AwakeAfterLoad(kAwakeCreatedOrCloned);
        material->SetShader(shader);
        m_Assets.push_back(material);
        GameObject& object = engine_test::NewGameObject("pine");
        m_Objects.push_back(&object);
        engine_test::AddNew<MeshFilter>(object).SetSharedMesh(mesh);
        MeshRenderer& renderer = engine_test::AddNew<MeshRenderer>(object);
        renderer.SetMaterialCount(materials);
        // Slots after the first stay null, so asking for two materials makes a prefab with a
        // missing one.
        for (int i = 0; i < materials; ++i)
            renderer.SetMaterial(i == 0 ? material : nullptr, i);
        return object;
    }

    // A forest on a 1000-unit terrain: `count` trees on a regular grid.
    TerrainData& Forest(int count)
    {
        // 129 samples span 128 steps, so a step of 1000 / 128 makes the terrain 1000 units wide.
        TerrainData& data = NewFlatTerrain(129, 0, {1000.0f / 128, 10, 1000.0f / 128});
        TreeDatabase& trees = data.GetTreeDatabase();
        TreePrototype prototype;
        prototype.prefab = &Prefab(Vector3f(2, 8, 2));
        trees.GetPrototypes() = {prototype};
        // The side is rounded up so that the grid holds all the trees: 2000 trees need 45 per row,
        // the last row being partly empty.
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        for (int i = 0; i < count; ++i)
        {
            TreeInstance tree;
            // Positions are fractions of the terrain. With four trees the side is 2, and they
            // stand at 0.25 and 0.75, that is at 250 and 750 units.
            tree.position = Vector3f((i % side + 0.5f) / side, 0, (i / side + 0.5f) / side);
            tree.widthScale = tree.heightScale = 1;
            tree.color = tree.lightmapColor = ColorRGBA32(255, 255, 255, 255);
            trees.GetInstances().push_back(tree);
        }
        trees.RefreshPrototypes();
        // Created after the instances are in place and the prototypes refreshed; a test that
        // changes the instances later has to call ReloadTrees.
        m_Renderer = std::make_unique<TerrainTreeRenderer>(trees, Vector3f(), -1, false);
        return data;
    }

    std::vector<GameObject*> m_Objects;
    std::vector<Object*> m_Assets;
    std::unique_ptr<TerrainTreeRenderer> m_Renderer;
};

TEST_F(TreeFixture, PrototypeRecordsTakeTheSizesAndMaterialValuesOfThePrefab)
{
    TerrainData& data = NewFlatTerrain(17);
    TreeDatabase& trees = data.GetTreeDatabase();
    TreePrototype good, missingMaterial, noPrefab;
    good.prefab = &Prefab(Vector3f(2, 10, 1));
    good.bendFactor = 0.7f;
    missingMaterial.prefab = &Prefab(Vector3f(1, 1, 1), 2);
    trees.GetPrototypes() = {good, missingMaterial, noPrefab};
    // The capture must exist before the refresh, which is the call that logs the messages counted
    // below.
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    trees.RefreshPrototypes();
    const TreePrototypeData& p = *trees.GetPrototypeData()[0];
    EXPECT_FLOAT_EQ(p.height, 10.0f);
    // The box is centered on its origin, so a height of 10 puts the top at 5.
    EXPECT_FLOAT_EQ(p.top, 5.0f);
    EXPECT_FLOAT_EQ(p.width, 1.9f);
    EXPECT_FLOAT_EQ(p.aspect, 0.19f);
    EXPECT_FLOAT_EQ(p.bendFactor, 0.7f);
    ASSERT_EQ(p.materials.size(), 1u);
    // 0.5 divided by the shader's cutoff of 0.25.
    EXPECT_FLOAT_EQ(p.inverseAlphaCutoff[0], 2.0f);
    EXPECT_NE(p.materials[0], nullptr);
    // A prototype with a missing material keeps its record but gets no materials at all.
    EXPECT_TRUE(trees.GetPrototypeData()[1]->materials.empty());
    EXPECT_EQ(console.EntriesContaining("couldn't be instanced because one of the materials is missing"), 1u);
    EXPECT_EQ(console.EntriesContaining("A tree couldn't be loaded because the prefab is missing."), 1u);
    EXPECT_EQ(console.EntriesContaining("must use the Nature/Soft Occlusion shader"), 1u);
}

TEST_F(TreeFixture, DistantLeavesBatchIntoBillboardsResortedOnlyOnASectorChange)
{
    Forest(2000);
    const TreeCullingNode* root = m_Renderer->GetRoot();
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->left, nullptr) << "2000 trees need more than one leaf";
    // Camera in a corner: near trees are meshes, distant leaves whole batches.
    m_Renderer->Cull(Vector3f(-5, 5, -5), nullptr, 0, 30, 2000, 5);
    EXPECT_FALSE(m_Renderer->GetMeshTrees().empty());
    ASSERT_FALSE(m_Renderer->GetVisibleBatches().empty());
    // The same node is followed through the next two culls, so its index order can be compared
    // from one camera position to the next.
    TreeCullingNode* batch = m_Renderer->GetVisibleBatches().back();
    ASSERT_NE(batch->batchMesh, nullptr);
    // One quad of four vertices per tree in the leaf.
    EXPECT_EQ(batch->batchMesh->GetVertexCount(), batch->instances.size() * 4);
    const int sector = batch->sortedSector;
    std::vector<std::uint32_t> first;
    batch->batchMesh->GetIndices(first, 0);
    // A small move within the same sector keeps the order object for object.
    m_Renderer->Cull(Vector3f(-5.5f, 5, -5.25f), nullptr, 0, 30, 2000, 5);
    ASSERT_EQ(batch->batchState, 1);
    EXPECT_EQ(batch->sortedSector, sector);
    std::vector<std::uint32_t> same;
    batch->batchMesh->GetIndices(same, 0);
    EXPECT_EQ(same, first);
    // Crossing to the other side of the leaf re-sorts once, back to front from there.
    m_Renderer->Cull(Vector3f(-5.0f, 5, 1200), nullptr, 0, 30, 2000, 5);
    ASSERT_EQ(batch->batchState, 1);
    // By the numbering in the sector test, the first camera, below the forest in both x and z, is
    // in sector 6. This one, at z = 1200 past the far edge, is in sector 0.
    EXPECT_NE(batch->sortedSector, sector);
    std::vector<std::uint32_t> resorted;
    batch->batchMesh->GetIndices(resorted, 0);
    EXPECT_NE(resorted, first);
    // Sorting changes the order of the quads, not their number.
    EXPECT_EQ(resorted.size(), first.size());
}

TEST_F(TreeFixture, TreesAtOnePointAreNeverSplitAndFarTreesAreNotDrawn)
{
    TerrainData& data = Forest(4);
    for (TreeInstance& tree : data.GetTreeDatabase().GetInstances())
        tree.position = Vector3f(0.5f, 0, 0.5f);
    for (int i = 0; i < 600; ++i)
        data.GetTreeDatabase().GetInstances().push_back(data.GetTreeDatabase().GetInstances()[0]);
    // The renderer was built for the four spread trees, so it has to be told about the 604 that
    // now share one point. No split can separate them, and the root stays a leaf.
    m_Renderer->ReloadTrees();
    EXPECT_EQ(m_Renderer->GetRoot()->left, nullptr);
    // The camera is about 3500 units from the trees, far beyond the tree distance of 100.
    m_Renderer->Cull(Vector3f(-2000, 0, -2000), nullptr, 0, 30, 100, 5);
    EXPECT_TRUE(m_Renderer->GetMeshTrees().empty());
    EXPECT_TRUE(m_Renderer->GetVisibleBatches().empty());
}

TEST_F(TreeFixture, WindReachesTheMeshTreesAndBendsThem)
{
    Forest(4);
    WindZone zone;
    zone.windMain = 2.0f;
    // Without turbulence or pulses the wind is steady, so the force computed further down for a
    // box at the origin and time 0 can be compared with the tree's.
    zone.windTurbulence = 0.0f;
    zone.windPulseMagnitude = 0.0f;
    zone.forward = Vector3f(1, 0, 0);
    zone.Link(GetWindZoneList());
    // Billboards would start at 2000, as far as trees are drawn at all, so the trees on this
    // terrain come out as meshes. UpdateMeshTrees then writes the properties of the trees this
    // call selected.
    m_Renderer->Cull(Vector3f(250, 5, 250), nullptr, 0, 2000, 2000, 0);
    ASSERT_FALSE(m_Renderer->GetMeshTrees().empty());
    m_Renderer->UpdateMeshTrees(Vector3f(0, 0, 1), 3);
    const int tree = m_Renderer->GetMeshTrees()[0];
    const CustomPropertyBlock* block = m_Renderer->GetMeshTreeProperties(tree, 0);
    ASSERT_NE(block, nullptr);
    const float* wind = block->GetVector(FastPropertyName("_Wind"));
    ASSERT_NE(wind, nullptr);
    const Vector4f expected = SumWindForces(GetWindZoneList(), AABB(Vector3f(), Vector3f(1, 1, 1)), 0);
    EXPECT_FLOAT_EQ(wind[0], expected.x);
    EXPECT_GT(wind[0], 0.0f);
    const float* squash = block->GetFloat(FastPropertyName("_SquashAmount"));
    ASSERT_NE(squash, nullptr);
    EXPECT_FLOAT_EQ(*squash, 1.0f);
    zone.Unlink();
}

TEST_F(TreeFixture, TreeComponentHandsTheWindToItsMeshRendererInLocalSpace)
{
    GameObject& pine = Prefab(Vector3f(1, 4, 1));
    pine.QueryTransform()->SetRotation(Quaternionf(0, 0.70710678f, 0, 0.70710678f)); // 90 degrees about y
    Tree& tree = engine_test::AddNew<Tree>(pine);
    MeshRenderer& renderer = *pine.QueryComponent<MeshRenderer>();
    // This unrelated property shows that the call replaces the contents of the block instead of
    // adding to them.
    renderer.GetOrCreateCustomProperties().AddFloat(FastPropertyName("_Other"), 1.0f);
    tree.OnWillRenderObject();
    const float* still = renderer.GetCustomProperties()->GetVector(FastPropertyName("_Wind"));
    // Without any wind zone the vector is still written, with a zero force.
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still[0], 0.0f);
    EXPECT_EQ(renderer.GetCustomProperties()->GetFloat(FastPropertyName("_Other")), nullptr);
    WindZone zone;
    zone.windMain = 1.0f;
    zone.windTurbulence = 0.5f;
    zone.windPulseMagnitude = 0.0f;
    zone.forward = Vector3f(1, 0, 0);
    zone.Link(GetWindZoneList());
    tree.OnWillRenderObject();
    const float* wind = renderer.GetCustomProperties()->GetVector(FastPropertyName("_Wind"));
    ASSERT_NE(wind, nullptr);
    // World +X is the tree's local +Z after the quarter turn.
    EXPECT_NEAR(wind[0], 0.0f, 1e-5f);
    EXPECT_GT(wind[2], 0.5f);
    EXPECT_EQ(tree.QueryWantedMessages(), 16);
    zone.Unlink();
}

} // namespace terrain_test
} // namespace Orvex
