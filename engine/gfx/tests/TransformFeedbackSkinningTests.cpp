/*
 * Skins a generated mesh on the GPU with transform feedback and compares the captured vertices
 * with a CPU reference. MakeMesh supplies vertices, influences and bone poses, MakeInfo uploads
 * the first two and attaches a destination buffer, and the tests then send poses, run the pass and
 * read the result through Output. The order matters: source data and poses must be in place before
 * SkinOnGPU, and a pass has to be flushed before its output is read. Other tests cover program
 * sharing, the queue of pending passes and the choice of method from driver limits.
 */
#include "GfxTestContext.h"
#include "VertexStreamReadback.h"

#include "engine/gfx/GPUSkinningInfo.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles3/GLES3VBO.h"
#include "engine/gfx/gles3/TransformFeedbackSkinning.h"

#include <cmath>
#include <cstring>
#include <functional>

namespace Orvex
{
namespace
{

// Bits 0, 1 and 5 select channels of 12, 12 and 16 bytes, which add up to the 40 bytes of
// SkinVertex in the same order.
constexpr uint32_t kPositionNormalTangent = (1u << 0) | (1u << 1) | (1u << 5);

// Position, normal, tangent: the source vertex and the captured output.
struct SkinVertex
{
    // The ten floats must stay in this order without gaps, because the struct is uploaded as raw
    // bytes and later compared float by float with the captured output.
    float position[3];
    float normal[3];
    // The fourth component is a sign of 1 or -1 that skinning passes through untouched.
    float tangent[4];
};

// Influences are stored with four slots whatever the test uses; PackSkin takes the leading one,
// two or four of them.
struct FourBones
{
    float weights[4];
    int32_t indices[4];
};

// Entry v of skin belongs to entry v of vertices, and its indices point into bones.
struct Mesh
{
    std::vector<SkinVertex> vertices;
    std::vector<FourBones> skin; // four influences, some of them zero
    std::vector<Matrix4x4f> bones;
};

// Builds a distinct pose for each bone, so that picking a wrong matrix changes the result. Bone 4
// at phase 0 turns by 1.2 radians, scales by 1.05 and moves by (2, -1, 1.5). The scale is uniform,
// which lets directions use the same matrix and just be normalised afterwards.
Matrix4x4f BoneMatrix(int bone, float phase)
{
    const float angle = 0.3f * static_cast<float>(bone) + phase;
    const float c = std::cos(angle), s = std::sin(angle);
    Matrix4x4f m;
    m.SetIdentity();
    // A rotation about a tilted axis, a uniform scale and a translation.
    const float scale = 1.0f + 0.05f * static_cast<float>(bone % 3);
    // Rotation by angle about the unit axis (0, 0.6, 0.8), written out with c and s.
    const float r[3][3] = {{c, -s * 0.8f, s * 0.6f},
                           {s * 0.8f, c * 0.64f + 0.36f, 0.48f - 0.48f * c},
                           {-s * 0.6f, 0.48f - 0.48f * c, c * 0.36f + 0.64f}};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            m.Get(row, column) = r[row][column] * scale;
    m.Get(0, 3) = 0.5f * static_cast<float>(bone);
    m.Get(1, 3) = -0.25f * static_cast<float>(bone) + phase;
    m.Get(2, 3) = 1.5f;
    return m;
}

// Only the bones depend on phase. Two calls with equal counts give identical vertices and
// influences, so a test can build a new pose without uploading the source again.
Mesh MakeMesh(int vertexCount, int boneCount, float phase = 0.0f)
{
    Mesh mesh;
    for (int v = 0; v < vertexCount; ++v)
    {
        const float t = static_cast<float>(v);
        SkinVertex vertex = {{std::sin(t) * 2.0f, std::cos(t * 0.7f), t * 0.05f - 1.0f},
                             {0.0f, 0.6f, 0.8f},
                             {0.8f, 0.0f, -0.6f, v % 2 == 0 ? 1.0f : -1.0f}};
        mesh.vertices.push_back(vertex);
        FourBones influence = {};
        // Vertices cycle through one to four real influences. With 13 bones, vertex 2 uses bones
        // 6, 11 and 3 with raw weights 3, 1 and 2, which become 1/2, 1/6 and 1/3; its fourth slot
        // has weight zero but still a valid index.
        const int used = 1 + v % 4;
        float total = 0.0f;
        for (int i = 0; i < 4; ++i)
        {
            influence.indices[i] = (v * 3 + i * 5) % boneCount;
            influence.weights[i] = i < used ? 1.0f + static_cast<float>((v + i) % 3) : 0.0f;
            total += influence.weights[i];
        }
        // The first influence has a weight of at least 1, so total cannot be zero.
        for (float& weight : influence.weights)
            weight /= total;
        mesh.skin.push_back(influence);
    }
    for (int bone = 0; bone < boneCount; ++bone)
        mesh.bones.push_back(BoneMatrix(bone, phase));
    return mesh;
}

// The skinning rule on the CPU: weighted sum of the bone matrices (later
// influences only where their weight is positive), applied to the position,
// and to the normal and the tangent's direction, which are normalised.
SkinVertex SkinOnCpu(const Mesh& mesh, int v, int bonesPerVertex)
{
    // The reference is summed in double, leaving the comparison tolerance almost wholly to the
    // GPU's float arithmetic.
    double blend[3][4] = {};
    const FourBones& skin = mesh.skin[static_cast<size_t>(v)];
    for (int i = 0; i < bonesPerVertex; ++i)
    {
        // Packed data for one bone has no weights, so the stored one is replaced by 1. For two
        // bones the leading weights are used as they are, without being scaled back to a sum of 1,
        // and the GPU result has to agree with that.
        const double weight = bonesPerVertex == 1 ? 1.0 : skin.weights[i];
        if (i > 0 && weight <= 0.0)
            continue;
        const Matrix4x4f& m = mesh.bones[static_cast<size_t>(skin.indices[i])];
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                blend[row][column] += weight * m.Get(row, column);
    }
    const SkinVertex& in = mesh.vertices[static_cast<size_t>(v)];
    SkinVertex out = {};
    // Only the first three columns take part, since a direction must not pick up the translation.
    // Normalising removes the scale that the bones add.
    auto direction = [&](const float* source, float* target)
    {
        double d[3];
        for (int row = 0; row < 3; ++row)
            d[row] = blend[row][0] * source[0] + blend[row][1] * source[1] + blend[row][2] * source[2];
        const double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        for (int row = 0; row < 3; ++row)
            target[row] = static_cast<float>(d[row] / length);
    };
    for (int row = 0; row < 3; ++row)
        out.position[row] = static_cast<float>(blend[row][0] * in.position[0] + blend[row][1] * in.position[1] +
                                               blend[row][2] * in.position[2] + blend[row][3]);
    direction(in.normal, out.normal);
    direction(in.tangent, out.tangent);
    out.tangent[3] = in.tangent[3];
    return out;
}

// Skin data as the info reads it for 1, 2 or 4 bones per vertex.
std::vector<uint8_t> PackSkin(const Mesh& mesh, int bonesPerVertex)
{
    std::vector<uint8_t> packed;
    for (const FourBones& skin : mesh.skin)
    {
        const auto append = [&](const void* data, size_t bytes)
        { packed.insert(packed.end(), static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes); };
        // One bone gives a bare 4-byte index. Two or four bones give all weights first and then
        // all indices, 16 or 32 bytes per vertex.
        if (bonesPerVertex == 1)
            append(&skin.indices[0], 4);
        else
        {
            append(skin.weights, 4 * static_cast<size_t>(bonesPerVertex));
            append(skin.indices, 4 * static_cast<size_t>(bonesPerVertex));
        }
    }
    return packed;
}

class TransformFeedbackSkinningTest : public GfxDeviceGLES30Test
{
protected:
    void TearDown() override
    {
        // Infos go before the buffers they were pointed at, and both go before the base class
        // teardown because deleting them needs m_Device.
        for (GPUSkinningInfo* info : m_Infos)
            m_Device->DeleteGPUSkinningInfo(info);
        for (VBO* vbo : m_Targets)
            m_Device->DeleteVBO(vbo);
        GfxDeviceGLES30Test::TearDown();
    }

