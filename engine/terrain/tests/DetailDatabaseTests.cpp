/*
 * Checks how a detail database turns the object counts of its cells into patch geometry, meshes
 * and a texture atlas. The first group follows a count from a single cell through the vertex and
 * index arrays to the mesh, with expected sizes worked out as cells times objects times corners.
 * The second group covers the atlas: ThreadAwake may pack it early on a loading thread, and
 * AwakeAfterLoad then takes that atlas over or packs one itself.
 */
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/gfx/TextureFormatCodes.h"
#include "engine/mesh/Mesh.h"
#include "engine/textures/Texture2D.h"

#include <cstring>
#include <thread>

namespace Orvex
{
namespace terrain_test
{
class DetailDatabaseTests : public TerrainFixture
{
protected:
    // One layer over a 2 x 2 patch grid of 8 x 8 cells, every cell holding `count`.
    DetailDatabase& Grass(TerrainData& data, int count, int mode = kDetailBillboard)
    {
        return AddGrass(data, 2, 8, count, mode);
    }
};

TEST_F(DetailDatabaseTests, CellCountsFollowDensityThroughTheDither)
{
    struct Case
    {
        int count;
        float density;
        int expectedPerBlock; // objects in one 8 x 8 block of cells
    };
    // Expected totals are 64 cells times count times clamped density: 64 * 1 * 0.5 = 32, and 64 *
    // 2 * 1 = 128 once 1.5 is cut to 1.
    for (const Case& c : {Case{3, 1.0f, 192}, Case{1, 0.5f, 32}, Case{5, 0.0f, 0}, Case{2, 1.5f, 128}})
    {
        // Summed over the block because a cell holds whole objects, so a density of 0.5 can only
        // show as a share of the 64 cells. The budget of 1000 is far above these counts and does
        // not take part.
        int total = 0;
        const float density = std::clamp(c.density, 0.0f, 1.0f);
        for (int x = 0; x < 8; ++x)
            for (int y = 0; y < 8; ++y)
                total += DetailObjectsInCell(x, y, c.count, density, 1000);
        EXPECT_EQ(total, c.expectedPerBlock) << c.count << " at " << c.density;
    }
    // The budget caps the objects of a cell at what still fits.
    EXPECT_EQ(DetailObjectsInCell(0, 0, 9, 1.0f, 4), 4);
}

TEST_F(DetailDatabaseTests, QuadLayerPlacesFourVerticesAndSixIndicesPerObject)
{
    // 32 intervals of 2 units make the terrain 64 units wide, so each of the 2 x 2 patches spans
    // 32 units and patch (1, 0) covers x from 32 to 64.
    TerrainData& data = NewTerrain(33, {2, 50, 2}, [](int x, int y) { return std::int16_t(x * 200 + y * 50); });
    DetailDatabase& details = Grass(data, 3);
    DetailPatchGeometry geometry;
    ASSERT_TRUE(details.BuildPatchGeometry(1, 0, data.GetHeightmap(), kDetailBillboard, 1.0f, geometry));
    // 64 cells * 3 objects * 4 corners = 768 vertices. The loop below relies on this, as it steps
    // through whole quads.
    ASSERT_EQ(geometry.positions.size(), 64u * 3 * 4);
    EXPECT_EQ(geometry.indices.size(), 64u * 3 * 6);
    EXPECT_EQ(geometry.tangents.size(), geometry.positions.size());
    // Objects stand inside their patch (the right half along X), on the ground.
    for (size_t i = 0; i < geometry.positions.size(); i += 4)
    {
        const Vector3f& p = geometry.positions[i];
        EXPECT_GE(p.x, 32.0f);
        EXPECT_LE(p.x, 64.0f);
        EXPECT_NEAR(p.y, data.GetHeightmap().InterpolateHeight(p.x / 64.0f, p.z / 64.0f), 1e-3f);
        // The first corner's position lies on the ground, while the tangents hold opposite x
        // values at corners 0 and 2 and a positive y at corner 1, so the size of the quad is read
        // from the tangents.
        EXPECT_EQ(geometry.tangents[i].x, -geometry.tangents[i + 2].x);
        EXPECT_GT(geometry.tangents[i + 1].y, 0.0f);
    }
    // No objects of other modes here, and none at density 0.
    DetailPatchGeometry none;
    EXPECT_FALSE(details.BuildPatchGeometry(1, 0, data.GetHeightmap(), kDetailGrass, 1.0f, none));
    EXPECT_FALSE(details.BuildPatchGeometry(1, 0, data.GetHeightmap(), kDetailBillboard, 0.0f, none));
    // An empty patch gives a null mesh, so a caller has to test the result.
    EXPECT_EQ(details.BuildPatchMesh(1, 0, data.GetHeightmap(), kDetailBillboard, 0.0f), nullptr);
}

TEST_F(DetailDatabaseTests, ThePatchGrowsTheSameObjectsEveryTime)
{
    TerrainData& data = NewFlatTerrain(33);
    DetailDatabase& details = Grass(data, 2, kDetailGrass);
    DetailPatchGeometry first, second, other;
    ASSERT_TRUE(details.BuildPatchGeometry(0, 1, data.GetHeightmap(), kDetailGrass, 1.0f, first));
    ASSERT_TRUE(details.BuildPatchGeometry(1, 1, data.GetHeightmap(), kDetailGrass, 1.0f, other));
    // Patch (1, 1) was built in between, so a random sequence that simply ran on from one patch to
    // the next would make this second build differ from the first.
    ASSERT_TRUE(details.BuildPatchGeometry(0, 1, data.GetHeightmap(), kDetailGrass, 1.0f, second));
    ASSERT_EQ(first.positions.size(), second.positions.size());
    for (size_t i = 0; i < first.positions.size(); ++i)
    {
        EXPECT_EQ(first.positions[i].x, second.positions[i].x);
        EXPECT_EQ(first.positions[i].z, second.positions[i].z);
        EXPECT_EQ(first.colors[i], second.colors[i]);
    }
    // Half of the 32 sample intervals is 16, the shift that lays patch (1, 1) over patch (0, 1) at
    // one unit per interval. Equal values would mean that both patches got the same random
    // offsets.
    EXPECT_NE(first.positions[0].x, other.positions[0].x - 16.0f);
}

TEST_F(DetailDatabaseTests, BillboardMeshBoundsAreRaisedByHalfTheTallestObject)
{
    TerrainData& data = NewFlatTerrain(33);
    DetailDatabase& details = Grass(data, 1);
    Mesh* mesh = details.BuildPatchMesh(0, 0, data.GetHeightmap(), kDetailBillboard, 1.0f);
    ASSERT_NE(mesh, nullptr);
    DetailPatchGeometry geometry;
    // Built again with the arguments of the mesh, which works as a reference because equal
    // arguments give equal objects.
    details.BuildPatchGeometry(0, 0, data.GetHeightmap(), kDetailBillboard, 1.0f, geometry);
    EXPECT_EQ(mesh->GetVertexCount(), geometry.positions.size());
    // Centre and extent are both half the largest height, so the box runs from the ground at 0 up
    // to the top of the tallest object: for a height of 2 the centre is 1 and the extent 1.
    EXPECT_NEAR(mesh->GetBounds().m_Center.y, geometry.largestHeight * 0.5f, 1e-4f);
    EXPECT_NEAR(mesh->GetBounds().m_Extent.y, geometry.largestHeight * 0.5f, 1e-4f);
    // The caller owns the mesh that BuildPatchMesh returns.
    DestroySingleObject(mesh);
}

TEST_F(DetailDatabaseTests, TheVertexBudgetStopsWholeObjectsAtFiftyThousand)
{
    TerrainData& data = NewFlatTerrain(17);
    DetailDatabase& details = Grass(data, 255);
    // Replaces the 2 x 2 grid with a single patch of 8 x 8 cells, whose layers and counts are then
    // filled in by hand.
    details.SetPatchLayout(1, 8);
    details.GetPatches()[0].layerIndices = {0};
    // 64 cells * 255 objects * 4 corners would be 65280 vertices, well past the budget. The budget
    // of 50000 holds exactly 12500 quads.
    details.GetPatches()[0].numberOfObjects.assign(64, 255);
    DetailPatchGeometry geometry;
    ASSERT_TRUE(details.BuildPatchGeometry(0, 0, data.GetHeightmap(), kDetailBillboard, 1.0f, geometry));
    EXPECT_EQ(geometry.positions.size(), 50000u);
}

TEST_F(DetailDatabaseTests, LayerIndicesPastThePrototypesAreSkipped)
{
    TerrainData& data = NewFlatTerrain(33);
    DetailDatabase& details = Grass(data, 1);
    // The database has one prototype, so index 7 points past the end and index 0 is the valid one.
    details.GetPatches()[0].layerIndices = {7, 0};
    // The counts hold 64 cells for each listed layer, so two entries need 128 values even though
    // one layer is skipped.
    details.GetPatches()[0].numberOfObjects.assign(128, 1);
    DetailPatchGeometry geometry;
    ASSERT_TRUE(details.BuildPatchGeometry(0, 0, data.GetHeightmap(), kDetailBillboard, 1.0f, geometry));
    EXPECT_EQ(geometry.positions.size(), 64u * 4);
}

// Two quad layers of different sizes, their textures also listed for preloading.
class DetailAtlasTests : public TerrainFixture
{
protected:
    TerrainData& LayeredTerrain()
    {
        TerrainData& data = NewFlatTerrain(17);
        DetailDatabase& details = data.GetDetailDatabase();
        details.GetPrototypes().resize(2);
        for (int i = 0; i < 2; ++i)
        {
            Texture2D* texture = ProduceObject<Texture2D>();
            texture->Reset();
            // The layers are 4 x 4 and 8 x 8 texels. The flag keeps the pixels in memory, which
            // the fill below writes to.
            texture->InitTexture(4 << i, 4 << i, kTexFormatRGBA32, kTextureCreateKeepData);
            // The size is texels times 4 bytes: 16 * 4 = 64 for the first layer and 64 * 4 = 256
            // for the second. The fills 0x40 and 0x80 tell the layers apart in the packed atlas.
            std::memset(texture->GetRawImageData(), 0x40 * (i + 1), static_cast<size_t>(16) << (2 * i) << 2);
            m_GrassTextures.push_back(texture);
            details.GetPrototypes()[i].prototypeTexture = texture;
            details.GetPreloadTextures().push_back(PPtr<Texture2D>(texture));
        }
        return data;
    }

