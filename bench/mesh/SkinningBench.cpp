// One skinning job body over a character-sized mesh: bones only (1, 2 and 4
// per vertex, positions and normals), and blend shapes before four bones.
// Then a crowd of N such characters a frame, a job each, spread over the job
// workers ("ours") beside the same jobs on the calling thread ("peer"), with
// the crossover: the crowd size from which the workers pay.

#include "bench/PeerReport.h"
#include "engine/base/JobScheduler.h"
#include "engine/mesh/SkinnedMeshDeform.h"

#include <memory>
#include <vector>

namespace
{
using namespace Orvex;

constexpr uint32_t kVertices = 8000;
constexpr int kBones = 40;

struct Fixture
{
    std::vector<float> source, destination;
    std::vector<Matrix4x4f> bones;
    std::vector<int32_t> one;
    std::vector<BoneInfluence2> two;
    std::vector<BoneInfluence> four;
    BlendShapeData shapes;
    float weight = 40.0f;

    Fixture()
    {
        source.resize(kVertices * 6);
        destination.resize(kVertices * 6);
        for (size_t i = 0; i < source.size(); ++i)
            source[i] = static_cast<float>(i % 97) * 0.01f;
        bones.resize(kBones);
        for (int b = 0; b < kBones; ++b)
            bones[b].SetTranslate(Vector3f(b * 0.1f, 0, 0));
        for (uint32_t v = 0; v < kVertices; ++v)
        {
            const int32_t b = static_cast<int32_t>(v % kBones);
            one.push_back(b);
            two.push_back({{0.6f, 0.4f}, {b, (b + 1) % kBones}});
            four.push_back({{0.4f, 0.3f, 0.2f, 0.1f}, {b, (b + 1) % kBones, (b + 2) % kBones, (b + 3) % kBones}});
        }
        for (uint32_t v = 0; v < kVertices; v += 4)
            shapes.vertices.push_back({{0, 0.1f, 0}, {0, 0, 0}, {0, 0, 0}, v});
        shapes.shapes.push_back({0, static_cast<uint32_t>(shapes.vertices.size()), false, false});
        shapes.channels.push_back({"smile", 1, 0, 1});
        shapes.fullWeights.push_back(100.0f);
    }

    SkinDeformInfo Info(int bonesPerVertex, const void* influences)
    {
        SkinDeformInfo info;
        info.bonesPerVertex = bonesPerVertex;
        info.influences = influences;
        info.boneCount = kBones;
        info.boneMatrices = bones.data();
        info.source = reinterpret_cast<const uint8_t*>(source.data());
        info.destination = reinterpret_cast<uint8_t*>(destination.data());
        info.stride = 24;
        info.normalOffset = 12;
        info.vertexCount = kVertices;
        return info;
    }
};

Fixture& Data()
{
    static Fixture fixture;
    return fixture;
}

void SkinBones(benchmark::State& state)
{
    Fixture& f = Data();
    const int bones = static_cast<int>(state.range(0));
    const void* influences = bones == 1   ? static_cast<const void*>(f.one.data())
                             : bones == 2 ? static_cast<const void*>(f.two.data())
                                          : static_cast<const void*>(f.four.data());
    const SkinDeformInfo info = f.Info(bones, influences);
    for (auto _ : state)
        benchmark::DoNotOptimize(DeformSkinnedMesh(info));
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(SkinBones)->Arg(1)->Arg(2)->Arg(4);

void SkinBonesAfterBlendShapes(benchmark::State& state)
{
    Fixture& f = Data();
    SkinDeformInfo info = f.Info(4, f.four.data());
    info.blendWeights = &f.weight;
    info.activeBlendWeights = 1;
    info.shapes = &f.shapes;
    for (auto _ : state)
        benchmark::DoNotOptimize(DeformSkinnedMesh(info));
    state.SetItemsProcessed(state.iterations() * kVertices);
}
BENCHMARK(SkinBonesAfterBlendShapes);

int SkinJob(void* data)
{
    benchmark::DoNotOptimize(DeformSkinnedMesh(*static_cast<const SkinDeformInfo*>(data)));
    return 0;
}

void SkinCharacters(benchmark::State& state, int workers)
{
    Fixture& f = Data();
    const int characters = static_cast<int>(state.range(0));
    std::vector<std::vector<float>> destinations(static_cast<size_t>(characters), f.destination);
    std::vector<SkinDeformInfo> infos;
    for (std::vector<float>& destination : destinations)
    {
        infos.push_back(f.Info(4, f.four.data()));
        infos.back().destination = reinterpret_cast<uint8_t*>(destination.data());
    }
    JobScheduler scheduler(workers);
    for (auto _ : state)
    {
        const int group = scheduler.BeginGroup(characters);
        for (SkinDeformInfo& info : infos)
            scheduler.SubmitJob(group, &SkinJob, &info);
        scheduler.WaitForGroup(group);
    }
    state.SetItemsProcessed(state.iterations() * characters * kVertices);
}

void OursCharacters(benchmark::State& state)
{
    SkinCharacters(state, JobScheduler::WorkerCountFor(GetSystemProcessorCount()));
}
void PeerCharacters(benchmark::State& state)
{
    SkinCharacters(state, 0);
}
// Each size's two sides run one after the other, so a change of load on a shared machine falls on both.
[[maybe_unused]] const bool gRegistered = []
{
    for (int characters = 1; characters <= 64; characters *= 2)
    {
        benchmark::RegisterBenchmark("ours/characters", OursCharacters)->Arg(characters)->UseRealTime();
        benchmark::RegisterBenchmark("peer/characters", PeerCharacters)->Arg(characters)->UseRealTime();
    }
    return true;
}();

} // namespace

ORVEX_BENCHMARK_PEER_MAIN_WITH_CROSSOVER()
