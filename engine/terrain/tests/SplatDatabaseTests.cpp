/*
 * Checks how a splat database blends its layer textures, weighted by alphamaps, into one base map,
 * and how it copes with missing, mismatched or empty textures. An alphamap carries the weights of
 * four layers, one per channel, and the database gathers them into an interleaved array before
 * blending. The later tests follow loading: ThreadAwake builds the base map on a loading thread if
 * its textures are in memory, and AwakeAfterLoad keeps that map or builds one.
 */
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/gfx/TextureFormatCodes.h"
#include "engine/textures/Texture2D.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace Orvex
{
namespace terrain_test
{
class SplatDatabaseTests : public TerrainFixture
{
protected:
    void TearDown() override
    {
        // Textures made by a test belong to this list, including those a test adds by hand.
        for (Texture2D* texture : m_Textures)
            DestroySingleObject(texture);
        TerrainFixture::TearDown();
    }

    // A readable RGBA texture of one colour.
    Texture2D& NewTexture(int size, std::uint32_t rgba)
    {
        Texture2D* texture = ProduceObject<Texture2D>();
        texture->Reset();
        texture->InitTexture(size, size, kTexFormatRGBA32, kTextureCreateKeepData);
        std::uint8_t* data = texture->GetRawImageData();
        // The colour is copied as stored in memory, lowest byte first on a little-endian machine:
        // 0xFF0000FF is red 255, green 0, blue 0, alpha 255.
        for (int i = 0; i < size * size; ++i)
            std::memcpy(data + 4 * i, &rgba, 4);
        m_Textures.push_back(texture);
        return *texture;
    }

    std::vector<Texture2D*> m_Textures;
};

TEST_F(SplatDatabaseTests, TerrainWithoutLayersHasAnAllWhiteBaseMap)
{
    SplatDatabase& splats = NewFlatTerrain(17).GetSplatDatabase();
    // The first value is the alphamap resolution and the second the base map resolution.
    splats.SetResolutions(16, 32);
    splats.BuildBaseMap(false);
    Texture2D* map = splats.BaseMapTexture();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetDataWidth(), 32);
    EXPECT_EQ(map->GetStoredColorSpace(), 0);
    EXPECT_FALSE(splats.IsBaseMapDirty());
    const std::uint8_t* texels = map->GetRawImageData();
    for (int i = 0; i < 32 * 32 * 4; ++i)
        ASSERT_EQ(texels[i], 0xFF) << i;
}

TEST_F(SplatDatabaseTests, BlendTruncatesEachWeightedChannel)
{
    // One alphamap texel per two base-map texels; layer 0 fully weighted on the left column.
    const int r = 2, b = 4;
    // Weights are stored texel by texel with one byte per layer: each row is (255, 0) and then (0,
    // 255).
    std::vector<std::uint8_t> weights = {255, 0, 0, 255, 255, 0, 0, 255};
    std::vector<SplatLayerSampler> samplers(2);
    // A sampler with a single texel gives the same colour wherever it is read.
    samplers[0].texels = {0xFFFFFFFFu};
    samplers[1].texels = {0x00804020u};
    std::vector<std::uint32_t> out(b * b);
    BlendBaseMap(b, r, 2, weights.data(), samplers, out.data());
    // Full weight falls just short of the source value: 255 * 255 / 256 is cut to 254 = 0xFE. The
    // alpha byte comes out as 0.
    EXPECT_EQ(out[0], 0x00FEFEFEu);
    EXPECT_EQ(out[1], 0x00FEFEFEu);
    // Column 2 is the first under the second alphamap texel. 0x80, 0x40 and 0x20 are cut to 0x7F,
    // 0x3F and 0x1F.
    EXPECT_EQ(out[2], 0x007F3F1Fu);
    EXPECT_EQ(out[b * b - 1], 0x007F3F1Fu);
}

TEST_F(SplatDatabaseTests, LayerTexturesAreTiledAndMissingOnesBlendAsWhite)
{
    TerrainData& data = NewFlatTerrain(17, 0, {1, 10, 1});
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetResolutions(4, 8);
    SplatPrototype red, missing;
    red.texture = &NewTexture(8, 0xFF0000FFu);
    // The terrain is 16 units wide, so one tile covers it exactly once.
    red.tileSize = Vector2f(16, 16);
    splats.GetSplats() = {red, missing};
    // Left half layer 0, right half layer 1.
    Texture2D& alpha = NewTexture(4, 0);
    std::uint8_t* texels = alpha.GetRawImageData();
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            // Bytes 0 and 1 of a texel are the weights of layers 0 and 1, and they add up to 255.
            texels[4 * (y * 4 + x)] = x < 2 ? 255 : 0;
            texels[4 * (y * 4 + x) + 1] = x < 2 ? 0 : 255;
        }
    splats.GetAlphaTextures() = {PPtr<Texture2D>(&alpha)};
    // The capture has to exist before the build, which logs the message counted below.
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    splats.BuildBaseMap(false);
    EXPECT_EQ(console.EntriesContaining("Terrain splat 1 is null."), 1u);
    const std::uint32_t* base = reinterpret_cast<const std::uint32_t*>(splats.BaseMapTexture()->GetRawImageData());
    EXPECT_EQ(base[0], 0x000000FEu);
    // Texel 7 ends the first row of the 8-wide map, in the half given to the layer without a
    // texture.
    EXPECT_EQ(base[7], 0x00FEFEFEu);
}

