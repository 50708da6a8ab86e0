#include "engine/base/JobScheduler.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/mesh/GPUSkinningPath.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/render/RenderManager.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <cmath>
#include <cstring>

namespace Orvex::render_test
{
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

namespace
{
const std::vector<Vector3f> kPositions = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}};

// The animation module as the skinned renderers see it: a skeleton of named
// bones whose world matrices the test sets.
class TestAnimation : public IAnimation
{
public:
    std::vector<uint32_t> names;
    std::vector<Matrix4x4f> world;
    bool offerJob = false;
    int jobsRun = 0;

    bool MapBoneNameHashes(Object&, const uint32_t* hashes, int count, int32_t* out) override
    {
        for (int i = 0; i < count; ++i)
        {
            auto it = std::find(names.begin(), names.end(), hashes[i]);
            if (it == names.end())
                return false;
            out[i] = static_cast<int32_t>(it - names.begin());
        }
        return true;
    }
    bool GetWorldMatrices(Object&, const int32_t* indices, int count, Matrix4x4f* out) override
    {
        for (int i = 0; i < count; ++i)
            out[i] = world[indices[i]];
        return true;
    }
    void* GetSkinningJobHandle(Object&) override { return offerJob ? this : nullptr; }
    void RunSkinningJob(void*, const int32_t* indices, const Matrix4x4f& root, int boneCount,
                        const Matrix4x4f* bindPoses, Matrix4x4f* out) override
    {
        ++jobsRun;
        for (int i = 0; i < boneCount; ++i)
            out[i] = root * world[indices[i]] * bindPoses[i];
    }
    void AddEventCallback(Object&, AnimatorEventCallback, void*) override {}
    void RemoveEventCallback(Object&, AnimatorEventCallback, void*) override {}
};

class RecordingGPUPath : public GPUSkinningPath
{
public:
    int infos = 0, sources = 0, poses = 0, skins = 0;
    void* CreateSkinningInfo() override { return &++infos; }
    void DeleteSkinningInfo(void*) override {}
    void UpdateSkinSourceData(void*, const VertexBufferData&, const void*, int, VBO&, bool) override { ++sources; }
    void UpdateSkinBonePoses(void*, int, const Matrix4x4f*) override { ++poses; }
    void SkinOnGPU(void*, bool) override { ++skins; }
};

class SkinnedMeshRendererTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        if (IsSkipped())
            return;
        if (GetJobScheduler() == nullptr)
        {
            CreateJobScheduler(4);
            m_OwnScheduler = true;
        }
    }
    void TearDown() override
    {
        SetIAnimation(nullptr);
        SetGPUSkinningPath(nullptr);
        RenderFrameTest::TearDown();
        if (m_OwnScheduler)
            DestroyJobScheduler();
    }

    // Four vertices in two pairs: the lower pair follows bone 0 (weights 0.8/0.2), the upper bone 1 (0.3/0.7).
    Mesh& MakeTwoBoneMesh()
    {
        Mesh& mesh = *ProduceObject<Mesh>(kMemGeometry);
        mesh.Reset();
        mesh.AwakeAfterLoad(kAwakeCreatedOrCloned);
        mesh.SetVertices(kPositions.data(), 4);
        const std::vector<Vector3f> normals(4, Vector3f(0, 0, 1));
        mesh.SetNormals(normals.data(), 4);
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
        EXPECT_TRUE(mesh.SetIndicesFromInt32(triangles, 6, 0, kTopologyTriangles));
        const BoneInfluence low{{0.8f, 0.2f, 0, 0}, {0, 1, 0, 0}}, high{{0.3f, 0.7f, 0, 0}, {0, 1, 0, 0}};
        const BoneInfluence skin[4] = {low, low, high, high};
        EXPECT_TRUE(mesh.SetBoneWeights(skin, 4));
        Matrix4x4f poses[2];
        poses[0].SetIdentity();
        poses[1].SetTranslate(Vector3f(0, -2, 0));
        mesh.SetBindposes(poses, 2);
        return mesh;
    }

    GameObject& NewObject(const char* name, Transform* parent = nullptr)
    {
        GameObject& object = engine_test::NewGameObject(name, parent);
        if (parent == nullptr)
            m_Objects.push_back(&object);
        return object;
    }

    SkinnedMeshRenderer& MakeRenderer(Mesh& mesh, const std::vector<Transform*>& bones)
    {
        GameObject& object = NewObject("skinned");
        object.QueryTransform()->SetPosition(Vector3f(0.5f, -1, 2));
        SkinnedMeshRenderer& renderer = engine_test::AddNew<SkinnedMeshRenderer>(object);
        std::vector<PPtr<Transform>> references;
        for (Transform* bone : bones)
            references.emplace_back(bone);
        renderer.SetBones(references);
        renderer.SetSharedMesh(&mesh);
        renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return renderer;
    }

    std::vector<Transform*> MakeBones()
    {
        Transform& a = *NewObject("bone0").QueryTransform();
        a.SetPositionAndRotation(Vector3f(1, 0, 0), Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
        Transform& b = *NewObject("bone1").QueryTransform();
        b.SetPosition(Vector3f(0, 3, -1));
        return {&a, &b};
    }

    static std::vector<Vector3f> SkinnedPositions(const SkinnedMeshRenderer& renderer)
    {
        const std::vector<uint8_t>& bytes = renderer.GetCPUSkinningBuffer();
        const size_t stride = bytes.size() / 4;
        std::vector<Vector3f> out(4);
        for (size_t v = 0; v < 4 && !bytes.empty(); ++v)
            std::memcpy(&out[v], bytes.data() + v * stride, sizeof(Vector3f));
        return out;
    }

    // root x world x bind pose, blended by the weights.
    static std::vector<Vector3f> Reference(Transform& root, const std::vector<Matrix4x4f>& world, Mesh& mesh,
                                           bool twoBoneView)
    {
        std::vector<Vector3f> out;
        const Matrix4x4f r = root.GetWorldToLocalMatrixNoScale();
        for (uint32_t v = 0; v < 4; ++v)
        {
            const BoneInfluence& b = mesh.GetSkin()[v];
            Vector3f sum(0, 0, 0);
            const float total = twoBoneView ? b.weight[0] + b.weight[1] : 1.0f;
            for (int k = 0; k < (twoBoneView ? 2 : 4); ++k)
            {
                if (b.weight[k] == 0.0f)
                    continue;
                const Matrix4x4f m = r * world[b.boneIndex[k]] * mesh.GetBindposes()[b.boneIndex[k]];
                sum += m.MultiplyPoint3(kPositions[v]) * (b.weight[k] / total);
            }
            out.push_back(sum);
        }
        return out;
    }

    static void ExpectNear(const std::vector<Vector3f>& a, const std::vector<Vector3f>& b, float tolerance)
    {
        ASSERT_EQ(a.size(), b.size());
        for (size_t v = 0; v < a.size(); ++v)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(a[v][c], b[v][c], tolerance) << "vertex " << v << " axis " << c;
    }

    bool m_OwnScheduler = false;
};
} // namespace

TEST_F(SkinnedMeshRendererTest, TwoBoneMeshSkinnedOnTheJobWorkersMatchesTheReference)
{
    ASSERT_GT(GetJobScheduler()->WorkerCount(), 0);
    Mesh& mesh = MakeTwoBoneMesh();
    const std::vector<Transform*> bones = MakeBones();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, bones);
    renderer.SetQuality(4);
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
    const std::vector<Matrix4x4f> world = {bones[0]->GetLocalToWorldMatrix(), bones[1]->GetLocalToWorldMatrix()};
    ExpectNear(SkinnedPositions(renderer), Reference(*renderer.QueryTransform(), world, mesh, false), 1e-5f);

    // The frame's pass fills the renderer's own buffer on the same workers.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    ASSERT_NE(renderer.GetOutputBuffer(), nullptr);
}

TEST_F(SkinnedMeshRendererTest, QualityTwoUsesTheTwoBoneViewOfFourInfluences)
{
    Mesh& mesh = MakeTwoBoneMesh();
    BoneInfluence skin[4];
    for (int v = 0; v < 4; ++v)
        skin[v] = {{0.5f, 0.25f, 0.25f, 0}, {0, 1, 1, 0}};
    mesh.SetBoneWeights(skin, 4);
    const std::vector<Transform*> bones = MakeBones();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, bones);
    ASSERT_TRUE(renderer.SetQuality(2));
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
    const std::vector<Matrix4x4f> world = {bones[0]->GetLocalToWorldMatrix(), bones[1]->GetLocalToWorldMatrix()};
    ExpectNear(SkinnedPositions(renderer), Reference(*renderer.QueryTransform(), world, mesh, true), 1e-5f);
}

