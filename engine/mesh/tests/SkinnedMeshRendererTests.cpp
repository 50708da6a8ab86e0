#include "engine/base/JobScheduler.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/SerializeUtility.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "engine/gfx/gles3/GLES3VBO.h"
#include "engine/gfx/gles3/TransformFeedbackSkinning.h"
#include "engine/mesh/DeviceGPUSkinningPath.h"
#include "engine/mesh/SkinnedMeshRenderer.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/PlayerSettings.h"
#include "engine/render/RenderManager.h"
#include "engine/transfer/CacheReader.h"
#include "engine/transfer/TypeTreeSkip.h"
#include "tests/support/engine/ConsoleCapture.h"
#include "tests/support/engine/TestGameObjects.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstring>
#include <functional>

namespace Orvex::render_test
{
using engine_test::ConsoleCapture;
using engine_test::LogEntries;

namespace
{
// A quad 1 wide and 2 high. Vertices 0 and 1 lie at y = 0 and vertices 2 and 3 at y = 2, which is
// the split the bone weights use.
const std::vector<Vector3f> kPositions = {{0, 0, 0}, {1, 0, 0}, {1, 2, 0}, {0, 2, 0}};

// The animation module as the skinned renderers see it: a skeleton of named
// bones whose world matrices the test sets.
class TestAnimation : public IAnimation
{
public:
    // Runs parallel to world: names[i] is the hash of the bone whose matrix is world[i], so both
    // need the same length and order.
    std::vector<uint32_t> names;
    std::vector<Matrix4x4f> world;
    // Chooses the way the renderer gets its matrices: false leaves it to GetWorldMatrices, true
    // makes GetSkinningJobHandle return a handle and so leads to RunSkinningJob.
    bool offerJob = false;
    int jobsRun = 0;

    // Turns the mesh's bone hashes into indices of this skeleton. With names {77, 11, 22}, hashes
    // {11, 22} give out = {1, 2}. One unknown hash fails the whole mapping, and entries written
    // before it stay in out, so the contents count only when the result is true.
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
    // Hands out plain world matrices by skeleton index. The root and bind pose factors are not
    // applied here, unlike in RunSkinningJob. The indices are used unchecked and must come from a
    // successful mapping.
    bool GetWorldMatrices(Object&, const int32_t* indices, int count, Matrix4x4f* out) override
    {
        for (int i = 0; i < count; ++i)
            out[i] = world[indices[i]];
        return true;
    }
    // The handle is just a non-null token; RunSkinningJob ignores it and works from the members.
    void* GetSkinningJobHandle(Object&) override { return offerJob ? this : nullptr; }
    // Writes finished skinning matrices, root x world x bind pose, in the mesh's bone order. The
    // product must keep the same order as Reference, because one test expects the same vertices
    // with and without the job.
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

// Does nothing with the data it is given. It exists so that the renderer has an info whose
// base-class settings RecordingGPUPath can read back at upload.
class RecordingGPUInfo : public GPUSkinningInfo
{
public:
    void UpdateSourceData(const void*, const void*, bool) override {}
    void UpdateSourceBones(int, const Matrix4x4f*) override {}
    void DoSkinning(bool) override {}
};

// What the renderers hand a GPU path, without a GPU.
class RecordingGPUPath : public GPUSkinningPath
{
public:
    // A copy of the info's settings at the moment of upload. The info itself may be changed or
    // replaced later, as happens when the quality changes, so keeping a pointer to it would not
    // preserve what was uploaded.
    struct Upload
    {
        int bonesPerVertex;
        int stride;
        uint32_t channelMask;
        // Kept for comparing with the renderer's output buffer by address; it is not dereferenced.
        VBO* destination;
        bool forced;
    };
    // Running totals that are not reset between passes, so expected values add up over a test.
    int infos = 0, poses = 0, skins = 0;
    std::vector<Upload> uploads;

