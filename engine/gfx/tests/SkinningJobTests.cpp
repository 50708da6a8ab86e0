/*
 * Skins meshes through the device on the job scheduler's workers and compares the resulting buffer
 * bytes with the same function run serially. The fixture installs SkinPositions and Finish as
 * geometry services, and both find their TestSkin again through the owner pointer in SkinMeshInfo.
 * Jobs are handed over between BeginSkinning and EndSkinning, and buffers are read only after the
 * latter. The second test covers targets that are too small or cannot be mapped.
 */
#include "GfxTestContext.h"
#include "VertexStreamReadback.h"

#include "engine/base/JobScheduler.h"
#include "engine/gfx/GeometryServices.h"
#include "engine/gfx/VBO.h"

#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{

// A stand-in for the mesh code's skinning: one bone per vertex, positions
// only, with the bone index checked against the pose.
struct TestSkin
{
    std::vector<float> positions; // 3 per vertex
    std::vector<uint32_t> bones;  // one per vertex
    std::vector<Matrix4x4f> pose;
    // Counts Finish calls, so a skin finished twice or not at all shows up.
    int finished = 0;
    bool refused = false;
};

void SkinPositions(SkinMeshInfo& info)
{
    TestSkin& skin = *static_cast<TestSkin*>(info.owner);
    for (uint32_t v = 0; v < info.vertexCount; ++v)
    {
        // The index is checked before the pose is read; on a bad one the remaining vertices stay
        // unwritten.
        if (skin.bones[v] >= skin.pose.size())
        {
            skin.refused = true;
            return;
        }
        const Vector3f p(skin.positions[v * 3], skin.positions[v * 3 + 1], skin.positions[v * 3 + 2]);
        const Vector3f out = skin.pose[skin.bones[v]].MultiplyPoint3(p);
        // Only the 12 bytes of the position are written per stride, and the cast makes the offset
        // a size_t product.
        std::memcpy(info.destination + size_t(v) * info.destinationStride, &out, sizeof(out));
    }
}

void Finish(SkinMeshInfo& info)
{
    ++static_cast<TestSkin*>(info.owner)->finished;
}

const GeometryServices kTestServices = {nullptr, nullptr, nullptr, nullptr, &SkinPositions, &Finish};

TestSkin MakeSkin(uint32_t vertices, int seed)
{
    TestSkin skin;
    for (uint32_t v = 0; v < vertices; ++v)
    {
        for (int c = 0; c < 3; ++c)
            skin.positions.push_back(static_cast<float>((v * 7 + c * 13 + seed) % 97) * 0.37f);
        skin.bones.push_back((v + seed) % 4);
    }
    for (int b = 0; b < 4; ++b)
    {
        Matrix4x4f bone;
        bone.SetTranslate(Vector3f(b * 1.5f, -b * 0.25f, seed * 0.5f));
        skin.pose.push_back(bone);
    }
    return skin;
}

VertexBufferData PositionLayout(uint32_t vertices)
{
    VertexBufferData data = {};
    data.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
    // Three floats of 4 bytes give the stride of 12.
    data.streams[0] = {1u << kShaderChannelVertex, 0, 0, 12, 0};
    data.vertexCount = vertices;
    return data;
}

class SkinningJobTest : public GfxDeviceTest
{
protected:
    void SetUp() override
    {
        GfxDeviceTest::SetUp();
        SetGeometryServices(&kTestServices);
        CreateJobScheduler(8);
    }
    void TearDown() override
    {
        // Teardown reverses SetUp: the workers go before the services their jobs call are
        // withdrawn.
        DestroyJobScheduler();
        SetGeometryServices(nullptr);
        GfxDeviceTest::TearDown();
    }
};