    // Joins the coordinates of the layers in prototype order, four per quad layer, so entries i
    // and i + 4 are the same corner in the two layers.
    static std::vector<Vector2f> LayerUVs(DetailDatabase& details)
    {
        std::vector<Vector2f> uvs;
        for (const DetailPrototype& prototype : details.GetPrototypes())
            uvs.insert(uvs.end(), prototype.source.uvs.begin(), prototype.source.uvs.end());
        return uvs;
    }
};

TEST_F(DetailAtlasTests, TheLoadingThreadPacksThePreloadAtlasThatTheLoadAdopts)
{
    TerrainData& packed = LayeredTerrain();
    packed.GetDetailDatabase().RefreshPrototypes();

    TerrainData& preloaded = LayeredTerrain();
    DetailDatabase& details = preloaded.GetDetailDatabase();
    // Joined at once: the call runs on another thread but never alongside the test.
    std::thread([&preloaded] { preloaded.ThreadAwake(); }).join();
    Texture2D* atlas = details.AtlasTexture();
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(details.HasPreparedAtlas());
    // The prototypes stay dirty although the atlas is packed, because adopting it is left to the
    // load.
    EXPECT_TRUE(details.ArePrototypesDirty());

    preloaded.AwakeAfterLoad(kAwakeFromFileThreaded);
    // The same pointer shows that the load took the prepared atlas instead of packing a second
    // one.
    EXPECT_EQ(details.AtlasTexture(), atlas);
    EXPECT_FALSE(details.HasPreparedAtlas());
    EXPECT_FALSE(details.ArePrototypesDirty());
    // The same atlas and coordinates as packing on the main thread gives.
    Texture2D& reference = *packed.GetDetailDatabase().AtlasTexture();
    // Both sizes must match before the byte comparison, which reads the same length from both
    // textures.
    ASSERT_EQ(atlas->GetDataWidth(), reference.GetDataWidth());
    ASSERT_EQ(atlas->GetDataHeight(), reference.GetDataHeight());
    EXPECT_EQ(0, std::memcmp(atlas->GetRawImageData(), reference.GetRawImageData(),
                             static_cast<size_t>(atlas->GetDataWidth()) * atlas->GetDataHeight() * 4));
    const std::vector<Vector2f> expected = LayerUVs(packed.GetDetailDatabase()), actual = LayerUVs(details);
    ASSERT_EQ(actual.size(), 8u);
    for (size_t i = 0; i < actual.size(); ++i)
    {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << i;
    }
    EXPECT_NE(actual[2].x, actual[6].x) << "each layer has its own rectangle";
}

TEST_F(DetailAtlasTests, APreloadTextureNotInMemoryLeavesThePackingToTheLoad)
{
    TerrainData& data = LayeredTerrain();
    DetailDatabase& details = data.GetDetailDatabase();
    // Replaces the preload entry alone; the prototype still points at the real texture, so the
    // load has what it needs to pack.
    details.GetPreloadTextures()[1].SetInstanceID(987654321);
    std::thread([&data] { data.ThreadAwake(); }).join();
    EXPECT_EQ(details.AtlasTexture(), nullptr);

    data.AwakeAfterLoad(kAwakeFromFileThreaded);
    ASSERT_NE(details.AtlasTexture(), nullptr);
    // The larger layer is 8 texels wide, so an atlas that holds it cannot be narrower.
    EXPECT_GE(details.AtlasTexture()->GetDataWidth(), 8);
    const std::vector<Vector2f> uvs = LayerUVs(details);
    ASSERT_EQ(uvs.size(), 8u);
    EXPECT_NE(uvs[2].x, uvs[6].x);
}

} // namespace terrain_test
} // namespace Orvex