    GPUSkinningInfo* CreateSkinningInfo() override
    {
        ++infos;
        return new RecordingGPUInfo;
    }
    void DeleteSkinningInfo(GPUSkinningInfo* info) override { delete info; }
    // Records instead of uploading. The source and destination data pointers are ignored, so what
    // gets checked is the layout and target the renderer set on the info.
    void UpdateSkinSourceData(GPUSkinningInfo* info, const void*, const void*, bool forceUpload) override
    {
        uploads.push_back(
            {info->GetBonesPerVertex(), info->GetStride(), info->GetChannelMask(), info->GetDestVBO(), forceUpload});
    }
    void UpdateSkinBonePoses(GPUSkinningInfo*, int, const Matrix4x4f*) override { ++poses; }
    void SkinOnGPU(GPUSkinningInfo*, bool) override { ++skins; }
};

// Owns the global state the tests switch: the animation module, the GPU path, the player settings
// and, if none was running, the job scheduler. The helpers build scenes small enough for the
// expected vertices to be worked out separately.
class SkinnedMeshRendererTest : public RenderFrameTest
{
protected:
    void SetUp() override
    {
        RenderFrameTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so the failure has
        // to be looked for here before going on. m_OwnScheduler then stays false and TearDown
        // leaves the scheduler alone.
        if (HasFatalFailure())
            return;
        // A scheduler that is already running is used as it is. One made here is remembered, so
        // that TearDown destroys just that one.
        if (GetJobScheduler() == nullptr)
        {
            CreateJobScheduler(4);
            m_OwnScheduler = true;
        }
    }
    void TearDown() override
    {
        // The animation module is a local variable of the test body and is already gone when
        // TearDown runs. The global pointer must be cleared before the renderers are destroyed, or
        // they could still reach it.
        SetIAnimation(nullptr);
        if (m_Settings != nullptr)
        {
            // The manager slot is emptied before the object is destroyed, so the context does not
            // point at a dead object in between.
            SetManagerPtrInContext(kPlayerSettingsManager, nullptr);
            DestroySingleObject(m_Settings);
            m_Settings = nullptr;
        }
        // The renderers go while the path that made their GPU infos is installed.
        RenderFrameTest::TearDown();
        SetGPUSkinningPath(nullptr);
        // Comes last, after the base class has taken the scene down, so the workers exist for as
        // long as the renderers do.
        if (m_OwnScheduler)
            DestroyJobScheduler();
    }

    // Player settings whose "gpuSkinning" is as given. The flag has no setter
    // (it comes with the game's data), so it is written where the settings'
    // type tree puts it in their stored bytes, which are read back.
    void UseGPUSkinningSetting(bool on)
    {
        // Created on first use and then kept, so a test can switch the flag back and forth on one
        // object. Until the first call a test has no player settings from this fixture, which is a
        // case of its own.
        if (m_Settings == nullptr)
        {
            m_Settings = ProduceObject<PlayerSettings>();
            SetManagerPtrInContext(kPlayerSettingsManager, m_Settings);
        }
        TypeTree tree;
        GenerateTypeTree(*m_Settings, tree);
        std::vector<uint8_t> bytes;
        WriteObjectToVector(*m_Settings, bytes);
        size_t offset = 0;
        {
            // Walks the stored bytes with the type tree as the map: each field before
            // "gpuSkinning" is skipped by its own size, so the cursor ends on the flag's first
            // byte. The offset follows from the layout and needs no change when fields are added
            // in front.
            MemoryCacheReader reader(bytes);
            ReadCursor cursor;
            cursor.Begin(reader, 0, bytes.size());
            for (const TypeTree& field : tree.m_Children)
            {
                if (field.m_Name == "gpuSkinning")
                    break;
                ASSERT_TRUE(SkipTypeTreeValue(field, cursor));
            }
            offset = cursor.GetPosition();
            cursor.End();
        }
        // Catches a missing field: if no child has that name, the loop skips every one of them and
        // the cursor ends past the last value, where the write below would fall outside the
        // vector.
        ASSERT_LT(offset, bytes.size());
        bytes[offset] = on ? 1 : 0;
        ReadObjectFromVector(*m_Settings, bytes);
        // Reads the flag back through the normal getter, which proves that the byte changed was
        // the right one.
        ASSERT_EQ(m_Settings->GetGPUSkinning(), on);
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
        // In both influences the weights add up to 1 and slots 2 and 3 are unused, so a four-bone
        // and a two-bone view of this mesh should blend alike. The quality tests that need a
        // difference set other weights.
        const BoneInfluence low{{0.8f, 0.2f, 0, 0}, {0, 1, 0, 0}}, high{{0.3f, 0.7f, 0, 0}, {0, 1, 0, 0}};
        const BoneInfluence skin[4] = {low, low, high, high};
        EXPECT_TRUE(mesh.SetBoneWeights(skin, 4));
        Matrix4x4f poses[2];
        poses[0].SetIdentity();
        // The bind pose of bone 1 moves the upper edge from y = 2 down to its origin, so vertex 3
        // at (0, 2, 0) sits exactly on the bone. A non-identity pose also makes a missing bind
        // pose factor show up in the results.
        poses[1].SetTranslate(Vector3f(0, -2, 0));
        mesh.SetBindposes(poses, 2);
        return mesh;
    }

    GameObject& NewObject(const char* name, Transform* parent = nullptr)
    {
        GameObject& object = engine_test::NewGameObject(name, parent);
        // Objects without a parent go into m_Objects; a child such as "body" under "character" is
        // left out of the list.
        if (parent == nullptr)
            m_Objects.push_back(&object);
        return object;
    }

