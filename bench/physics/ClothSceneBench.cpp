// Eight cloths of 400 vertices (20 x 20 grids) falling onto a box, per frame:
// every cloth in one scene stepped on the calling thread, against one scene
// per cloth stepped in parallel on the job workers, as the engine's cloth
// update runs its cloth scenes. The figure is milliseconds per 0.02 s step.

#include "engine/base/JobScheduler.h"
#include "platform/physics/Actor.h"
#include "platform/physics/Cloth.h"
#include "platform/physics/Scene.h"
#include "platform/physics/Sdk.h"
#include "platform/physics/Stream.h"
#include "platform/physics/tests/BufferStream.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
using namespace platform::physics;

constexpr int kCloths = 8;
constexpr int kSide = 20; // vertices per side: 400 per cloth
constexpr float kStep = 0.02f;

// A ClothDesc is handed raw pointers into these vectors and to the two counts, so once a cloth
// exists its ClothBuffers must neither move nor have its vectors resized.
struct ClothBuffers
{
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::uint16_t> indices;
    std::uint32_t vertexCount = 0;
    std::uint32_t indexCount = 0;
};

// Cooks the grid into an in-memory stream and creates the mesh from that stream. It also sizes the
// caller's buffers to the grid, so it has to run before their data pointers are taken.
ClothMesh* CookGrid(Sdk& sdk, ClothBuffers& buffers)
{
    std::vector<Vec3> points;
    std::vector<std::uint16_t> triangles;
    for (int z = 0; z < kSide; ++z)
        for (int x = 0; x < kSide; ++x)
            points.push_back({x * 0.1f, 0.0f, z * 0.1f});
    // Both loops stop one short of the edge because a cell needs the next row and column: 19 x 19
    // cells give 722 triangles and 2166 indices.
    for (int z = 0; z + 1 < kSide; ++z)
        for (int x = 0; x + 1 < kSide; ++x)
        {
            // For z = 1, x = 2 the corners are a = 22, b = 23, c = 42 and d = 43, giving triangles
            // 22, 42, 23 and 23, 42, 43. The largest index is 399, well within 16 bits.
            const auto a = static_cast<std::uint16_t>(z * kSide + x);
            const auto b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + kSide);
            const auto d = static_cast<std::uint16_t>(c + 1);
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    ClothMeshDesc desc;
    desc.numVertices = static_cast<std::uint32_t>(points.size());
    desc.numTriangles = static_cast<std::uint32_t>(triangles.size() / 3);
    // Three 16-bit indices per triangle; this has to agree with the index type of the vector and
    // the flag below.
    desc.triangleStrideBytes = 6;
    desc.points = points.data();
    desc.triangles = triangles.data();
    desc.flags = kClothMesh16BitIndices;
    BufferStream stream;
    CookClothMesh(desc, stream);
    buffers.positions.resize(points.size());
    buffers.normals.resize(points.size());
    buffers.indices.resize(triangles.size());
    return sdk.CreateClothMesh(stream);
}

class ClothScenes
{
public:
    // Needs at least one scene, since the cloths are dealt out modulo the number of scenes.
    explicit ClothScenes(int sceneCount)
    {
        m_Sdk = Sdk::Create(nullptr);
        SceneDesc sceneDesc;
        sceneDesc.gravity = {0.0f, -9.81f, 0.0f};
        for (int i = 0; i < sceneCount; ++i)
        {
            Scene* scene = m_Sdk->CreateScene(sceneDesc);
            scene->SetTiming(1.0f, 8, true);
            ActorDesc ground;
            // The grid spans 0 to 1.9 in x and z, so the box sits under its middle and the edges
            // hang free.
            ground.globalPose.position = {1.0f, -1.0f, 1.0f};
            ShapeDesc box;
            box.dimensions = {0.5f, 0.5f, 0.5f};
            ground.shapes.push_back(box);
            scene->CreateActor(ground);
            m_Scenes.push_back(scene);
        }
        // Sized once before the loop: growing the vector later would move the elements and leave
        // earlier cloths with dangling count pointers.
        m_Buffers.resize(kCloths);
        for (int i = 0; i < kCloths; ++i)
        {
            ClothBuffers& buffers = m_Buffers[i];
            ClothDesc desc;
            desc.clothMesh = CookGrid(*m_Sdk, buffers);
            // Starting heights run from 0.5 to 0.57, so cloths sharing a scene don't start in the
            // same place.
            desc.globalPose.position = {0.0f, 0.5f + 0.01f * i, 0.0f};
            desc.meshData.positions = buffers.positions.data();
            desc.meshData.normals = buffers.normals.data();
            desc.meshData.maxVertices = static_cast<std::uint32_t>(buffers.positions.size());
            desc.meshData.numVertices = &buffers.vertexCount;
            desc.meshData.indices = buffers.indices.data();
            desc.meshData.maxIndices = static_cast<std::uint32_t>(buffers.indices.size());
            desc.meshData.numIndices = &buffers.indexCount;
            desc.meshData.flags = kClothMesh16BitIndices;
            desc.flags |= kClothBending | kClothDamping;
            desc.dampingCoefficient = 0.2f;
            // With one scene every index maps to 0; with eight, each cloth gets its own.
            m_Scenes[i % m_Scenes.size()]->CreateCloth(desc);
        }
    }

    // The buffers are members, so they are still alive while the release runs.
    ~ClothScenes() { m_Sdk->Release(); }

    // Submits one job per scene and returns only when the whole group is done, so a timed
    // iteration covers every scene's step.
    void Step(Orvex::JobScheduler& jobs)
    {
        const int group = jobs.BeginGroup(static_cast<int>(m_Scenes.size()));
        for (Scene* scene : m_Scenes)
            jobs.SubmitJob(group, &StepScene, scene);
        jobs.WaitForGroup(group);
    }

private:
    // Touches only the scene it is given, so jobs of one group share no data of this class.
    static int StepScene(void* data)
    {
        auto* scene = static_cast<Scene*>(data);
        scene->Simulate(kStep);
        scene->FetchResults();
        return 0;
    }

    Sdk* m_Sdk = nullptr;
    std::vector<Scene*> m_Scenes;
    std::vector<ClothBuffers> m_Buffers;
};

void RunClothScenes(benchmark::State& state)
{
    if (Orvex::GetJobScheduler() == nullptr)
        Orvex::CreateJobScheduler();
    // Built outside the timed loop; the iterations then advance the same cloths, each continuing
    // from where the last step left them.
    ClothScenes scenes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        scenes.Step(*Orvex::GetJobScheduler());
}
} // namespace

// One scene holding all eight cloths, and one scene per cloth; the time is per step.
BENCHMARK(RunClothScenes)->Arg(1)->Arg(kCloths)->Unit(benchmark::kMillisecond)->UseRealTime();
