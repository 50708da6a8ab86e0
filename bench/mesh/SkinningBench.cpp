// One skinning job body over a character-sized mesh: bones only (1, 2 and 4
// per vertex, positions and normals), and blend shapes before four bones.
// Then a crowd of 1 to 100 such characters a frame, a job each, spread over
// the job workers ("ours") beside the same jobs on the calling thread
// ("peer"): frame after frame, and with the two sides' frames alternating;
// each side's largest frame and the crossover (the crowd size from which the
// workers pay). The alternating family is the one to read on a busy machine:
// run it with --benchmark_repetitions=5 and read the medians; the load is
// printed before and after.

#include "bench/PeerReport.h"
#include "engine/base/JobScheduler.h"
#include "engine/mesh/SkinnedMeshDeform.h"

#include <algorithm>
#include <chrono>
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

// One frame of the crowd: a job per character, then the wait.
void SkinFrame(JobScheduler& scheduler, std::vector<SkinDeformInfo>& infos)
{
    const int group = scheduler.BeginGroup(static_cast<int>(infos.size()));
    for (SkinDeformInfo& info : infos)
        scheduler.SubmitJob(group, &SkinJob, &info);
    scheduler.WaitForGroup(group);
}

std::vector<SkinDeformInfo> CrowdInfos(Fixture& f, std::vector<std::vector<float>>& destinations)
{
    std::vector<SkinDeformInfo> infos;
    for (std::vector<float>& destination : destinations)
    {
        infos.push_back(f.Info(4, f.four.data()));
        infos.back().destination = reinterpret_cast<uint8_t*>(destination.data());
    }
    return infos;
}

double TimedFrame(JobScheduler& scheduler, std::vector<SkinDeformInfo>& infos)
{
    const auto start = std::chrono::steady_clock::now();
    SkinFrame(scheduler, infos);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Frame after frame on one side, with its largest frame.
void SkinCharacters(benchmark::State& state, int workerCount)
{
    Fixture& f = Data();
    std::vector<std::vector<float>> destinations(static_cast<size_t>(state.range(0)), f.destination);
    std::vector<SkinDeformInfo> infos = CrowdInfos(f, destinations);
    JobScheduler scheduler(workerCount);
    double largest = 0.0;
    for (auto _ : state)
    {
        const double seconds = TimedFrame(scheduler, infos);
        state.SetIterationTime(seconds);
        largest = std::max(largest, seconds);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * kVertices);
    state.counters["largest_us"] = largest * 1e6;
    state.counters["estimate_us"] = scheduler.EstimatedJobCost(&SkinJob) / 1000.0;
}

// The two sides' frames alternate, as a game skins once a frame and its
// workers sleep in between; the benchmark's time is one side's, and the
// median of the frame pairs' ratios is the run's own ("ours_per_peer"), so a
// change of load on a shared machine falls on both alike.
void SkinAlternating(benchmark::State& state, bool oursTimed)
{
    Fixture& f = Data();
    std::vector<std::vector<float>> destinations(static_cast<size_t>(state.range(0)), f.destination);
    std::vector<SkinDeformInfo> infos = CrowdInfos(f, destinations);
    JobScheduler workers(JobScheduler::WorkerCountFor(GetSystemProcessorCount()));
    JobScheduler alone(0);
    const bench_peer::LargestFrames largest = bench_peer::RunInTurns(
        state, oursTimed, [&] { return TimedFrame(workers, infos); }, [&] { return TimedFrame(alone, infos); });
    state.SetItemsProcessed(state.iterations() * state.range(0) * kVertices);
    state.counters["largest_us"] = (oursTimed ? largest.ours : largest.peer) * 1e6;
    state.counters["estimate_us"] = workers.EstimatedJobCost(&SkinJob) / 1000.0;
}

[[maybe_unused]] const bool gRegistered = []
{
    const auto ours = [](benchmark::State& state)
    { SkinCharacters(state, JobScheduler::WorkerCountFor(GetSystemProcessorCount())); };
    const auto peer = [](benchmark::State& state) { SkinCharacters(state, 0); };
    const auto oursAlternating = [](benchmark::State& state) { SkinAlternating(state, true); };
    const auto peerAlternating = [](benchmark::State& state) { SkinAlternating(state, false); };
    for (int characters : {1, 2, 4, 8, 16, 32, 64, 100})
    {
        benchmark::RegisterBenchmark("ours/characters", ours)->Arg(characters)->UseManualTime();
        benchmark::RegisterBenchmark("peer/characters", peer)->Arg(characters)->UseManualTime();
    }
    for (int characters : {1, 2, 4, 8, 16, 32, 64, 100})
    {
        benchmark::RegisterBenchmark("ours/alternating", oursAlternating)->Arg(characters)->UseManualTime();
        benchmark::RegisterBenchmark("peer/alternating", peerAlternating)->Arg(characters)->UseManualTime();
    }
    return true;
}();

} // namespace

ORVEX_BENCHMARK_PEER_MAIN_WITH_CROSSOVER()