    SkinnedMeshRenderer& MakeRenderer(Mesh& mesh, const std::vector<Transform*>& bones)
    {
        GameObject& object = NewObject("skinned");
        // Puts the renderer away from the origin so that the root's world-to-local matrix is not
        // the identity. Leaving that factor out of the skinning would then shift every vertex by
        // (0.5, -1, 2).
        object.QueryTransform()->SetPosition(Vector3f(0.5f, -1, 2));
        SkinnedMeshRenderer& renderer = engine_test::AddNew<SkinnedMeshRenderer>(object);
        std::vector<PPtr<Transform>> references;
        for (Transform* bone : bones)
            references.emplace_back(bone);
        // Bones and mesh are in place before the renderer is awakened, as they would be for one
        // loaded from data.
        renderer.SetBones(references);
        renderer.SetSharedMesh(&mesh);
        renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);
        return renderer;
    }

    std::vector<Transform*> MakeBones()
    {
        Transform& a = *NewObject("bone0").QueryTransform();
        // A quarter turn about z, since both non-zero parts are the sine and cosine of 45 degrees.
        // It maps (x, y) to (-y, x), so a swapped matrix order or a transposed rotation gives
        // visibly different positions.
        a.SetPositionAndRotation(Vector3f(1, 0, 0), Quaternionf(0, 0, std::sqrt(0.5f), std::sqrt(0.5f)));
        Transform& b = *NewObject("bone1").QueryTransform();
        b.SetPosition(Vector3f(0, 3, -1));
        return {&a, &b};
    }

    // Reads the positions out of the CPU skinning buffer for a mesh of exactly four vertices. An
    // empty buffer gives four zero vectors, so a test that cares about emptiness has to look at
    // the buffer itself.
    static std::vector<Vector3f> SkinnedPositions(const SkinnedMeshRenderer& renderer)
    {
        const std::vector<uint8_t>& bytes = renderer.GetCPUSkinningBuffer();
        // The buffer does not carry its stride, so it is worked out from the vertex count: with
        // positions and normals, 96 bytes / 4 = 24. The position is taken from the start of each
        // vertex.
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
        // Vertex 2 at (1, 2, 0), with the bones from MakeBones: bone 0 takes it to (-1, 1, 0) and
        // bone 1 to (1, 3, -1). Blended 0.3 to 0.7 that is (0.4, 2.4, -0.7), and relative to a
        // renderer at (0.5, -1, 2) it becomes (-0.1, 3.4, -2.7).
        const Matrix4x4f r = root.GetWorldToLocalMatrixNoScale();
        for (uint32_t v = 0; v < 4; ++v)
        {
            const BoneInfluence& b = mesh.GetSkin()[v];
            Vector3f sum(0, 0, 0);
            // Dropping influences leaves weights that no longer add up to 1, so the two kept ones
            // are scaled back up. Weights 0.5 and 0.25 have a total of 0.75 and count as 2/3 and
            // 1/3.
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
        // Guards the indexing of b below. Being a fatal assertion in a helper, it ends this
        // function but not the calling test.
        ASSERT_EQ(a.size(), b.size());
        for (size_t v = 0; v < a.size(); ++v)
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(a[v][c], b[v][c], tolerance) << "vertex " << v << " axis " << c;
    }

    bool m_OwnScheduler = false;
    PlayerSettings* m_Settings = nullptr;
    // A member and not a local of the tests: the renderers give their infos back to the path while
    // the base TearDown destroys them, which is after the test body has ended.
    RecordingGPUPath m_RecordingPath;
};
} // namespace

TEST_F(SkinnedMeshRendererTest, TwoBoneMeshSkinnedOnTheJobWorkersMatchesTheReference)
{
    // Without a worker thread the pass could still give the right vertices, but the test would say
    // nothing about skinning on the workers.
    ASSERT_GT(GetJobScheduler()->WorkerCount(), 0);
    Mesh& mesh = MakeTwoBoneMesh();
    const std::vector<Transform*> bones = MakeBones();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, bones);
    renderer.SetQuality(4);
    // Nothing is drawn here, so the renderer is told by hand that it is visible; the update pass
    // is for visible renderers.
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
    const std::vector<Matrix4x4f> world = {bones[0]->GetLocalToWorldMatrix(), bones[1]->GetLocalToWorldMatrix()};
    ExpectNear(SkinnedPositions(renderer), Reference(*renderer.QueryTransform(), world, mesh, false), 1e-5f);