TEST_P(SkinningJobTest, JobsOnTheWorkersEqualASerialReferenceBitForBit)
{
    constexpr int kMeshes = 12;
    constexpr uint32_t kVertices = 500;
    std::vector<TestSkin> skins;
    std::vector<VBO*> targets;
    for (int mesh = 0; mesh < kMeshes; ++mesh)
    {
        skins.push_back(MakeSkin(kVertices, mesh));
        VBO* vbo = m_Device->CreateVBO();
        vbo->SetVertexStreamMode(0, kStreamModeWritePersist);
        vbo->UpdateVertexData(PositionLayout(kVertices));
        targets.push_back(vbo);
    }
    // Without workers the comparison could pass with no job having run in parallel.
    ASSERT_GT(GetJobScheduler()->WorkerCount(), 0);
    // The skins must all be in the vector by now, since the jobs are given their addresses and a
    // later push_back could move them.
    m_Device->BeginSkinning(kMeshes);
    for (int mesh = 0; mesh < kMeshes; ++mesh)
        EXPECT_TRUE(m_Device->SkinMesh({&skins[mesh], nullptr, kVertices, 0, 0}, targets[mesh]));
    m_Device->EndSkinning();

    for (int mesh = 0; mesh < kMeshes; ++mesh)
    {
        std::vector<uint8_t> reference(kVertices * 12);
        // The serial run names its memory, room for 500 vertices and stride itself; the jobs above
        // leave these null or 0 because the target buffer supplies them.
        SkinMeshInfo serial = {&skins[mesh], reference.data(), kVertices, kVertices, 12};
        SkinPositions(serial);
        EXPECT_EQ(reference, ReadVertexStream(*targets[mesh], 0, reference.size())) << "mesh " << mesh;
        EXPECT_EQ(1, skins[mesh].finished);
        EXPECT_FALSE(targets[mesh]->IsVertexStreamMapped(0));
        m_Device->DeleteVBO(targets[mesh]);
    }
}

TEST_P(SkinningJobTest, CountsFromDataThatDoNotFitAreRefused)
{
    TestSkin skin = MakeSkin(64, 1);
    VBO* vbo = m_Device->CreateVBO();
    vbo->SetVertexStreamMode(0, kStreamModeWritePersist);
    vbo->UpdateVertexData(PositionLayout(32));
    m_Device->BeginSkinning(2);
    EXPECT_FALSE(m_Device->SkinMesh({&skin, nullptr, 64, 0, 0}, vbo)) << "64 vertices into a buffer of 32";
    EXPECT_EQ(1, skin.finished) << "finished at once instead";
    EXPECT_FALSE(vbo->IsVertexStreamMapped(0));
    EXPECT_TRUE(m_Console.Contains("more vertices than its target buffer"));

    // On 2.0 a mode-0 stream of a buffer kept in client memory (its small
    // second stream is dynamic) cannot be mapped: finished at once. Every
    // stream of a 3.0 buffer maps, so there the job runs.
    VBO* unmappable = m_Device->CreateVBO();
    VertexBufferData twoStreams = PositionLayout(8);
    twoStreams.channels[kShaderChannelNormal] = {1, 0, kChannelFormatFloat, 3};
    // The normals start at byte 96, right after 8 positions of 12 bytes.
    twoStreams.streams[1] = {1u << kShaderChannelNormal, 96, 0, 12, 0};
    unmappable->SetVertexStreamMode(1, kStreamModeDynamic);
    unmappable->UpdateVertexData(twoStreams);
    const bool mapsEveryStream = GetParam() == 3;
    EXPECT_EQ(mapsEveryStream, m_Device->SkinMesh({&skin, nullptr, 8, 0, 0}, unmappable));
    // A refused mesh is finished inside SkinMesh, giving 2; an accepted one is still pending here,
    // so the count stays 1.
    EXPECT_EQ(mapsEveryStream ? 1 : 2, skin.finished);

    // Without a target buffer nothing is mapped and the job always runs.
    std::vector<uint8_t> memory(64 * 12);
    EXPECT_TRUE(m_Device->SkinMesh({&skin, memory.data(), 64, 64, 12}, nullptr));
    m_Device->EndSkinning();
    // Both versions end at 3: one for the buffer that was too small, one for the two-stream buffer
    // and one for the plain memory.
    EXPECT_EQ(3, skin.finished);
    EXPECT_FALSE(unmappable->IsVertexStreamMapped(0));
    m_Device->DeleteVBO(vbo);
    m_Device->DeleteVBO(unmappable);
}

ORVEX_GFX_DEVICE_TEST_SUITE(SkinningJobTest);

} // namespace
} // namespace Orvex
