/*
 * Checks what a heightmap derives from its 16-bit samples: patch tree sizes, heights, normals,
 * patch bounds, level errors and the packed words of the physics height field. Most maps come from
 * a small formula over the sample position, so the expected values can be worked out by hand.
 * World heights scale with the stored value over 32766, which is why several tests use 32766 as
 * the vertical scale: one stored step is then one unit.
 */
#include "engine/terrain/tests/TerrainTestSupport.h"

#include "engine/physics/PhysicMaterial.h"

#include <cmath>

namespace Orvex
{
namespace terrain_test
{
using HeightmapTests = TerrainFixture;

TEST_F(HeightmapTests, A513GridHasFiveLevelsAndOneErrorAndRangePerPatch)
{
    Heightmap& map = NewFlatTerrain(513, 32766).GetHeightmap();
    EXPECT_EQ(map.GetLevels(), 5);
    // 512 intervals make 32 x 32 patches of 16, and the levels add up to 1024 + 256 + 64 + 16 + 4
    // + 1 = 1365. The height array holds a minimum and a maximum for each patch.
    EXPECT_EQ(map.GetPrecomputedError().size(), 1365u);
    EXPECT_EQ(map.GetMinMaxPatchHeights().size(), 2730u);
    EXPECT_FLOAT_EQ(map.SampleHeight(7, 9), 600.0f);
    EXPECT_EQ(map.PatchIndex(0, 0, 5), 1364);
    // Level 1 starts after the 1024 patches of level 0 and has rows of 16, so patch (1, 1) is at
    // 1041.
    EXPECT_EQ(map.PatchIndex(1, 1, 1), 1024 + 1 + 16);
    EXPECT_TRUE(map.HasConsistentArrays());
}

TEST_F(HeightmapTests, SamplingClampsAndInterpolationHitsTheCornerSamples)
{
    Heightmap& map = NewTerrain(33, {2, 100, 3}, [](int x, int y) { return std::int16_t(x * 100 + y); })
                         .GetHeightmap();
    EXPECT_FLOAT_EQ(map.SampleHeight(-5, 10000), map.SampleHeight(0, 32));
    // Interpolation takes coordinates from 0 to 1, and 1 has to land on the last sample without
    // reading past it.
    EXPECT_FLOAT_EQ(map.InterpolateHeight(1, 1), map.SampleHeight(32, 32));
    EXPECT_FLOAT_EQ(map.InterpolateHeight(0, 0), map.SampleHeight(0, 0));
    // On the diagonal both halves of the cell agree with the straight line between its ends.
    const float mid = map.InterpolateHeight(2.5f / 32.0f, 2.5f / 32.0f);
    // 2.5 / 32 lies halfway between samples 2 and 3 on both axes.
    EXPECT_NEAR(mid, 0.5f * (map.SampleHeight(2, 2) + map.SampleHeight(3, 3)), 1e-4f);
    const Vector3f size = map.TerrainSize();
    EXPECT_FLOAT_EQ(size.x, 64.0f);
    EXPECT_FLOAT_EQ(size.z, 96.0f);
}

TEST_F(HeightmapTests, FlatMapsPointStraightUpEverywhereAndSlopesTiltAway)
{
    Heightmap& flat = NewFlatTerrain(17, 1000).GetHeightmap();
    // Corners, edge middles and the centre, because border samples lack neighbours on some sides.
    for (int x : {0, 8, 16})
        for (int y : {0, 8, 16})
        {
            const Vector3f n = flat.SampleNormal(x, y);
            EXPECT_FLOAT_EQ(n.x, 0.0f);
            EXPECT_FLOAT_EQ(n.y, 1.0f);
            EXPECT_FLOAT_EQ(n.z, 0.0f);
        }
    Heightmap& slope = NewTerrain(17, {1, 32766, 1}, [](int x, int) { return std::int16_t(x); }).GetHeightmap();
    // A slope of 1 along X gives the direction (-1, 1, 0), which normalises to about (-0.707,
    // 0.707, 0).
    const Vector3f n = slope.InterpolateNormal(0.5f, 0.5f);
    EXPECT_NEAR(n.x, -std::sqrt(0.5f), 1e-4f); // rising by one unit per unit along +X
    EXPECT_NEAR(n.y, std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(Magnitude(n), 1.0f, 1e-5f);
}

TEST_F(HeightmapTests, PatchBoundsSpanTheSamplesAndTheirHeights)
{
    Heightmap& map =
        NewTerrain(33, {2, 32766, 1}, [](int x, int y) { return std::int16_t(x >= 16 && y >= 16 ? 50 : 10); })
            .GetHeightmap();
    // Patch (1, 1) covers samples 16 to 32: x from 32 to 64 at 2 units per sample, z from 16 to 32
    // at 1 unit.
    const AABB box = map.PatchBounds(1, 1, 0);
    EXPECT_FLOAT_EQ(box.m_Center.x, 48.0f);
    EXPECT_FLOAT_EQ(box.m_Extent.x, 16.0f);
    EXPECT_FLOAT_EQ(box.m_Center.z, 24.0f);
    EXPECT_FLOAT_EQ(box.m_Center.y - box.m_Extent.y, 50.0f);
    const AABB root = map.PatchBounds(0, 0, 1);
    EXPECT_FLOAT_EQ(root.m_Center.y - root.m_Extent.y, 10.0f);
    EXPECT_FLOAT_EQ(root.m_Center.y + root.m_Extent.y, 50.0f);
    // The finest level is exact; the coarse level misses the step.
    EXPECT_EQ(map.PatchError(0, 0, 0), 0.0f);
    // Level 1 uses every second sample. Between sample 14 at 10 and sample 16 at 50 its surface
    // passes 30 at sample 15, where the map holds 10.
    EXPECT_GT(map.PatchError(0, 0, 1), 0.0f);
}

TEST_F(HeightmapTests, HeightFieldWordsCarryHeightMaterialAndTessellationBits)
{
    Heightmap& map = NewFlatTerrain(17, 1000).GetHeightmap();
    std::vector<std::uint32_t> words;
    map.FillHeightFieldSamples(words);
    ASSERT_EQ(words.size(), 289u);
    // The low 16 bits are the height, 1000 = 0x3E8, and bit 23 is set above them.
    EXPECT_EQ(words[0], 0x008003E8u);
    Heightmap& negative = NewFlatTerrain(17, -2).GetHeightmap();
    negative.FillHeightFieldSamples(words);
    // -2 is 0xFFFE in 16 bits. Its sign must not spread into the upper half, where the material
    // bits lie.
    EXPECT_EQ(words[5], 0x0080FFFEu);
    // With a default material of kit index 3 both triangles carry it.
    PhysicMaterial* material = ProduceObject<PhysicMaterial>();
    material->SetKitMaterial(3, true);
    // The map keeps an instance ID, so once the material is destroyed the next fill falls back to
    // index 0.
    map.SetDefaultPhysicMaterial(material->GetInstanceID());
    map.FillHeightFieldSamples(words);
    // The index 3 appears in both upper bytes: 0x03, and 0x83 with bit 23 still set.
    EXPECT_EQ(words[0], 0x038303E8u);
    DestroySingleObject(material);
    map.FillHeightFieldSamples(words);
    EXPECT_EQ(words[0], 0x008003E8u);
}

} // namespace terrain_test
} // namespace Orvex