TEST_F(SplatDatabaseTests, MismatchedAlphamapsAdoptTheFirstWidthAndZeroTheOthers)
{
    SplatDatabase& splats = NewFlatTerrain(17).GetSplatDatabase();
    splats.SetResolutions(8, 8);
    // Eight layers need both alphamaps, four channels each.
    splats.GetSplats().resize(8);
    Texture2D& first = NewTexture(4, 0x01020304u);
    Texture2D& second = NewTexture(8, 0x05060708u);
    splats.GetAlphaTextures() = {PPtr<Texture2D>(&first), PPtr<Texture2D>(&second)};
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    std::vector<std::uint8_t> weights;
    splats.GatherSplatWeights(weights);
    // The first map is 4 wide against a setting of 8, and its width replaces the setting. The
    // second map is then measured against 4 and fails.
    EXPECT_EQ(splats.GetAlphamapResolution(), 4);
    EXPECT_EQ(console.EntriesContaining("alphamap 0 texture size doesn't match alphamap resolution setting"), 1u);
    EXPECT_EQ(console.EntriesContaining("alphamap 1 texture size doesn't match to other alphamap textures."), 1u);
    EXPECT_EQ(console.EntriesContaining("alphamap 1 is invalid"), 1u);
    // 8 layers for each of 4 * 4 texels make 128 weights.
    ASSERT_EQ(weights.size(), 8u * 4 * 4);
    const std::vector<std::uint8_t> texel(weights.begin(), weights.begin() + 8);
    // 0x01020304 is read as the bytes 4, 3, 2, 1. The rejected second map still takes its four
    // places, filled with zero, so the layer positions do not shift.
    EXPECT_EQ(texel, (std::vector<std::uint8_t>{4, 3, 2, 1, 0, 0, 0, 0}));
}

