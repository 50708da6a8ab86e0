/*
 * Builds tiny 3 x 3 height fields from packed sample words, places them in a scene as actor
 * shapes, and probes them with downward rays and falling boxes. Expected heights, materials and
 * holes follow from the sample values and the scales set when the field is placed. The field is
 * created by the SDK and lent to a shape, so the tests also cover reloading and releasing it while
 * that shape still stands on it.
 */
#include "platform/physics/HeightField.h"
#include "platform/physics/Shape.h"
#include "platform/physics/tests/KitSceneTest.h"

#include <cmath>
#include <vector>

namespace platform::physics
{
namespace
{
// A sample word of format 1: height, both triangles' materials, the tessellation flag.
std::uint32_t Sample(std::int16_t height, std::uint32_t first, std::uint32_t second)
{
    // The cast to 16 bits comes first so that a negative height cannot sign-extend over the
    // materials: -1 fills just the low half with 0xFFFF. Sample(4, 5, 6) gives 0x06050004 plus the
    // flag.
    return static_cast<std::uint16_t>(height) | (first << 16) | kHeightFieldTessellationFlag | (second << 24);
}

// Sample (r, c) ends up at world x = 10 + 2r, z = 20 + 3c, y = height / 2, so the field covers x
// 10 to 14 and z 20 to 26. The coordinates in the tests are read off this mapping.
class HeightFieldTest : public KitSceneTest
{
protected:
    // 3 x 3 samples; the field placed at (10, 0, 20), 2 units a row, 3 a column, half a unit per height step.
    HeightField& NewField(const std::vector<std::uint32_t>& samples)
    {
        HeightFieldDesc desc;
        desc.nbRows = desc.nbColumns = 3;
        desc.samples = samples.data();
        desc.convexEdgeThreshold = 4.0f;
        HeightField* field = m_Sdk->CreateHeightField(desc);
        EXPECT_NE(field, nullptr);
        return *field;
    }
    Shape& PlaceField(HeightField& field, std::uint16_t highBits = 0)
    {
        ActorDesc desc;
        desc.globalPose.position = {10.0f, 0.0f, 20.0f};
        ShapeDesc& shape = desc.shapes.emplace_back();
        shape.type = ShapeType::kHeightField;
        shape.heightField = &field;
        shape.heightScale = 0.5f;
        shape.rowScale = 2.0f;
        shape.columnScale = 3.0f;
        shape.materialIndexHighBits = highBits;
        shape.holeMaterial = kHeightFieldHoleMaterial;
        Actor* actor = m_Scene->CreateActor(desc);
        EXPECT_NE(actor, nullptr);
        return *actor->GetShape(0);
    }
    // Straight down onto world (x, z); false when nothing is hit.
    bool CastDown(float x, float z, RaycastHit& hit) const
    {
        // Starting at y = 100 with a reach of 1000, the ray passes through the whole field, whose
        // highest test surface is 5, so a miss means there was no surface rather than a short ray.
        const Ray ray{{x, 100.0f, z}, {0.0f, -1.0f, 0.0f}};
        return m_Scene->RaycastClosestShape(ray, kAllShapes, hit, 0xFFFFFFFFu, 1000.0f) != nullptr;
    }
};

TEST_F(HeightFieldTest, RaysMeetTheSampledSurfaceAndReportEachTrianglesMaterial)
{
    // Heights rise along the rows: 0, 4, 8 steps (0, 2, 4 units); cell (0, 0) has materials 5 and 6.
    std::vector<std::uint32_t> samples(9);
    // Samples are laid out row by row. Row r is at x = 10 + 2r with height 4r * 0.5 = 2r, so the
    // surface is simply y = x - 10, which gives the expected heights below.
    for (std::uint32_t r = 0; r < 3; ++r)
        for (std::uint32_t c = 0; c < 3; ++c)
            samples[r * 3 + c] = Sample(static_cast<std::int16_t>(4 * r), 5, r == 0 && c == 0 ? 6 : 5);
    HeightField& field = NewField(samples);
    // The high bits go above the seven bits of the sample's material: with 1 here, 5 is reported
    // as 5 + 128 = 133 and 6 as 134.
    PlaceField(field, 1);
    struct Case
    {
        float x, z;   // world
        float height; // expected
        std::uint16_t material;
    } cases[] = {
        {11.0f, 20.5f, 1.0f, 5 | 1 << 7}, // cell (0, 0), row side of the diagonal: the first triangle
        {10.5f, 22.0f, 0.5f, 6 | 1 << 7}, // cell (0, 0), column side: the second
        {13.0f, 26.0f, 3.0f, 5 | 1 << 7}, // cell (1, 1)
    };
    // The last case has z = 26 = 20 + 2 * 3, exactly on the field's far edge, which must still
    // count as a hit.
    for (const Case& c : cases)
    {
        RaycastHit hit;
        ASSERT_TRUE(CastDown(c.x, c.z, hit)) << c.x << " " << c.z;
        EXPECT_NEAR(hit.worldImpact.y, c.height, 1e-4f) << c.x << " " << c.z;
        EXPECT_EQ(hit.materialIndex, c.material) << c.x << " " << c.z;
        EXPECT_GT(hit.worldNormal.y, 0.0f);
    }
    RaycastHit outside;
    EXPECT_FALSE(CastDown(9.0f, 21.0f, outside)) << "beyond the first row";
    m_Sdk->ReleaseHeightField(field);
}

TEST_F(HeightFieldTest, TrianglesOfTheHoleMaterialLetRaysAndBodiesThrough)
{
    // Flat at height 0; cell (0, 0) is a hole, cell (1, 1) only its second triangle.
    std::vector<std::uint32_t> samples(9, Sample(0, 3, 3));
    // A cell takes its materials from the sample at its lowest row and column, so cell (0, 0)
    // reads sample 0 and cell (1, 1) reads sample 1 * 3 + 1 = 4.
    samples[0] = Sample(0, kHeightFieldHoleMaterial, kHeightFieldHoleMaterial);
    samples[4] = Sample(0, 3, kHeightFieldHoleMaterial);
    HeightField& field = NewField(samples);
    Shape& shape = PlaceField(field);
    RaycastHit hit;
    EXPECT_FALSE(CastDown(11.0f, 21.5f, hit)) << "the hole";
    EXPECT_TRUE(CastDown(13.0f, 21.5f, hit)) << "cell (1, 0)";
    // Cell (1, 1) spans x 12 to 14 and z 23 to 26. This point is 0.75 along the row and 0.17 along
    // the column, on the first triangle's side; the next is 0.25 and 0.83, on the second's.
    EXPECT_TRUE(CastDown(13.5f, 23.5f, hit)) << "cell (1, 1), its first triangle";
    EXPECT_FALSE(CastDown(12.5f, 25.5f, hit)) << "cell (1, 1), its second triangle";
    // The same ray as the first cast, put to the shape directly, so holes must be honoured there
    // and not just by the scene's query.
    const Ray ray{{11.0f, 100.0f, 21.5f}, {0.0f, -1.0f, 0.0f}};
    EXPECT_FALSE(shape.Raycast(ray, 1000.0f, hit)) << "the shape alone";

    // A box falls through the hole and rests on solid ground.
    Actor& throughHole = MakeBox({11.0f, 2.0f, 21.5f}, {0.2f, 0.2f, 0.2f});
    Actor& onGround = MakeBox({13.0f, 2.0f, 21.5f}, {0.2f, 0.2f, 0.2f});
    // 120 steps are two seconds, enough for a free fall of about 19 units, while the other box
    // comes to rest with its centre one half extent, 0.2, above the ground.
    for (int step = 0; step < 120; ++step)
    {
        m_Scene->Simulate(1.0f / 60.0f);
        m_Scene->FetchResults();
    }
    EXPECT_LT(throughHole.GetGlobalPose().position.y, -1.0f);
    EXPECT_NEAR(onGround.GetGlobalPose().position.y, 0.2f, 0.05f);
    m_Sdk->ReleaseHeightField(field);
}

TEST_F(HeightFieldTest, AReloadedFieldMovesItsShapesAndAReleasedOneLivesOnWithThem)
{
    std::vector<std::uint32_t> samples(9, Sample(0, 0, 0));
    HeightField& field = NewField(samples);
    Shape& shape = PlaceField(field);
    EXPECT_EQ(field.GetReferenceCount(), 1);
    samples.assign(9, Sample(10, 0, 0));
    HeightFieldDesc desc;
    desc.nbRows = desc.nbColumns = 3;
    desc.samples = samples.data();
    // The field is reloaded in place and the shape is not touched, yet its ray must find the new
    // surface at 10 * 0.5 = 5.
    ASSERT_TRUE(field.LoadFromDesc(desc));
    desc.nbRows = 1;
    // A refused load must leave the earlier contents alone, hence the row count of 3 afterwards.
    EXPECT_FALSE(field.LoadFromDesc(desc)) << "one row has no cells";
    EXPECT_EQ(field.GetRows(), 3u);
    const Ray ray{{12.0f, 100.0f, 23.0f}, {0.0f, -1.0f, 0.0f}};
    RaycastHit hit;
    ASSERT_TRUE(shape.Raycast(ray, 1000.0f, hit));
    EXPECT_NEAR(hit.worldImpact.y, 5.0f, 1e-4f);
    m_Sdk->ReleaseHeightField(field);
    EXPECT_EQ(shape.GetHeightField(), &field);
    ASSERT_TRUE(shape.Raycast(ray, 1000.0f, hit)) << "still there for its shape";
}

TEST_F(HeightFieldTest, ScenesNeverHandOutTheHoleMaterial)
{
    MaterialDesc material;
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(m_Scene->CreateMaterial(material), kHeightFieldHoleMaterial);
    // Releasing the reserved index must not make it available for the next material created.
    m_Scene->ReleaseMaterial(kHeightFieldHoleMaterial);
    EXPECT_NE(m_Scene->CreateMaterial(material), kHeightFieldHoleMaterial);
}

} // namespace
} // namespace platform::physics