    // The frame's pass fills the renderer's own buffer on the same workers.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // The flagged pass filled the system-memory buffer; this checks the vertex buffer that drawing
    // uses, which comes from the pass without the flag.
    ASSERT_NE(renderer.GetOutputBuffer(), nullptr);
}

TEST_F(SkinnedMeshRendererTest, QualityTwoUsesTheTwoBoneViewOfFourInfluences)
{
    Mesh& mesh = MakeTwoBoneMesh();
    BoneInfluence skin[4];
    // Weights chosen so that the two views disagree. Four influences give bone 0 and bone 1 half
    // each, as slots 1 and 2 both name bone 1; the two-bone view drops slot 2 and gives 2/3 and
    // 1/3.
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
    // 4 comes last on purpose: it is the value the refused settings below must leave in place.
    for (int quality : {0, 1, 2, 4})
    {
        EXPECT_TRUE(renderer.SetQuality(quality));
        EXPECT_EQ(renderer.GetQuality(), quality);
    }
    for (int quality : {3, 5, 8, -1})
    {
        // A new capture for each value, so the expected count of one message belongs to that value
        // alone.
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
    // Shape "a" moves vertex 1 by (0, 0, 2) and shape "b" moves vertex 3 by (0, 0, -4), each at a
    // full weight of 100. Weights 50 and 25 therefore move them by 0.5 x 2 = 1 and 0.25 x -4 = -1
    // along z.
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
    // Exact comparison works because the factors 0.5 and 0.25 and their products are exact in
    // binary floating point. The renderer's own position does not enter: without bones the result
    // stays in mesh space.
    EXPECT_EQ(out[0], kPositions[0]);
    EXPECT_EQ(out[1], Vector3f(1, 0, 1));
    EXPECT_EQ(out[3], Vector3f(0, 2, -1));

    ConsoleCapture capture(LogEntries::kCollect);
    renderer.SetBlendShapeWeight(5, 1);
    // Counted before the getter is called with the same bad index, so the one message is the
    // setter's.
    EXPECT_EQ(capture.EntriesContaining("Array index (5) is out of bounds (size=2)"), 1u);
    EXPECT_EQ(renderer.GetBlendShapeWeight(5), 0.0f);
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 50.0f);
}

TEST_F(SkinnedMeshRendererTest, AnimatorSkeletonGivesTheBonesThroughTheAnimationModule)
{
    TestAnimation animation;
    // Hash 77 is not used by the mesh and pushes the others along by one. Mesh bones 0 and 1 must
    // come out as skeleton indices 1 and 2; using mesh indices directly would pick the identity
    // matrix for bone 0.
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
    // SetBones is not called, so the matrices can come just from the skeleton of the Animator on
    // the parent object.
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
    // The round without a handle must not reach RunSkinningJob and the round with one must reach
    // it once. The matching vertices alone would not tell the two apart.
    EXPECT_EQ(animation.jobsRun, 1);
}

TEST_F(SkinnedMeshRendererTest, BindPosesThatDoNotMatchTheBoneNamesAreReported)
{
    TestAnimation animation;
    SetIAnimation(&animation);
    Mesh& mesh = MakeTwoBoneMesh();
    // One name hash against the two bind poses that MakeTwoBoneMesh sets.
    mesh.SetBoneNameHashes({11}, 11);
    GameObject& root = NewObject("character");
    engine_test::AddNew<Animator>(root);
    SkinnedMeshRenderer& renderer = engine_test::AddNew<SkinnedMeshRenderer>(NewObject("body", root.QueryTransform()));
    renderer.SetSharedMesh(&mesh);
    renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);
    renderer.RendererBecameVisible();
    ConsoleCapture capture(LogEntries::kCollect);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
    // Fatal, because the next line takes the first entry and needs the list not to be empty. That
    // entry must name the mesh, so the message leads to the asset and not to the renderer.
    ASSERT_GE(capture.EntriesContaining("Bones do not match bindpose."), 1u);
    EXPECT_EQ(capture.Entries()[0].instanceID, mesh.GetInstanceID());
    EXPECT_FALSE(renderer.IsBoundToSkeleton());
    EXPECT_TRUE(renderer.GetCPUSkinningBuffer().empty()) << "nothing is skinned without bones";
}

