// Per-frame cost of the particle update, in µs per frame:
// - update/N: N systems of 1,000 particles, with a worker per processor but
//   one ("ours") beside the calling thread alone ("peer"), for 1 to 50
//   systems; a ratio above 1 means the workers cost more than they save;
// - alternating/N: the same, with frames on the workers and frames on the
//   calling thread alone taking turns over the same systems in one run, so a
//   change of load on a shared machine falls on both sides alike; each
//   side's time is its own frames', "ours_per_peer" the median of the run's
//   frame pairs and "load" the machine's load at its end;
// - offscreen/20: the same frame while the 20 systems are out of view
//   ("ours", suspended) against in view ("peer"): what an unseen system costs
//   as a share of a seen one;
// - the quad geometry of one system (no peer).
// The load average is printed before and after: the figures hold on a
// machine whose load is below its processor count.
//
//   build/bench/particles/bench_particles --benchmark_repetitions=5

#include "bench/PeerReport.h"
#include "engine/base/JobScheduler.h"
#include "engine/particles/ParticleGeometry.h"
#include "engine/particles/ParticleSimulation.h"

#include <chrono>
#include <memory>
#include <vector>

using namespace Orvex;

namespace
{
constexpr float kFrame = 1.0f / 60.0f;

void Frame(JobScheduler* jobs)
{
    ParticleSimulation::BeginUpdateAll(kFrame, jobs);
    ParticleSimulation::EndUpdateAll();
}

std::vector<std::unique_ptr<ParticleSimulation>> MakeSystems(int count)
{
    ParticleRendererFacts drawn;
    drawn.present = true;
    drawn.inScene = true;
    std::vector<std::unique_ptr<ParticleSimulation>> systems;
    for (int i = 0; i < count; ++i)
    {
        auto ps = std::make_unique<ParticleSimulation>();
        ps->GetSettings().randomSeed = 1 + static_cast<uint32_t>(i);
        ps->initialModule.startLifetime.SetConstant(2.0f);
        ps->initialModule.maxNumParticles = 1000;
        ps->emissionModule.rate.SetConstant(500.0f); // 1,000 alive in steady state
        ps->SetRendererFacts(drawn);
        ps->AwakeFromLoad();
        systems.push_back(std::move(ps));
    }
    // Warm up to the steady state.
    for (int frame = 0; frame < 150; ++frame)
        Frame(nullptr);
    return systems;
}

JobScheduler* Workers()
{
    if (GetJobScheduler() == nullptr)
        CreateJobScheduler();
    return GetJobScheduler();
}

void UpdateFrame(benchmark::State& state, bool workers)
{
    JobScheduler* jobs = workers ? Workers() : nullptr;
    auto systems = MakeSystems(static_cast<int>(state.range(0)));
    for (auto _ : state)
        Frame(jobs);
    state.counters["workers"] = jobs != nullptr ? jobs->WorkerCount() : 0;
    for (auto& ps : systems)
        ps->Pause();
}

void Ours(benchmark::State& state)
{
    UpdateFrame(state, true);
}

void Peer(benchmark::State& state)
{
    UpdateFrame(state, false);
}

double TimedFrame(JobScheduler* jobs)
{
    const auto start = std::chrono::steady_clock::now();
    Frame(jobs);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void AlternatingFrames(benchmark::State& state, bool oursTimed)
{
    JobScheduler* jobs = Workers();
    auto systems = MakeSystems(static_cast<int>(state.range(0)));
    // The run's own ratio, both sides under the same load.
    bench_peer::RunInTurns(state, oursTimed, [&] { return TimedFrame(jobs); }, [] { return TimedFrame(nullptr); });
    for (auto& ps : systems)
        ps->Pause();
}

void OffscreenFrame(benchmark::State& state, bool offscreen)
{
    JobScheduler* jobs = Workers();
    auto systems = MakeSystems(static_cast<int>(state.range(0)));
    if (offscreen)
        for (auto& ps : systems)
            ps->BecameInvisible();
    for (auto _ : state)
        Frame(jobs);
    for (auto& ps : systems)
    {
        ps->BecameVisible();
        ps->Pause();
    }
}

void QuadGeneration(benchmark::State& state)
{
    auto systems = MakeSystems(1);
    const ParticleBuffer& b = systems[0]->GetParticles();
    ParticleRenderData rd;
    rd.size.assign(b.size.begin(), b.size.end());
    rd.color.assign(b.color.begin(), b.color.end());
    Matrix4x4f view, identity;
    view.SetIdentity();
    view.Translate(Vector3f(0, 0, -10));
    identity.SetIdentity();
    ParticleDrawParams params;
    SetupParticleDrawParams(params, view, identity, kParticleBillboard, 1.0f);
    std::vector<ParticleQuadVertex> out(b.GetParticleCount() * 4);
    for (auto _ : state)
    {
        GenerateParticleQuads(out.data(), params, b, rd, 0, b.GetParticleCount());
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["particles"] = b.GetParticleCount();
    systems[0]->Pause();
}

constexpr int kSizes[] = {1, 2, 5, 10, 20, 35, 50};

} // namespace

// Each size's two sides run one after the other, so a change of load on a shared machine falls on both.
[[maybe_unused]] const bool gRegistered = []
{
    for (int size : kSizes)
    {
        benchmark::RegisterBenchmark("ours/update", Ours)->Arg(size)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("peer/update", Peer)->Arg(size)->Unit(benchmark::kMicrosecond);
    }
    for (int size : kSizes)
    {
        benchmark::RegisterBenchmark("ours/alternating", [](benchmark::State& s) { AlternatingFrames(s, true); })
            ->Arg(size)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("peer/alternating", [](benchmark::State& s) { AlternatingFrames(s, false); })
            ->Arg(size)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("ours/offscreen", [](benchmark::State& s) { OffscreenFrame(s, true); })
        ->Arg(20)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("peer/offscreen", [](benchmark::State& s) { OffscreenFrame(s, false); })
        ->Arg(20)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("QuadGeneration", QuadGeneration)->Unit(benchmark::kMicrosecond);
    return true;
}();

ORVEX_BENCHMARK_PEER_MAIN_WITH_CROSSOVER()