TEST_F(SplatDatabaseTests, RepairMakesMissingAlphamapsOnlyOutsideTheLoadingThread)
{
    SplatDatabase& splats = NewFlatTerrain(17).GetSplatDatabase();
    splats.SetResolutions(8, 8);
    // Five layers need two alphamaps, the second for layer 4 alone. Both entries are left null.
    splats.GetSplats().resize(5);
    splats.GetAlphaTextures().resize(2);
    // Building clears the dirty flag, so the check after the repair shows that the repair itself
    // set it.
    splats.BuildBaseMap(false);
    splats.RepairAlphaTextures(kAwakeFromLoadingThread);
    // On the loading thread the missing maps stay missing and the base map is not marked for
    // rebuilding.
    EXPECT_EQ(splats.AlphaTextureAt(0), nullptr);
    EXPECT_FALSE(splats.IsBaseMapDirty());
    splats.RepairAlphaTextures(kAwakeFromFile);
    Texture2D* first = splats.AlphaTextureAt(0);
    Texture2D* second = splats.AlphaTextureAt(1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Added after the null checks, so TearDown gets valid pointers.
    m_Textures.push_back(first);
    m_Textures.push_back(second);
    EXPECT_TRUE(splats.IsBaseMapDirty());
    EXPECT_STREQ(first->GetName(), "SplatAlpha 2");
    // ARGB bytes: the first map gives layer 0 everything.
    EXPECT_EQ(first->GetRawImageData()[1], 255);
    // Byte 1 is red, the channel of layer 4 in this map. Zero here keeps the weights of a texel
    // from adding up to more than full.
    EXPECT_EQ(second->GetRawImageData()[1], 0);
}

TEST_F(SplatDatabaseTests, TheLoadingThreadBuildsTheBaseMapWhenItsTexturesAreInMemory)
{
    TerrainData& data = NewFlatTerrain(17);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetResolutions(4, 8);
    Texture2D& red = NewTexture(4, 0xFF0000FFu);
    SplatPrototype layer;
    layer.texture = &red;
    splats.GetSplats() = {layer};
    // Byte 0 of each texel is 255, which gives layer 0 full weight.
    splats.GetAlphaTextures() = {PPtr<Texture2D>(&NewTexture(4, 0x000000FFu))};

    std::thread([&data] { data.ThreadAwake(); }).join();
    Texture2D* map = splats.BaseMapTexture();
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(splats.IsBaseMapDirty());
    const auto* base = reinterpret_cast<const std::uint32_t*>(map->GetRawImageData());
    EXPECT_EQ(base[0], 0x000000FEu);

    // Integration uploads that map instead of building another from the (since changed) layer.
    std::memset(red.GetRawImageData(), 0xFF, 4 * 4 * 4);
    // The layer is white by now, so a rebuild would turn the first texel from 0x000000FE into
    // 0x00FEFEFE.
    data.AwakeAfterLoad(kAwakeFromFileThreaded);
    EXPECT_EQ(splats.BaseMapTexture(), map);
    // The pointer taken before the load is still good because the map is the same object, as just
    // checked.
    EXPECT_EQ(base[0], 0x000000FEu);
    EXPECT_EQ(map->GetHideFlags(), kTerrainOwnedHideFlags);
}

TEST_F(SplatDatabaseTests, ABaseMapTheLoadingThreadCouldNotBuildIsBuiltOnLoad)
{
    TerrainData& data = NewFlatTerrain(17);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetResolutions(4, 8);
    SplatPrototype layer;
    layer.texture.SetInstanceID(987654321); // not read yet when the loading thread runs
    splats.GetSplats() = {layer};
    splats.GetAlphaTextures() = {PPtr<Texture2D>(&NewTexture(4, 0x000000FFu))};

    std::thread([&data] { data.ThreadAwake(); }).join();
    EXPECT_EQ(splats.BaseMapTexture(), nullptr);
    // The map stays dirty, which is what tells the load that it has to build one.
    EXPECT_TRUE(splats.IsBaseMapDirty());

    // Stands for the layer texture having been read by the time of the load.
    splats.GetSplats()[0].texture = &NewTexture(4, 0xFF00FF00u);
    data.AwakeAfterLoad(kAwakeFromFileThreaded);
    ASSERT_NE(splats.BaseMapTexture(), nullptr);
    EXPECT_FALSE(splats.IsBaseMapDirty());
    const auto* base = reinterpret_cast<const std::uint32_t*>(splats.BaseMapTexture()->GetRawImageData());
    EXPECT_EQ(base[0], 0x0000FE00u);
}

TEST_F(SplatDatabaseTests, AnAlphamapWithoutPixelsLoadsAsZeroWeight)
{
    TerrainData& data = NewFlatTerrain(17);
    SplatDatabase& splats = data.GetSplatDatabase();
    splats.SetResolutions(8, 8);
    splats.GetSplats().resize(2);
    splats.GetSplats()[0].texture = &NewTexture(4, 0xFF00FF00u);
    // A damaged file: the alphamap was read, its image was not.
    Texture2D* empty = ProduceObject<Texture2D>();
    // Reset without InitTexture leaves the texture without an image, so its width is 0.
    empty->Reset();
    m_Textures.push_back(empty);
    ASSERT_EQ(empty->GetDataWidth(), 0);
    splats.GetAlphaTextures() = {PPtr<Texture2D>(empty)};

    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    std::thread([&data] { data.ThreadAwake(); }).join();
    data.AwakeAfterLoad(kAwakeFromFileThreaded);
    // Counted over both the loading thread and the load, so the message must not be repeated.
    EXPECT_EQ(console.EntriesContaining("splatdatabase alphamap 0 is invalid"), 1u);
    EXPECT_EQ(splats.GetAlphamapResolution(), 8) << "a map without pixels sets no resolution";
    ASSERT_NE(splats.BaseMapTexture(), nullptr);
    const auto* base = reinterpret_cast<const std::uint32_t*>(splats.BaseMapTexture()->GetRawImageData());
    for (int i = 0; i < 8 * 8; ++i)
        ASSERT_EQ(base[i], 0u) << "no layer has weight at " << i;
    // The terrain leaves the fixture's list before it is destroyed, so the list never holds a dead
    // pointer.
    m_Terrains.erase(std::find(m_Terrains.begin(), m_Terrains.end(), &data));
    DestroySingleObject(&data);
}

} // namespace terrain_test
} // namespace Orvex