TEST_F(SkinnedMeshRendererTest, InstalledGPUPathTakesSkinOnlyMeshes)
{
    RecordingGPUPath& path = m_RecordingPath;
    SetGPUSkinningPath(&path);
    UseGPUSkinningSetting(true);
    Mesh& mesh = MakeTwoBoneMesh();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, MakeBones());
    renderer.SetQuality(4);
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    ASSERT_EQ(path.uploads.size(), 1u) << "the source goes up once";
    EXPECT_EQ(path.uploads[0].bonesPerVertex, 4);
    // Three floats of position and three of normal: 12 + 12 = 24 bytes.
    EXPECT_EQ(path.uploads[0].stride, 24) << "positions and normals";
    EXPECT_EQ(path.uploads[0].channelMask, kChannelMaskPosition | kChannelMaskNormal);
    EXPECT_EQ(path.uploads[0].destination, renderer.GetOutputBuffer());
    // The source data stays on the GPU, but poses and skinning are due in each pass, hence two of
    // both after two passes.
    EXPECT_EQ(path.poses, 2);
    EXPECT_EQ(path.skins, 2);

    // Another view of the skin changes the uploaded data though the mesh did
    // not change, and takes a fresh info (the device lays an info out once).
    EXPECT_EQ(path.infos, 1);
    renderer.SetQuality(2);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(path.infos, 2);
    ASSERT_EQ(path.uploads.size(), 2u);
    EXPECT_EQ(path.uploads[1].bonesPerVertex, 2);
    EXPECT_TRUE(path.uploads[1].forced);

    // The CPU pass (cloth) never uses the GPU.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
    // Two passes at quality 4 and one at quality 2 make three; the CPU pass must not add a fourth.
    EXPECT_EQ(path.skins, 3);
    EXPECT_FALSE(renderer.GetCPUSkinningBuffer().empty());
}

TEST_F(SkinnedMeshRendererTest, GPUPathIsUsedOnlyWhereThePlayerSettingsAndTheMeshAllow)
{
    RecordingGPUPath& path = m_RecordingPath;
    SetGPUSkinningPath(&path);
    Mesh& mesh = MakeTwoBoneMesh();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, MakeBones());
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(path.skins, 0) << "no player settings: GPU skinning is off";
    UseGPUSkinningSetting(false);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(path.skins, 0);
    UseGPUSkinningSetting(true);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    EXPECT_EQ(path.skins, 1);

    // Colours in the first stream: the GPU would write its output out of place.
    Mesh& coloured = MakeTwoBoneMesh();
    const ColorRGBA32 colors[4] = {};
    coloured.SetColors32(colors, 4);
    // Lays the vertices out again with all channels in a single stream, which brings the colours
    // next to the positions. The assertion below makes sure of that, as otherwise the refusal
    // would go untested.
    coloured.ResizeVertices(4, coloured.GetAvailableChannels(), kStreamsLayoutSingle, kChannelsLayoutDefault);
    ASSERT_NE(coloured.GetVertexData().GetStream(0).channelMask & kChannelMaskColor, 0u);
    SkinnedMeshRenderer& other = MakeRenderer(coloured, MakeBones());
    other.RendererBecameVisible();
    {
        ConsoleCapture capture(LogEntries::kCollect);
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        EXPECT_GE(capture.EntriesContaining("Skinned mesh stream should contain only positions, normals and tangents."),
                  1u);
    }
    // The total was 1 before this pass. The first renderer adds one, and the coloured one would
    // have made it 3.
    EXPECT_EQ(path.skins, 2) << "only the first renderer skins on the GPU";
    ASSERT_NE(other.GetOutputBuffer(), nullptr);
    EXPECT_EQ(other.GetOutputBuffer()->GetStreamMode(0), kStreamModeDynamic);
    // Takes the coloured renderer out of the later pass, so the last count depends on the first
    // renderer alone.
    other.RendererBecameInvisible();

    // Blend shapes in use keep the renderer on the CPU.
    BlendShapeData shapes;
    shapes.vertices = {{{0, 0, 1}, {}, {}, 0}};
    shapes.shapes = {{0, 1, false, false}};
    shapes.channels = {{"a", 1, 0, 1}};
    shapes.fullWeights = {100};
    ASSERT_TRUE(mesh.SetBlendShapeData(shapes));
    renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);
    renderer.SetBlendShapeWeight(0, 50);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // Still 2: with a blend shape weight set, the same mesh and settings that used the GPU above
    // no longer do.
    EXPECT_EQ(path.skins, 2);
}