    // An info over the mesh with a destination buffer of `outputStride` bytes per vertex.
    TransformFeedbackSkinningInfo* MakeInfo(const Mesh& mesh, uint32_t channelMask, int bonesPerVertex,
                                            uint32_t outputStride)
    {
        GPUSkinningInfo* info = m_Device->CreateGPUSkinningInfo();
        // A fatal gtest assertion cannot be used in a function that returns a value, so failure is
        // recorded here and null is returned to the caller.
        EXPECT_NE(nullptr, info);
        if (info == nullptr)
            return nullptr;
        m_Infos.push_back(info);
        const auto vertexCount = static_cast<uint32_t>(mesh.vertices.size());
        VBO* target = m_Device->CreateVBO();
        m_Targets.push_back(target);
        VertexBufferData layout = {};
        layout.channels[kShaderChannelVertex] = {0, 0, kChannelFormatFloat, 3};
        // The stride is narrowed to a byte, so it must stay below 256; the tests use 40 and 12.
        layout.streams[0] = {channelMask, 0, 0, static_cast<uint8_t>(outputStride), 0};
        layout.vertexCount = vertexCount;
        target->UpdateVertexData(layout);

        // UpdateSkinSourceData receives bare pointers without lengths, so the vertex count, stride
        // and bones per vertex are set on the info beforehand.
        info->SetVertexCount(static_cast<int>(vertexCount));
        info->SetChannelMask(channelMask);
        info->SetStride(sizeof(SkinVertex));
        info->SetDestVBO(target);
        info->SetBonesPerVertex(bonesPerVertex);
        const std::vector<uint8_t> skin = PackSkin(mesh, bonesPerVertex);
        m_Device->UpdateSkinSourceData(info, mesh.vertices.data(), skin.data(), true);
        return static_cast<TransformFeedbackSkinningInfo*>(info);
    }

