// Per-frame cost of the particle update (20 systems of 1,000 particles, with
// no workers and with all of them) and of the quad geometry, in µs per frame.

#include "engine/base/JobScheduler.h"
#include "engine/particles/ParticleGeometry.h"
#include "engine/particles/ParticleSimulation.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <thread>
#include <vector>

using namespace Orvex;

namespace
{
std::vector<std::unique_ptr<ParticleSimulation>> MakeSystems(int count)
{
    std::vector<std::unique_ptr<ParticleSimulation>> systems;
    for (int i = 0; i < count; ++i)
    {
        auto ps = std::make_unique<ParticleSimulation>();
        ps->GetSettings().randomSeed = 1 + static_cast<uint32_t>(i);
        ps->initialModule.startLifetime.SetConstant(2.0f);
        ps->initialModule.maxNumParticles = 1000;
        ps->emissionModule.rate.SetConstant(500.0f); // 1,000 alive in steady state
        ps->AwakeFromLoad();
        systems.push_back(std::move(ps));
    }
    // Warm up to the steady state.
    for (int frame = 0; frame < 150; ++frame)
    {
        ParticleSimulation::BeginUpdateAll(1.0f / 60.0f, nullptr);
        ParticleSimulation::EndUpdateAll();
    }
    return systems;
}

void UpdateFrame(benchmark::State& state)
{
    const int workers = static_cast<int>(state.range(0));
    JobScheduler jobs(workers);
    auto systems = MakeSystems(20);
    for (auto _ : state)
    {
        ParticleSimulation::BeginUpdateAll(1.0f / 60.0f, &jobs);
        ParticleSimulation::EndUpdateAll();
    }
    state.counters["workers"] = workers;
    for (auto& ps : systems)
        ps->Pause();
}

void QuadGeneration(benchmark::State& state)
{
    auto systems = MakeSystems(1);
    const ParticleBuffer& b = systems[0]->GetParticles();
    ParticleRenderData rd;
    rd.size = b.size;
    rd.color = b.color;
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
} // namespace

BENCHMARK(UpdateFrame)
    ->Arg(0)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency()) - 1))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(QuadGeneration)->Unit(benchmark::kMicrosecond);