// The skinned layout the GPU reads and writes; anything else is refused (and skinned on the CPU).
TEST(GPUSkinnableStream, OnlyPackedFloatPositionNormalTangent)
{
    // Describes one stream layout. In a ChannelInfo the second number is the byte offset within
    // the vertex and the last is the number of components.
    struct Case
    {
        const char* name;
        uint32_t mask;
        uint8_t stride;
        ChannelInfo normal, tangent;
        uint8_t positionFormat;
        bool expected;
    };
    const ChannelInfo none{0, 0, 0, 0};
    // A packed vertex has position at 0, normal at 12 and tangent after them: 12 + 12 + 16 = 40
    // bytes, or 12 + 16 = 28 without a normal, when the tangent moves up to 12. Each refused case
    // breaks one rule, such as a stride of 32 for 24 bytes of data, or a normal at offset 0.
    const Case cases[] = {
        {"position", kChannelMaskPosition, 12, none, none, kChannelFormatFloat, true},
        {"position normal tangent",
         kChannelMaskPosition | kChannelMaskNormal | kChannelMaskTangent,
         40,
         {0, 12, kChannelFormatFloat, 3},
         {0, 24, kChannelFormatFloat, 4},
         kChannelFormatFloat,
         true},
        {"position tangent",
         kChannelMaskPosition | kChannelMaskTangent,
         28,
         none,
         {0, 12, kChannelFormatFloat, 4},
         kChannelFormatFloat,
         true},
        {"padded stride",
         kChannelMaskPosition | kChannelMaskNormal,
         32,
         {0, 12, kChannelFormatFloat, 3},
         none,
         kChannelFormatFloat,
         false},
        {"normal out of place",
         kChannelMaskPosition | kChannelMaskNormal,
         24,
         {0, 0, kChannelFormatFloat, 3},
         none,
         kChannelFormatFloat,
         false},
        {"half positions", kChannelMaskPosition, 12, none, none, kChannelFormatFloat16, false},
        {"colours in the stream", kChannelMaskPosition | kChannelMaskColor, 16, none, none, kChannelFormatFloat, false},
        {"no positions", kChannelMaskNormal, 12, {0, 0, kChannelFormatFloat, 3}, none, kChannelFormatFloat, false},
    };
    for (const Case& c : cases)
    {
        // Starts zeroed, so channels outside the mask stay empty. Positions are put at offset 0 in
        // each case that has them.
        ChannelInfo channels[kShaderChannelCount] = {};
        if ((c.mask & kChannelMaskPosition) != 0)
            channels[kShaderChannelVertex] = {0, 0, c.positionFormat, 3};
        channels[kShaderChannelNormal] = c.normal;
        channels[kShaderChannelTangent] = c.tangent;
        if ((c.mask & kChannelMaskColor) != 0)
            channels[kShaderChannelColor] = {0, 12, kChannelFormatColor, 4};
        const StreamInfo stream{c.mask, 0, 0, c.stride, 0};
        EXPECT_EQ(IsGPUSkinnableStream(stream, channels), c.expected) << c.name;
    }
}

TEST_F(SkinnedMeshRendererTest, MeshWithoutSkinOrShapesIsReportedAtEachRender)
{
    Mesh& mesh = *ProduceObject<Mesh>(kMemGeometry);
    mesh.Reset();
    mesh.AwakeAfterLoad(kAwakeCreatedOrCloned);
    mesh.SetVertices(kPositions.data(), 4);
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, {});
    ConsoleCapture capture(LogEntries::kCollect);
    // Render is called directly, twice, to show that the message is repeated for each call and not
    // held back after the first.
    renderer.Render(0, ChannelAssigns());
    renderer.Render(0, ChannelAssigns());
    EXPECT_EQ(capture.EntriesContaining("SkinnedMeshRenderer requires a mesh with skinning or blendshape information."),
              2u);
}

TEST_F(SkinnedMeshRendererTest, BakeMeshWritesTheSkinnedShapeWithoutWeights)
{
    Mesh& mesh = MakeTwoBoneMesh();
    // A different colour for each vertex, so a baked mesh with its vertices in another order would
    // fail the comparison of vertex 2.
    const ColorRGBA32 colors[4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    mesh.SetColors32(colors, 4);
    const std::vector<Transform*> bones = MakeBones();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, bones);
    renderer.SetQuality(4);
    Mesh& baked = *ProduceObject<Mesh>(kMemGeometry);
    baked.Reset();
    baked.AwakeAfterLoad(kAwakeCreatedOrCloned);
    // No visibility call and no update pass come before this: baking has to skin the mesh by
    // itself. The baked positions are relative to the renderer, as Reference computes them.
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
    // Full weight on bone 0 for each vertex, with an identity bind pose, makes the quad move
    // rigidly with the bone.
    const BoneInfluence one{{1, 0, 0, 0}, {0, 0, 0, 0}};
    const BoneInfluence skin[4] = {one, one, one, one};
    mesh.SetBoneWeights(skin, 4);
    Matrix4x4f pose;
    pose.SetIdentity();
    mesh.SetBindposes(&pose, 1);
    GameObject& bone = NewObject("bone");
    // Made without MakeRenderer, whose offset would move the object away from the origin and so
    // away from the spot the camera looks at.
    GameObject& body = NewObject("body");
    SkinnedMeshRenderer& renderer = engine_test::AddNew<SkinnedMeshRenderer>(body);
    renderer.SetBones({PPtr<Transform>(bone.QueryTransform())});
    renderer.SetSharedMesh(&mesh);
    renderer.SetMaterial(MakeColorMaterial(1, 0, 0), 0);
    renderer.AwakeAfterLoad(kAwakeCreatedOrCloned);

    RenderFrameCameras();
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), (std::vector<int>{255, 0, 0, 255}));

    bone.QueryTransform()->SetPosition(Vector3f(5, 0, 0));
    // Moving the bone does not change the vertex buffer by itself; the pass has to skin again
    // before the next frame can show the move.
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    RenderFrameCameras();
    EXPECT_EQ(ReadPixel(kSize / 2, kSize / 2), (std::vector<int>{0, 0, 255, 255}));
}