TEST_F(SkinnedMeshRendererTest, QualityAcceptsOnlyBoneCountsWithAKernel)
{
    Mesh& mesh = MakeTwoBoneMesh();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, MakeBones());
    for (int quality : {0, 1, 2, 4})
    {
        EXPECT_TRUE(renderer.SetQuality(quality));
        EXPECT_EQ(renderer.GetQuality(), quality);
    }
    for (int quality : {3, 5, 8, -1})
    {
        ConsoleCapture capture(LogEntries::kCollect);
        EXPECT_FALSE(renderer.SetQuality(quality));
        EXPECT_EQ(capture.EntriesContaining("SkinnedMeshRenderer.quality must be 0 (auto), 1, 2 or 4 bones"), 1u);
        EXPECT_EQ(renderer.GetQuality(), 4) << "a refused value leaves the last good one";
    }
}

TEST_F(SkinnedMeshRendererTest, BlendShapeWeightsDeformWithoutBones)
{
    Mesh& mesh = *ProduceObject<Mesh>(kMemGeometry);
    mesh.Reset();
    mesh.AwakeAfterLoad(kAwakeCreatedOrCloned);
    mesh.SetVertices(kPositions.data(), 4);
    const uint32_t triangles[] = {0, 1, 2};
    mesh.SetIndicesFromInt32(triangles, 3, 0, kTopologyTriangles);
    BlendShapeData shapes;
    shapes.vertices = {{{0, 0, 2}, {}, {}, 1}, {{0, 0, -4}, {}, {}, 3}};
    shapes.shapes = {{0, 1, false, false}, {1, 1, false, false}};
    shapes.channels = {{"a", 1, 0, 1}, {"b", 2, 1, 1}};
    shapes.fullWeights = {100, 100};
    ASSERT_TRUE(mesh.SetBlendShapeData(shapes));
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, {});
    renderer.SetBlendShapeWeight(0, 50);
    renderer.SetBlendShapeWeight(1, 25);
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
    const std::vector<Vector3f> out = SkinnedPositions(renderer);
    EXPECT_EQ(out[0], kPositions[0]);
    EXPECT_EQ(out[1], Vector3f(1, 0, 1));
    EXPECT_EQ(out[3], Vector3f(0, 2, -1));

    ConsoleCapture capture(LogEntries::kCollect);
    renderer.SetBlendShapeWeight(5, 1);
    EXPECT_EQ(capture.EntriesContaining("Array index (5) is out of bounds (size=2)"), 1u);
    EXPECT_EQ(renderer.GetBlendShapeWeight(5), 0.0f);
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 50.0f);
}

TEST_F(SkinnedMeshRendererTest, AnimatorSkeletonGivesTheBonesThroughTheAnimationModule)
{
    TestAnimation animation;
    animation.names = {77, 11, 22};
    animation.world.resize(3);
    animation.world[0].SetIdentity();
    animation.world[1].SetTranslate(Vector3f(0, 0, 5));
    animation.world[2].SetTR(Vector3f(2, 0, 0), Quaternionf(0, std::sqrt(0.5f), 0, std::sqrt(0.5f)));
    SetIAnimation(&animation);
    Mesh& mesh = MakeTwoBoneMesh();
    mesh.SetBoneNameHashes({11, 22}, 11);
    GameObject& root = NewObject("character");
    engine_test::AddNew<Animator>(root);
    SkinnedMeshRenderer& renderer = engine_test::AddNew<SkinnedMeshRenderer>(NewObject("body", root.QueryTransform()));
    renderer.SetSharedMesh(&mesh);
    renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);
    renderer.SetQuality(4);
    renderer.RendererBecameVisible();
    for (bool job : {false, true})
    {
        animation.offerJob = job;
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
        EXPECT_TRUE(renderer.IsBoundToSkeleton());
        ExpectNear(SkinnedPositions(renderer),
                   Reference(*renderer.QueryTransform(), {animation.world[1], animation.world[2]}, mesh, false), 1e-5f);
    }
    EXPECT_EQ(animation.jobsRun, 1);
}

TEST_F(SkinnedMeshRendererTest, BindPosesThatDoNotMatchTheBoneNamesAreReported)
{
    TestAnimation animation;
    SetIAnimation(&animation);
    Mesh& mesh = MakeTwoBoneMesh();
    mesh.SetBoneNameHashes({11}, 11);
    GameObject& root = NewObject("character");
    engine_test::AddNew<Animator>(root);
    SkinnedMeshRenderer& renderer = engine_test::AddNew<SkinnedMeshRenderer>(NewObject("body", root.QueryTransform()));
    renderer.SetSharedMesh(&mesh);
    renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);
    renderer.RendererBecameVisible();
    ConsoleCapture capture(LogEntries::kCollect);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
    ASSERT_GE(capture.EntriesContaining("Bones do not match bindpose."), 1u);
    EXPECT_EQ(capture.Entries()[0].instanceID, mesh.GetInstanceID());
    EXPECT_FALSE(renderer.IsBoundToSkeleton());
    EXPECT_TRUE(renderer.GetCPUSkinningBuffer().empty()) << "nothing is skinned without bones";
}

