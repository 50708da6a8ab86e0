// Frames of five job groups, each of N equal jobs of about 20 us, like a
// sliced update: handed to the job scheduler with a worker per processor but
// one ("ours") beside the same jobs run one after another on the calling
// thread ("peer"). The two sides' frames take turns in one run; the in-run
// ratio is the median of the frame pairs' ours / peer, with the load printed
// beside it. Below 1 the workers help; on a busy machine (load above the
// processors) it shows whether handing over ever costs the caller more than
// running the jobs itself.
//
//   build/bench/base/bench_base_job_groups --benchmark_repetitions=5
//   BUSY_SPINNERS=40 tools/busy-test build/bench/base/bench_base_job_groups

#include "bench/PeerReport.h"
#include "engine/base/JobScheduler.h"
#include "engine/base/Thread.h"

#include <chrono>
#include <vector>

namespace Orvex
{
namespace
{

constexpr int kGroupsPerFrame = 5;
constexpr int kStepsPerJob = 12000;
constexpr int kFramesBefore = 30;

struct Slice
{
    float seed;
    float result;
};

// A dependent chain of multiply-adds: the same time on any thread, nothing shared.
int RunSlice(void* data)
{
    Slice& slice = *static_cast<Slice*>(data);
    float x = slice.seed;
    for (int i = 0; i < kStepsPerJob; ++i)
        x = x * 0.999f + 0.25f;
    slice.result = x;
    return 0;
}

double Frame(JobScheduler* jobs, std::vector<Slice>& slices)
{
    const auto start = std::chrono::steady_clock::now();
    const int count = static_cast<int>(slices.size());
    for (int g = 0; g < kGroupsPerFrame; ++g)
    {
        const int group = jobs != nullptr ? jobs->BeginGroup(count) : -1;
        for (Slice& slice : slices)
            if (group < 0 || !jobs->SubmitJob(group, &RunSlice, &slice))
                RunSlice(&slice);
        if (group >= 0)
            jobs->WaitForGroup(group);
        for (Slice& slice : slices)
            slice.seed = slice.result * 0.5f;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void JobGroups(benchmark::State& state, bool oursTimed)
{
    JobScheduler workers(JobScheduler::WorkerCountFor(GetSystemProcessorCount()));
    std::vector<Slice> ours(static_cast<size_t>(state.range(0)), Slice{1.0f, 0.0f});
    std::vector<Slice> peer = ours;
    for (int frame = 0; frame < kFramesBefore; ++frame)
        Frame(frame % 2 == 0 ? &workers : nullptr, frame % 2 == 0 ? ours : peer);
    bench_peer::RunInTurns(state, oursTimed, [&] { return Frame(&workers, ours); },
                           [&] { return Frame(nullptr, peer); });
    if (ours[0].result != peer[0].result)
        state.SkipWithError("the two sides' jobs disagree");
    state.counters["workers"] = workers.WorkerCount();
}

constexpr int kJobs[] = {2, 8, 20, 64};

} // namespace

[[maybe_unused]] const bool gRegistered = []
{
    for (int jobs : kJobs)
    {
        benchmark::RegisterBenchmark("ours/groups", [](benchmark::State& s) { JobGroups(s, true); })
            ->Arg(jobs)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("peer/groups", [](benchmark::State& s) { JobGroups(s, false); })
            ->Arg(jobs)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN_WITH_CROSSOVER()