// The 2.0 device has no GPU skinning: with the setting on, the device's path
// (installed by the mesh module) gives no info and the job workers skin.
TEST_F(SkinnedMeshRendererTest, OpenGLES20DeviceKeepsSkinningOnTheCPU)
{
    UseGPUSkinningSetting(true);
    // A null info is how a path says that it cannot skin on the GPU; the renderer must then fall
    // back and not fail.
    EXPECT_EQ(GetGPUSkinningPath().CreateSkinningInfo(), nullptr);
    Mesh& mesh = MakeTwoBoneMesh();
    const std::vector<Transform*> bones = MakeBones();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, bones);
    renderer.RendererBecameVisible();
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    ASSERT_NE(renderer.GetOutputBuffer(), nullptr);
    EXPECT_EQ(renderer.GetOutputBuffer()->GetStreamMode(0), kStreamModeDynamic) << "a CPU-skinned buffer";
}

namespace
{
// Runs the same fixture on a version 3 device, where the skinning results lie in GPU buffers and
// must be mapped or drawn to be compared.
class SkinnedMeshRendererGLES30Test : public SkinnedMeshRendererTest
{
protected:
    int ApiVersion() const override { return 3; }

    // Positions and normals of the output buffer as the GPU wrote them.
    static std::vector<Vector3f> GPUOutput(const SkinnedMeshRenderer& renderer, size_t vertexCount)
    {
        // Filled with a value no skinned vertex here comes near. If the buffer is of another type,
        // missing or cannot be mapped, the comparison with the CPU result then fails instead of
        // passing by chance. Position and normal alternate: vertex v is at 2v and 2v + 1.
        std::vector<Vector3f> out(vertexCount * 2, Vector3f(-99, -99, -99));
        const auto* vbo = dynamic_cast<const GLES3VBO*>(renderer.GetOutputBuffer());
        if (vbo == nullptr || vbo->GetStreamBuffer(0) == nullptr)
            return out;
        // The copy-read target serves for the readback, so the vertex buffer bindings used for
        // drawing are left as they are. Mapping for reading waits until the GPU has finished
        // writing the buffer.
        glBindBuffer(GL_COPY_READ_BUFFER, vbo->GetStreamBuffer(0)->GetName());
        const auto bytes = static_cast<GLsizeiptr>(out.size() * sizeof(Vector3f));
        if (const void* data = glMapBufferRange(GL_COPY_READ_BUFFER, 0, bytes, GL_MAP_READ_BIT))
        {
            std::memcpy(out.data(), data, static_cast<size_t>(bytes));
            glUnmapBuffer(GL_COPY_READ_BUFFER);
        }
        glBindBuffer(GL_COPY_READ_BUFFER, 0);
        return out;
    }

    // The same from the CPU skinning buffer, normals made unit length as the GPU makes them.
    static std::vector<Vector3f> CPUOutput(const SkinnedMeshRenderer& renderer, size_t vertexCount)
    {
        std::vector<Vector3f> out(vertexCount * 2);
        const std::vector<uint8_t>& bytes = renderer.GetCPUSkinningBuffer();
        // Returns an empty vector when the buffer is too short for 24 bytes per vertex, which
        // keeps the copy below within bounds; the caller checks the size first.
        if (bytes.size() < out.size() * sizeof(Vector3f))
            return {};
        std::memcpy(out.data(), bytes.data(), out.size() * sizeof(Vector3f));
        for (size_t v = 0; v < vertexCount; ++v)
            out[v * 2 + 1] = Normalize(out[v * 2 + 1]);
        return out;
    }

