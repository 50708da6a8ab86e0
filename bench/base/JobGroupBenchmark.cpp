// Frames of five job groups, each of N equal jobs of about 20 us, like a
// sliced update: handed to the job scheduler with a worker per processor but
// one ("ours") beside the same jobs run one after another on the calling
// thread ("peer"). The two sides' frames take turns in one run; the in-run
// ratio is the median of the frame pairs' ours / peer, with the load printed
// beside it. Below 1 the workers help; on a busy machine (load above the
// processors) it shows whether handing over ever costs the caller more than
// running the jobs itself. The caller alone also runs a second time in each
// turn, and its ratio to itself gives the run's noise; the goal, workers
// never slower than the caller alone, is met while the median of its runs'
// in-run ratios stays within 1 plus the largest noise of those runs
// (bench/WorkersGoal.h).
//
//   build/bench/base/bench_base_job_groups --benchmark_repetitions=5
//   BUSY_SPINNERS=40 tools/busy-test build/bench/base/bench_base_job_groups

#include "bench/WorkersGoal.h"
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

// A dependent chain of multiply-adds: the same time on any thread, nothing
// shared. Out of line, so that the caller alone runs the very code a worker
// or the scheduler calls, not a copy built into the frame's loop.
[[gnu::noinline]] int RunSlice(void* data)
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
    std::vector<Slice> peer = ours, again = ours;
    for (int frame = 0; frame < kFramesBefore; ++frame)
        Frame(frame % 2 == 0 ? &workers : nullptr, frame % 2 == 0 ? ours : peer);
    for (int frame = 0; frame < kFramesBefore / 2; ++frame)
        Frame(nullptr, again);
    bench_peer::RunWorkersInTurns(
        state, oursTimed, [&] { return Frame(&workers, ours); }, [&] { return Frame(nullptr, peer); },
        [&] { return Frame(nullptr, again); });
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

int main(int argc, char** argv)
{
    return bench_peer::WorkersMain(argc, argv, true);
}
