// The navigation height query over real terrain data, through the terrain
// module's seam and manager.

#include "engine/navigation/HeightMeshQuery.h"
#include "engine/terrain/TerrainModule.h"
#include "engine/terrain/tests/TerrainTestSupport.h"

#include <algorithm>

namespace Orvex
{
namespace terrain_test
{
class TerrainNavigationHeightTests : public TerrainFixture
{
protected:
    void SetUp() override { StartTerrainModule(); }
    void TearDown() override
    {
        ShutdownTerrainModule();
        TerrainFixture::TearDown();
    }

    // Sample (x, y) of a 17-sample terrain 64 units wide stands x * 1000 + y * 10 high in sample units.
    TerrainData& NewSlope()
    {
        return NewTerrain(17, {4, 100, 4}, [](int x, int y) { return std::int16_t(x * 1000 + y * 10); });
    }

    float Height(TerrainData& data, int x, int y) { return data.GetHeightmap().SampleHeight(x, y); }
};

TEST_F(TerrainNavigationHeightTests, APointOverTheTerrainTakesItsHeight)
{
    TerrainData& data = NewSlope();
    const std::vector<HeightmapData> heightmaps = {{Vector3f(100, 20, -50), &data}};
    HeightMeshQuery query;
    query.Init(&heightmaps, 0.5f);

    struct Case
    {
        NavVec3 point;
        int sampleX, sampleY;
    } cases[] = {
        {{164, 80, 14}, 16, 16},
        {{100, -30, -50}, 0, 0},
        {{132, 25, -18}, 8, 8},
    };
    for (const Case& c : cases)
    {
        float height = 0;
        EXPECT_EQ(query.heightAt(nullptr, nullptr, c.point, &height), kNavSuccess) << c.point.x;
        EXPECT_FLOAT_EQ(height, 20 + Height(data, c.sampleX, c.sampleY)) << c.point.x;
    }

    // Outside the heightmap's extent, with no detail triangles: the input height and failure.
    float height = 0;
    EXPECT_EQ(query.heightAt(nullptr, nullptr, {99, 7, 0}, &height), kNavFailure);
    EXPECT_EQ(height, 7.0f);
}

TEST_F(TerrainNavigationHeightTests, TheTerrainNearestTheRaisedPointWins)
{
    TerrainData& low = NewFlatTerrain(17, 0, {1, 600, 1});
    TerrainData& high = NewFlatTerrain(17, 0, {1, 600, 1});
    const std::vector<HeightmapData> heightmaps = {{Vector3f(0, 0, 0), &low}, {Vector3f(0, 10, 0), &high}};
    HeightMeshQuery query;
    float height = 0;

    // Feet just under the upper floor: the climb margin lifts the point over it.
    query.Init(&heightmaps, 1.0f);
    EXPECT_EQ(query.heightAt(nullptr, nullptr, {8, 9.5f, 8}, &height), kNavSuccess);
    EXPECT_FLOAT_EQ(height, 10.0f);
    EXPECT_EQ(query.heightAt(nullptr, nullptr, {8, 3, 8}, &height), kNavSuccess);
    EXPECT_FLOAT_EQ(height, 0.0f);
    // Halfway, the first listed keeps it (strictly nearer wins).
    query.Init(&heightmaps, 0.0f);
    EXPECT_EQ(query.heightAt(nullptr, nullptr, {8, 5, 8}, &height), kNavSuccess);
    EXPECT_FLOAT_EQ(height, 0.0f);
}

TEST_F(TerrainNavigationHeightTests, TerrainDataThatIsGoneIsSkipped)
{
    TerrainData& kept = NewFlatTerrain(17, 0, {1, 600, 1});
    TerrainData& gone = NewFlatTerrain(17, 0, {1, 600, 1});
    const std::vector<HeightmapData> heightmaps = {{Vector3f(0, 4, 0), &gone}, {Vector3f(0, -2, 0), &kept}};
    m_Terrains.erase(std::find(m_Terrains.begin(), m_Terrains.end(), &gone));
    DestroySingleObject(&gone);

    HeightMeshQuery query;
    query.Init(&heightmaps, 0.0f);
    float height = 0;
    EXPECT_EQ(query.heightAt(nullptr, nullptr, {8, 4, 8}, &height), kNavSuccess);
    EXPECT_FLOAT_EQ(height, -2.0f);
}

} // namespace terrain_test
} // namespace Orvex