    std::vector<uint8_t> ReadImage() const
    {
        // Four bytes per pixel. The first factor is widened so that the product is computed as
        // size_t and not as int.
        std::vector<uint8_t> pixels(size_t(kSize) * kSize * 4);
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};
} // namespace

TEST_F(SkinnedMeshRendererGLES30Test, TwoBoneMeshSkinnedOnTheGPUMatchesTheCPU)
{
    UseGPUSkinningSetting(true);
    Mesh& mesh = MakeTwoBoneMesh();
    const std::vector<Transform*> bones = MakeBones();
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, bones);
    renderer.RendererBecameVisible();
    struct Step
    {
        const char* name;
        int quality;
        std::function<void()> change;
    };
    // The steps run in order on one renderer and their changes add up: bones moved in the second
    // step stay moved for the later ones. The turns are given by half angles, so 0.4 means 0.8
    // radians about y and 0.3 means 0.6 about x.
    const Step steps[] = {
        {"four bones per vertex", 4, [] {}},
        // Rotations about other axes: the blended normals are no longer unit length.
        {"bones moved", 4,
         [&]
         {
             bones[1]->SetPositionAndRotation(Vector3f(0.5f, 2, 1), Quaternionf(0, std::sin(0.4f), 0, std::cos(0.4f)));
             bones[0]->SetRotation(Quaternionf(std::sin(0.3f), 0, 0, std::cos(0.3f)));
         }},
        {"two bones per vertex", 2, [] {}},
        {"one bone per vertex", 1, [] {}},
        {"vertices edited", 4,
         [&]
         {
             const Vector3f moved[4] = {{0, 0, 1}, {1.5f, 0, 0}, {1, 2.5f, 0}, {-0.5f, 2, 0.5f}};
             mesh.SetVertices(moved, 4);
         }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        ASSERT_TRUE(renderer.SetQuality(step.quality));
        // The CPU pass supplies the expected values for the same bones, quality and vertices. It
        // writes to its own buffer, so the GPU pass that follows does not overwrite what it is
        // compared with.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(kSkinFlagCPUBuffer);
        const std::vector<Vector3f> cpu = CPUOutput(renderer, 4);
        ASSERT_EQ(cpu.size(), 8u);
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
        ASSERT_NE(renderer.GetOutputBuffer(), nullptr);
        EXPECT_NE(renderer.GetOutputBuffer()->GetStreamMode(0), kStreamModeDynamic) << "not a CPU-skinned buffer";
        const std::vector<Vector3f> gpu = GPUOutput(renderer, 4);
        ExpectNear(gpu, cpu, 1e-5f);
        // The output must not still hold the mesh's own vertices.
        std::vector<Vector3f> source(4);
        mesh.ExtractVertexArray(source.data());
        // gpu[2 * 2] is the position of vertex 2, as positions sit at even indices. The mesh moves
        // it well away from its source, so an output buffer that was just filled with the source
        // data would be noticed.
        EXPECT_GT(Magnitude(gpu[2 * 2] - source[2]), 0.1f);
    }
    EXPECT_GT(GetSkinningProgramCount(), 0u);
    EXPECT_EQ(GetPendingSkinPassCount(), 0) << "the pass's last renderer runs the queued skinning";
}

TEST_F(SkinnedMeshRendererGLES30Test, GPUSkinnedMeshDrawsTheSamePixelsAsTheCPUSkinnedOne)
{
    Camera& camera = MakeCamera("camera", Vector3f(0.4f, 1.2f, -3), 0);
    (void)camera;
    Mesh& mesh = MakeTwoBoneMesh();
    const std::vector<Transform*> bones = MakeBones();
    bones[1]->SetRotation(Quaternionf(0, 0, std::sin(0.2f), std::cos(0.2f)));
    SkinnedMeshRenderer& renderer = MakeRenderer(mesh, bones);
    renderer.SetMaterial(MakeColorMaterial(1, 0, 0), 0);
    renderer.SetQuality(4);
    // The first frame makes the renderer visible; the frame's pass then skins it.
    RenderFrameCameras();

    // Switched on only after the first frame, and nothing in the scene moves from here on, so the
    // two images differ in nothing but where the skinning was done.
    UseGPUSkinningSetting(true);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    ASSERT_NE(renderer.GetOutputBuffer(), nullptr);
    ASSERT_NE(renderer.GetOutputBuffer()->GetStreamMode(0), kStreamModeDynamic);
    RenderFrameCameras();
    const std::vector<uint8_t> gpu = ReadImage();

    UseGPUSkinningSetting(false);
    SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    // The stream mode tells which way filled the buffer. Checked before both images, it rules out
    // comparing one way of skinning with itself.
    ASSERT_EQ(renderer.GetOutputBuffer()->GetStreamMode(0), kStreamModeDynamic);
    RenderFrameCameras();
    const std::vector<uint8_t> cpu = ReadImage();

    size_t red = 0, different = 0;
    for (size_t p = 0; p < gpu.size(); p += 4)
    {
        // Counts pure red pixels, that is, the quad's material on the blue background. Without a
        // minimum, two images that both lack the quad would count as equal.
        red += gpu[p] == 255 && gpu[p + 2] == 0 ? 1 : 0;
        // Compares the four bytes of a pixel together, so one differing channel is enough to count
        // it.
        different += std::memcmp(&gpu[p], &cpu[p], 4) != 0 ? 1 : 0;
    }
    EXPECT_GT(red, 200u) << "the skinned quad covers part of the view";
    EXPECT_EQ(different, 0u);
}

} // namespace Orvex::render_test
