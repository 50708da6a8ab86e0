/*
 * Steps a small square cloth in a real scene and checks the tearing of links, the tearing of
 * attachments and the collision spheres under a skin. The fixture cooks a mesh into a
 * BufferStream, creates it from the same stream and lets the cloth write its results into
 * m_Buffers, which the tests read after stepping. Tests with several cases rebuild the scene for
 * each one by calling TearDown and SetUp themselves.
 */
#include "platform/physics/Cloth.h"
#include "platform/physics/Stream.h"
#include "platform/physics/tests/BufferStream.h"
#include "platform/physics/tests/KitSceneTest.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform::physics
{
namespace
{

// 8 cells need 9 particles a side: 81 particles and 128 triangles in all.
constexpr int kCells = 8;
constexpr int kSide = kCells + 1;
constexpr std::uint32_t kParticles = kSide * kSide;

// The buffers a cloth writes into, with room for twice its particles.
struct ClothBuffers
{
    std::vector<Vec3> positions = std::vector<Vec3>(2 * kParticles);
    std::vector<Vec3> normals = std::vector<Vec3>(2 * kParticles);
    // Six indices a cell make 384 for the mesh, so this holds 768.
    std::vector<std::uint16_t> indices = std::vector<std::uint16_t>(2 * kCells * kCells * 6);
    std::vector<std::uint16_t> parents = std::vector<std::uint16_t>(2 * kParticles);
    std::uint32_t vertexCount = 0;
    std::uint32_t indexCount = 0;
    std::uint32_t parentCount = 0;
};

class ClothKit : public KitSceneTest
{
protected:
    // The cloth goes before the mesh it was made from, and both before the base class takes down
    // the scene. The pointers are cleared because the tests call this between cases and it runs
    // once more at the end.
    void TearDown() override
    {
        if (m_Cloth != nullptr)
            m_Scene->ReleaseCloth(*m_Cloth);
        if (m_Mesh != nullptr)
            m_Sdk->ReleaseClothMesh(*m_Mesh);
        m_Cloth = nullptr;
        m_Mesh = nullptr;
        KitSceneTest::TearDown();
    }

    // A one-metre square of kCells x kCells quads whose first row lies on the x axis;
    // upright it hangs below that row in the XY plane, else it lies flat in the XZ plane.
    ClothMesh* MakeMesh(bool upright, bool tearable)
    {
        // Particles are numbered row by row, so the first row is 0 to 8; the tests rely on this.
        // The points are appended, so m_Points must be empty when this is called.
        for (int row = 0; row < kSide; ++row)
            for (int column = 0; column < kSide; ++column)
            {
                const float across = static_cast<float>(column) / kCells;
                const float down = static_cast<float>(row) / kCells;
                m_Points.push_back(upright ? Vec3{across, -down, 0} : Vec3{across, 0, down});
            }
        std::vector<std::uint16_t> triangles;
        for (int row = 0; row < kCells; ++row)
            for (int column = 0; column < kCells; ++column)
            {
                // The first cell has a = 0, b = 1, c = 9 and d = 10, giving the triangles 0, 9, 1
                // and 1, 9, 10.
                const auto a = static_cast<std::uint16_t>(row * kSide + column);
                const auto b = static_cast<std::uint16_t>(a + 1);
                const auto c = static_cast<std::uint16_t>(a + kSide);
                const auto d = static_cast<std::uint16_t>(c + 1);
                triangles.insert(triangles.end(), {a, c, b, b, c, d});
            }
        // Kept to compare with the indices the cloth writes later.
        m_Triangles = triangles;
        ClothMeshDesc desc;
        desc.numVertices = kParticles;
        desc.numTriangles = static_cast<std::uint32_t>(triangles.size() / 3);
        desc.points = m_Points.data();
        desc.triangles = triangles.data();
        // Three 16-bit indices make 6 bytes.
        desc.triangleStrideBytes = 6;
        desc.flags = kClothMesh16BitIndices | (tearable ? kClothMeshTearable : 0u);
        BufferStream stream;
        EXPECT_TRUE(CookClothMesh(desc, stream));
        m_Mesh = m_Sdk->CreateClothMesh(stream);
        return m_Mesh;
    }

    // The cloth is given pointers into m_Buffers, so the buffers may only be replaced after it is
    // released. maxVertices limits vertices and parent indices alike; a lower value lets a test
    // run out of room.
    ClothDesc Describe(ClothMesh& mesh, std::uint32_t maxVertices = 2 * kParticles)
    {
        ClothDesc desc;
        desc.clothMesh = &mesh;
        desc.meshData.positions = m_Buffers.positions.data();
        desc.meshData.normals = m_Buffers.normals.data();
        desc.meshData.maxVertices = maxVertices;
        desc.meshData.numVertices = &m_Buffers.vertexCount;
        desc.meshData.indices = m_Buffers.indices.data();
        desc.meshData.maxIndices = static_cast<std::uint32_t>(m_Buffers.indices.size());
        desc.meshData.numIndices = &m_Buffers.indexCount;
        desc.meshData.parentIndices = m_Buffers.parents.data();
        desc.meshData.maxParentIndices = maxVertices;
        desc.meshData.numParentIndices = &m_Buffers.parentCount;
        desc.meshData.flags = kClothMesh16BitIndices;
        desc.thickness = 0.02f;
        desc.flags = kClothGravity;
        return desc;
    }

    // A static bar along the cloth's first row.
    Shape& MakeBar()
    {
        ActorDesc desc;
        // With half extents of 0.6 around x = 0.5 the bar reaches from -0.1 to 1.1, past both ends
        // of the one-metre row.
        desc.globalPose.position = {0.5f, 0, 0};
        desc.shapes.emplace_back();
        desc.shapes.back().dimensions = {0.6f, 0.01f, 0.05f};
        return *m_Scene->CreateActor(desc)->GetShape(0);
    }

    void Step(float seconds)
    {
        // Steps of 0.02 s, 50 to the second. Adding 0.5 rounds to the nearest count: 0.5 s gives
        // 25.5, cut to 25 steps.
        for (int i = 0; i < static_cast<int>(seconds * 50 + 0.5f); ++i)
        {
            m_Scene->Simulate(0.02f);
            m_Scene->FetchResults();
        }
    }

    float Lowest() const
    {
        // Only the first vertexCount entries are read, as the spare ones would count as height 0.
        // If the cloth wrote none, the start value comes back.
        float lowest = 1e9f;
        for (std::uint32_t i = 0; i < m_Buffers.vertexCount; ++i)
            lowest = std::min(lowest, m_Buffers.positions[i].y);
        return lowest;
    }

    float Highest() const
    {
        float highest = -1e9f;
        for (std::uint32_t i = 0; i < m_Buffers.vertexCount; ++i)
            highest = std::max(highest, m_Buffers.positions[i].y);
        return highest;
    }

    std::vector<Vec3> m_Points;
    std::vector<std::uint16_t> m_Triangles;
    ClothBuffers m_Buffers;
    ClothMesh* m_Mesh = nullptr;
    Cloth* m_Cloth = nullptr;
};
} // namespace

// The first case meets all conditions for tearing; each of the others takes away just one, so a
// tear there shows that this condition is ignored.
TEST_F(ClothKit, ALinkStretchedBeyondTheTearFactorSplitsItsParticleWhereThePullIsGreatest)
{
    struct Case
    {
        const char* name;
        bool tearableMesh;
        std::uint32_t flags;
        float tearFactor;
        bool tears;
    };
    const Case cases[] = {
        {"tearable", true, kClothTearable, 1.5f, true},
        {"flag clear", true, 0, 1.5f, false},
        {"mesh not cooked tearable", false, kClothTearable, 1.5f, false},
        {"tear factor beyond the stretch", true, kClothTearable, 50.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Releases the last case's cloth before the buffers it writes into are reset below.
        TearDown();
        SetUp();
        m_Buffers = {};
        m_Points.clear();
        ClothMesh* mesh = MakeMesh(true, c.tearableMesh);
        ASSERT_NE(mesh, nullptr);
        Shape& bar = MakeBar();
        ClothDesc desc = Describe(*mesh);
        desc.flags |= c.flags;
        desc.tearFactor = c.tearFactor;
        m_Cloth = m_Scene->CreateCloth(desc);
        ASSERT_NE(m_Cloth, nullptr);
        m_Cloth->AttachToShape(bar, 0);
        // A hard pull down: the links under the bar carry the whole cloth.
        m_Cloth->SetExternalAcceleration({0, -400, 0});
        Step(0.5f);
        if (!c.tears)
        {
            EXPECT_EQ(m_Buffers.vertexCount, kParticles);
            EXPECT_EQ(m_Cloth->GetNumberOfParticles(), static_cast<int>(kParticles));
            // Without a tear the cloth must hand back the cooked triangles index for index.
            EXPECT_TRUE(std::equal(m_Triangles.begin(), m_Triangles.end(), m_Buffers.indices.begin()));
            continue;
        }
        ASSERT_GT(m_Buffers.vertexCount, kParticles);
        EXPECT_EQ(m_Buffers.indexCount, m_Triangles.size()) << "tearing moves triangles, it adds none";
        EXPECT_EQ(m_Buffers.parentCount, m_Buffers.vertexCount);
        // An original particle is its own parent; those added by tearing come after the first 81
        // and name the one they split from.
        for (std::uint32_t i = 0; i < kParticles; ++i)
            EXPECT_EQ(m_Buffers.parents[i], i);
        // Parents below 3 * 9 = 27 lie in the top three rows.
        for (std::uint32_t i = kParticles; i < m_Buffers.vertexCount; ++i)
        {
            // Split from a particle of the rows next to the bar, where the pull is greatest.
            EXPECT_LT(m_Buffers.parents[i], 3u * kSide) << i;
            EXPECT_TRUE(std::find(m_Buffers.indices.begin(), m_Buffers.indices.begin() + m_Buffers.indexCount, i) !=
                        m_Buffers.indices.begin() + m_Buffers.indexCount)
                << "new particle " << i << " belongs to a triangle";
        }
        // The first row stays on the bar, the torn-off cloth falls away.
        for (std::uint32_t i = 0; i < kSide; ++i)
            EXPECT_NEAR(m_Buffers.positions[i].y, 0.0f, 0.05f) << i;
        // Falling freely at 400 for 0.5 s covers about 50 metres, while a cloth that held would
        // stay near its one-metre length; -20 tells the two apart with room to spare.
        EXPECT_LT(Lowest(), -20.0f);
    }
}

// Room for 84 particles where the pull would split more. The count must land on 84 exactly:
// tearing uses up the room and then stops, and the cloth lives on.
TEST_F(ClothKit, TearingStopsWhenTheBuffersAreFull)
{
    ClothMesh* mesh = MakeMesh(true, true);
    ASSERT_NE(mesh, nullptr);
    Shape& bar = MakeBar();
    ClothDesc desc = Describe(*mesh, kParticles + 3);
    desc.flags |= kClothTearable;
    m_Cloth = m_Scene->CreateCloth(desc);
    ASSERT_NE(m_Cloth, nullptr);
    m_Cloth->AttachToShape(bar, 0);
    m_Cloth->SetExternalAcceleration({0, -400, 0});
    Step(0.5f);
    EXPECT_EQ(m_Buffers.vertexCount, kParticles + 3);
    EXPECT_EQ(m_Cloth->GetNumberOfParticles(), static_cast<int>(kParticles + 3));
}

TEST_F(ClothKit, OnlyATearableAttachmentLetsGoWhenItsLinksStretchBeyondTheAttachmentTearFactor)
{
    struct Case
    {
        std::uint32_t attachmentFlags;
        bool letsGo;
    };
    for (const Case& c : {Case{0, false}, Case{kClothAttachmentTearable, true}})
    {
        SCOPED_TRACE(c.attachmentFlags);
        TearDown();
        SetUp();
        m_Buffers = {};
        m_Points.clear();
        // The mesh is not tearable, so only the attachment can give way and the particle count
        // stays at 81 in both cases.
        ClothMesh* mesh = MakeMesh(true, false);
        ASSERT_NE(mesh, nullptr);
        Shape& bar = MakeBar();
        ClothDesc desc = Describe(*mesh);
        desc.attachmentTearFactor = 1.5f;
        m_Cloth = m_Scene->CreateCloth(desc);
        ASSERT_NE(m_Cloth, nullptr);
        m_Cloth->AttachToShape(bar, c.attachmentFlags);
        m_Cloth->SetExternalAcceleration({0, -400, 0});
        Step(0.5f);
        EXPECT_EQ(m_Buffers.vertexCount, kParticles);
        // If even the highest particle is below -5, the whole cloth has come off; otherwise the
        // first corner is still at the bar.
        if (c.letsGo)
            EXPECT_LT(Highest(), -5.0f);
        else
            EXPECT_NEAR(m_Buffers.positions[0].y, 0.0f, 0.05f);
    }
}

// With a radius and normals the cloth should rest at minus the sphere's distance, 0 or -0.2.
// Without either one there is no sphere to hold it, and it sinks to the one-metre limit at -1.
TEST_F(ClothKit, ParticlesStayOutOfTheirCollisionSpheresBelowTheSkin)
{
    struct Case
    {
        const char* name;
        float radius;
        float distance;
        bool normals;
        float restingHeight; // where gravity leaves the flat cloth
    };
    // Held within one metre of the skin at height 0, whose normals point up.
    const Case cases[] = {
        {"sphere touching the skin", 0.5f, 0.0f, true, 0.0f},
        {"sphere 0.2 inside the skin", 0.5f, 0.2f, true, -0.2f},
        {"no radius", 0.0f, 0.0f, true, -1.0f},
        {"no constrain normals", 0.5f, 0.0f, false, -1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        m_Buffers = {};
        m_Points.clear();
        ClothMesh* mesh = MakeMesh(false, false);
        ASSERT_NE(mesh, nullptr);
        ClothDesc desc = Describe(*mesh);
        // With collision off, only the constrain data can hold the cloth up.
        desc.flags |= kClothDisableCollision;
        m_Cloth = m_Scene->CreateCloth(desc);
        ASSERT_NE(m_Cloth, nullptr);
        const std::vector<Vec3> up(kParticles, Vec3{0, 1, 0});
        std::vector<ClothConstrainCoefficient> coefficients(kParticles);
        for (ClothConstrainCoefficient& coefficient : coefficients)
            coefficient = {1.0f, 0.0f, c.radius, c.distance};
        // The skin is the cloth's own starting grid at height 0, so every particle begins exactly
        // on it.
        m_Cloth->SetConstrainPositions(m_Points.data(), sizeof(Vec3));
        if (c.normals)
            m_Cloth->SetConstrainNormals(up.data(), sizeof(Vec3));
        m_Cloth->SetConstrainCoefficients(coefficients.data(), sizeof(ClothConstrainCoefficient));
        Step(1.0f);
        // Lowest and highest are both compared with the same height, so the entire cloth has to
        // lie flat there.
        EXPECT_NEAR(Lowest(), c.restingHeight, 0.03f);
        EXPECT_NEAR(Highest(), c.restingHeight, 0.03f);
    }
}

} // namespace platform::physics