    // Reads the destination buffer from its start as tightly packed floats. For 37 vertices of ten
    // floats that is 1480 bytes. The bytes are copied into a float vector rather than read through
    // a cast pointer.
    std::vector<float> Output(const TransformFeedbackSkinningInfo& info, size_t floatsPerVertex)
    {
        const size_t bytes = floatsPerVertex * 4 * static_cast<size_t>(info.GetVertexCount());
        const std::vector<uint8_t> raw = ReadGLES3Stream(*static_cast<const GLES3VBO*>(info.GetDestVBO()), 0, bytes);
        std::vector<float> floats(raw.size() / 4);
        std::memcpy(floats.data(), raw.data(), floats.size() * 4);
        return floats;
    }

    std::vector<GPUSkinningInfo*> m_Infos;
    std::vector<VBO*> m_Targets;
};

// One way of handing bone matrices to the shader: setCaps changes the limits so that the device
// should settle on expectedMethod.
struct MethodCase
{
    const char* name;
    std::function<void(GraphicsCaps&)> setCaps;
    int expectedMethod;
};

TEST_F(TransformFeedbackSkinningTest, EveryMethodEqualsCpuSkinning)
{
    const MethodCase cases[] = {
        {"uniform array", [](GraphicsCaps&) {}, kTFMethodUniform},
        {"mapped uniform buffer",
         [](GraphicsCaps& caps)
         {
             caps.maxVertexUniformComponents = 64; // room for two bones only
             caps.allowUniformBufferSkinning = true;
             caps.useBufferMapping = true;
         },
         kTFMethodUniformBuffer},
        {"uploaded uniform buffer",
         [](GraphicsCaps& caps)
         {
             caps.maxVertexUniformComponents = 64;
             caps.allowUniformBufferSkinning = true;
             caps.useBufferMapping = false;
         },
         kTFMethodUniformBuffer},
        {"float texture",
         [](GraphicsCaps& caps)
         {
             caps.maxVertexUniformComponents = 64;
             caps.allowUniformBufferSkinning = false;
         },
         kTFMethodTexture},
    };
    const GraphicsCaps original = GetGraphicsCaps();
    const Mesh mesh = MakeMesh(37, 13);
    for (const MethodCase& method : cases)
    {
        SCOPED_TRACE(method.name);
        // Each case starts from the untouched limits, so changes made by the one before do not
        // carry over.
        GetGraphicsCaps() = original;
        method.setCaps(GetGraphicsCaps());
        TransformFeedbackSkinningInfo* info = MakeInfo(mesh, kPositionNormalTangent, 4, sizeof(SkinVertex));
        ASSERT_NE(nullptr, info);
        // Two frames, the second with other poses: the bones are what changes per frame.
        for (float phase : {0.0f, 0.4f})
        {
            // The vertices equal those already uploaded, so only the new bones are sent to the
            // device.
            const Mesh posed = MakeMesh(37, 13, phase);
            m_Device->UpdateSkinBonePoses(info, 13, posed.bones.data());
            EXPECT_EQ(method.expectedMethod, info->GetMethodType());
            // 13 bones are rounded up to the next multiple of eight.
            EXPECT_EQ(16, info->GetBoneCount());
            m_Device->SkinOnGPU(info, true);
            const std::vector<float> gpu = Output(*info, 10);
            for (int v = 0; v < 37; ++v)
            {
                const SkinVertex cpu = SkinOnCpu(posed, v, 4);
                // Walks from position into normal and tangent: floats 0 to 2, 3 to 5 and 6 to 9.
                const float* expected = cpu.position;
                for (int f = 0; f < 10; ++f)
                    ASSERT_NEAR(expected[f], gpu[static_cast<size_t>(v * 10 + f)], 1e-5)
                        << "vertex " << v << " float " << f << " phase " << phase;
            }
            m_Device->EndFrame();
        }
    }
    EXPECT_EQ(0, GetPendingSkinPassCount());
}

TEST_F(TransformFeedbackSkinningTest, OneAndTwoBonesPerVertexAndPositionOnlyOutput)
{
    const Mesh mesh = MakeMesh(21, 6);
    for (int bonesPerVertex : {1, 2})
    {
        SCOPED_TRACE(bonesPerVertex);
        TransformFeedbackSkinningInfo* info = MakeInfo(mesh, 1u << 0, bonesPerVertex, 12);
        ASSERT_NE(nullptr, info);
        // The source vertex stays ten words long even though just the position is written. One
        // bone adds its index, and two bones add two weights and two indices, giving 11 or 14
        // words.
        EXPECT_EQ(10 + (bonesPerVertex == 1 ? 1 : 4), info->GetSourceVertexWords());
        m_Device->UpdateSkinBonePoses(info, 6, mesh.bones.data());
        m_Device->SkinOnGPU(info, true);
        const std::vector<float> gpu = Output(*info, 3);
        for (int v = 0; v < 21; ++v)
        {
            const SkinVertex cpu = SkinOnCpu(mesh, v, bonesPerVertex);
            for (int f = 0; f < 3; ++f)
                ASSERT_NEAR(cpu.position[f], gpu[static_cast<size_t>(v * 3 + f)], 1e-5) << "vertex " << v;
        }
    }
}

TEST_F(TransformFeedbackSkinningTest, BoneCountsRoundToEightAndShareProgramsByShape)
{
    // The mesh has matrices for the largest count used below. Some influences point past bone 13,
    // up to index 36 for vertex 7, which does not matter here because no pass is run.
    const Mesh mesh = MakeMesh(8, 136);
    TransformFeedbackSkinningInfo* info = MakeInfo(mesh, kPositionNormalTangent, 4, sizeof(SkinVertex));
    ASSERT_NE(nullptr, info);
    m_Device->UpdateSkinBonePoses(info, 13, mesh.bones.data());
    const GLuint firstArray = info->GetVertexArray();
    const SkinningProgram* sixteen = info->GetProgram();
    ASSERT_NE(nullptr, sixteen);
    EXPECT_NE(0u, firstArray);
    m_Device->UpdateSkinBonePoses(info, 15, mesh.bones.data());
    EXPECT_EQ(firstArray, info->GetVertexArray()) << "15 bones still round to 16";
    EXPECT_EQ(sixteen, info->GetProgram());
    // 17 rounds to 24, a new shape that needs its own program next to the one for 16.
    m_Device->UpdateSkinBonePoses(info, 17, mesh.bones.data());
    EXPECT_EQ(24, info->GetBoneCount());
    EXPECT_NE(sixteen, info->GetProgram());
    EXPECT_EQ(2u, GetSkinningProgramCount());

    // Same shape, same program; 8 and 136 bones stay apart in the key.
    TransformFeedbackSkinningInfo* other = MakeInfo(mesh, kPositionNormalTangent, 4, sizeof(SkinVertex));
    m_Device->UpdateSkinBonePoses(other, 16, mesh.bones.data());
    EXPECT_EQ(sixteen, other->GetProgram());
    // The two counts differ by exactly 128, so a key that kept just seven bits of the count would
    // merge them.
    EXPECT_NE(GetSkinningProgramKey(kPositionNormalTangent, 4, 0, 8),
              GetSkinningProgramKey(kPositionNormalTangent, 4, 0, 136));
    m_Device->UpdateSkinBonePoses(other, 136, mesh.bones.data());
    EXPECT_EQ(136, other->GetBoneCount());
    // The programs are those for 16, 24 and 136 bones; the second info added one and reused one.
    EXPECT_EQ(3u, GetSkinningProgramCount());
}

TEST_F(TransformFeedbackSkinningTest, PassesWaitForAFlushAndADeletedInfoLeavesTheQueue)
{
    const Mesh mesh = MakeMesh(9, 4);
    TransformFeedbackSkinningInfo* first = MakeInfo(mesh, 1u << 0, 4, 12);
    TransformFeedbackSkinningInfo* second = MakeInfo(mesh, 1u << 0, 4, 12);
    ASSERT_NE(nullptr, second);
    for (TransformFeedbackSkinningInfo* info : {first, second})
        m_Device->UpdateSkinBonePoses(info, 4, mesh.bones.data());
    // With false the pass is only queued; true, further down, also runs what is waiting.
    m_Device->SkinOnGPU(first, false);
    m_Device->SkinOnGPU(first, false);
    EXPECT_EQ(1, GetPendingSkinPassCount()) << "a queued pass is not queued twice";
    m_Device->SkinOnGPU(second, false);
    EXPECT_EQ(2, GetPendingSkinPassCount());

    // The queue must not keep a pass of a deleted info.
    m_Device->DeleteGPUSkinningInfo(second);
    // second was the last info added, so this removes its pointer and keeps TearDown from deleting
    // it again.
    m_Infos.pop_back();
    EXPECT_EQ(1, GetPendingSkinPassCount());
    m_Device->SkinOnGPU(first, true);
    EXPECT_EQ(0, GetPendingSkinPassCount());
    // Vertex 5 starts at float 15, and its y value is enough to show that the queued pass really
    // ran.
    const std::vector<float> gpu = Output(*first, 3);
    const SkinVertex cpu = SkinOnCpu(mesh, 5, 4);
    EXPECT_NEAR(cpu.position[1], gpu[5 * 3 + 1], 1e-5);
}

TEST_F(TransformFeedbackSkinningTest, MethodChoiceFollowsTheDriverLimits)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.maxVertexUniformComponents = 1024;
    caps.maxUniformBlockSize = 65536;
    caps.allowUniformBufferSkinning = true;
    // At twelve components per bone, 80 bones need 960 of the 1024, while 88 would need 1056 and
    // move on to the uniform buffer.
    EXPECT_EQ(kTFMethodUniform, ChooseTFMethodType(80));
    EXPECT_EQ(kTFMethodUniformBuffer, ChooseTFMethodType(88));
    // A bone takes 48 bytes, three rows of four floats, so 88 bones need 4224. The limit is one
    // byte short, which leaves the texture method.
    caps.maxUniformBlockSize = 88 * 48 - 1;
    EXPECT_EQ(kTFMethodTexture, ChooseTFMethodType(88));
    caps.maxUniformBlockSize = 65536;
    caps.allowUniformBufferSkinning = false; // as on Adreno renderers
    EXPECT_EQ(kTFMethodTexture, ChooseTFMethodType(88));

    // Without the capability the device hands out no info at all, which is the null that MakeInfo
    // checks for.
    caps.gpuSkinningCapable = false;
    EXPECT_EQ(nullptr, m_Device->CreateGPUSkinningInfo());
}

} // namespace
} // namespace Orvex