TEST_F(SkinnedMeshRendererTest, InstalledGPUPathTakesSkinOnlyMeshes)
{
    RecordingGPUPath path;
    SetGPUSkinningPath(&path);
    Mesh& mesh = MakeTwoBoneMesh();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, MakeBones());
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(path.sources, 1) << "the source goes up once";
    EXPECT_EQ(path.poses, 2);
    EXPECT_EQ(path.skins, 2);
    // The CPU pass (cloth) never uses the GPU.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
    EXPECT_EQ(path.skins, 2);
    EXPECT_FALSE(renderer.GetCPUSkinningBuffer().empty());
}

TEST_F(SkinnedMeshRendererTest, MeshWithoutSkinOrShapesIsReportedAtEachRender)
{
    Mesh& mesh = *ProduceObject<Mesh>(kMemGeometry);
    mesh.Reset();
    mesh.AwakeAfterLoad(kAwakeCreatedOrCloned);
    mesh.SetVertices(kPositions.data(), 4);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, {});
    ConsoleCapture capture(LogEntries::kCollect);
    renderer.Render(0, ChannelAssigns());
    renderer.Render(0, ChannelAssigns());
    EXPECT_EQ(capture.EntriesContaining("SkinnedMeshRenderer requires a mesh with skinning or blendshape information."),
              2u);
}

TEST_F(SkinnedMeshRendererTest, BakeMeshWritesTheSkinnedShapeWithoutWeights)
{
    Mesh& mesh = MakeTwoBoneMesh();
    const ColorRGBA32 colors[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    mesh.SetColors32(colors, 4);
    const std::vector<Transform*> bones = MakeBones();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, bones);
    renderer.SetQuality(4);
    Mesh& baked = *ProduceObject<Mesh>(kMemGeometry);
    baked.Reset();
    baked.AwakeAfterLoad(kAwakeCreatedOrCloned);
    renderer.BakeMesh(baked);
    EXPECT_FALSE(baked.HasSkin());
    std::vector<Vector3f> positions(4);
    baked.ExtractVertexArray(positions.data());
    const std::vector<Matrix4x4f> world = {bones[0]->GetLocalToWorldMatrix(), bones[1]->GetLocalToWorldMatrix()};
    ExpectNear(positions, Reference(*renderer.QueryTransform(), world, mesh, false), 1e-5f);
    ColorRGBA32 bakedColors[4];
    baked.ExtractColorArray32(bakedColors);
    EXPECT_EQ(bakedColors[2], colors[2]);
    std::vector<uint32_t> a, b;
    mesh.GetTriangles(a);
    baked.GetTriangles(b);
    EXPECT_EQ(a, b);
}

} // namespace Orvex::render_test

namespace Orvex::render_test
{
// The drawn quad follows its bone: centred, the camera's centre pixel shows it; moved away, the clear colour.
TEST_F(SkinnedMeshRendererTest, DrawnVerticesFollowTheBone)
{
    MakeCamera("camera", Vector3f(0, 0, -3), 0);
    Mesh& mesh = *ProduceObject<Mesh>(kMemGeometry);
    mesh.Reset();
    mesh.AwakeAfterLoad(kAwakeCreatedOrCloned);
    const Vector3f quad[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
    mesh.SetVertices(quad, 4);
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh.SetIndicesFromInt32(triangles, 6, 0, kTopologyTriangles);
    const BoneInfluence one{{1, 0, 0, 0}, {0, 0, 0, 0}};
    const BoneInfluence skin[4] = {one, one, one, one};
    mesh.SetBoneWeights(skin, 4);
    Matrix4x4f pose;
    pose.SetIdentity();
    mesh.SetBindposes(&pose, 1);
    GameObject& bone = NewObject("bone");
    GameObject& body = NewObject("body");
    SkinnedMeshRenderer& renderer = engine_test::AddNew<SkinnedMeshRenderer>(body);
    renderer.SetBones({PPtr<Transform>(bone.QueryTransform())});
    renderer.SetSharedMesh(&mesh);
    renderer.SetMaterial(MakeColorMaterial(1, 0, 0), 0);
    renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);

    RenderFrameCameras();
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), (std::vector<int>{255, 0, 0, 255}));

    bone.QueryTransform()->SetPosition(Vector3f(5, 0, 0));
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    RenderFrameCameras();
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), (std::vector<int>{0, 0, 255, 255}));
}

} // namespace Orvex::render_test
