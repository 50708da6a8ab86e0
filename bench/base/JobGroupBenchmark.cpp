// Frames of five job groups, each of N equal jobs of about 20 us, like a
// sliced update: handed to the job scheduler with a worker per processor but
// one ("ours") beside the same jobs run one after another on the calling
// thread ("peer"). The two sides' frames take turns in one run; the in-run
// ratio is the median of the frame pairs' ours / peer, with the load printed
// beside it. Below 1 the workers help; on a busy machine (load above the
// processors) it shows whether handing over ever costs the caller more than
// running the jobs itself. The caller alone also runs a second time in each
// turn (the three frames' order rotating), and its ratio to itself gives the
// run's noise ("noise": how far from 1 a 95 % interval of the median of
// those ratios reaches, taken from their ranks, so that a few frames a
// spinner took do not widen it); the goal, workers never slower than the
// caller alone, is met while the median of its runs' in-run ratios stays
// within 1 plus the largest noise of those runs.
//
//   build/bench/base/bench_base_job_groups --benchmark_repetitions=5
//   BUSY_SPINNERS=40 tools/busy-test build/bench/base/bench_base_job_groups

#include "bench/PeerReport.h"
#include "engine/base/JobScheduler.h"
#include "engine/base/Thread.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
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

// The caller's ratios to itself: how far from 1 a median of such ratios
// lies by chance, the farther end of a 95 % interval of their median from
// the ranks (n / 2 -+ 0.98 sqrt(n) of the sorted ratios), which holds
// whatever the ratios' spread: a frame a spinner took the processor from
// moves a rank by one, where it would widen a standard deviation at will.
double MedianNoise(std::vector<double> ratios)
{
    if (ratios.size() < 2)
        return 1.0;
    std::sort(ratios.begin(), ratios.end());
    const double n = double(ratios.size());
    const double half = 0.98 * std::sqrt(n);
    const size_t low = size_t(std::max(0.0, std::floor(n / 2 - half)));
    const size_t high = std::min(ratios.size() - 1, size_t(std::ceil(n / 2 + half)));
    return std::max(std::abs(ratios[low] - 1.0), std::abs(ratios[high] - 1.0));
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
    // Each turn the three frames in a rotating order, so that none always
    // runs on caches another warmed.
    bench_peer::AlternatingSides sides;
    std::vector<double> itself;
    int turn = 0;
    for (auto _ : state)
    {
        double o = 0, p = 0, a = 0;
        const auto runOurs = [&] { o = Frame(&workers, ours); };
        const auto runPeer = [&] { p = Frame(nullptr, peer); };
        const auto runAgain = [&] { a = Frame(nullptr, again); };
        switch (turn++ % 3)
        {
        case 0:
            runOurs(), runPeer(), runAgain();
            break;
        case 1:
            runPeer(), runAgain(), runOurs();
            break;
        default:
            runAgain(), runOurs(), runPeer();
            break;
        }
        sides.Add(o, p);
        itself.push_back(a / p);
        state.SetIterationTime(oursTimed ? o : p);
    }
    sides.Report(state);
    if (ours[0].result != peer[0].result)
        state.SkipWithError("the two sides' jobs disagree");
    state.counters["workers"] = workers.WorkerCount();
    state.counters["noise"] = MedianNoise(itself);
}

// Prints, after the table, each size's goal: the in-run ratio within 1 plus the noise.
class GoalReporter : public bench_peer::RatioReporter
{
public:
    GoalReporter() : RatioReporter(true) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const std::string name = run.benchmark_name();
            const auto ratio = run.counters.find("ours_per_peer");
            const auto noise = run.counters.find("noise");
            if (run.run_type != Run::RT_Iteration || ratio == run.counters.end() || noise == run.counters.end())
                continue;
            Goal& goal = m_Goals[name.substr(name.find('/') + 1)];
            goal.ratios.push_back(ratio->second.value);
            goal.noise = std::max(goal.noise, noise->second.value);
        }
    }
    void Finalize() override
    {
        RatioReporter::Finalize();
        for (const auto& [size, goal] : m_Goals)
        {
            // The runs' median ratio: one run a spinner took the processor
            // from moves it by a rank, not by its own size.
            std::vector<double> ratios = goal.ratios;
            std::sort(ratios.begin(), ratios.end());
            const size_t n = ratios.size();
            const double ratio = n == 0 ? 0 : n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
            std::printf("goal: %s workers never slower than the caller alone, within the noise (in-run %.4fx, "
                        "median of %zu runs, noise %.4f): %s\n",
                        size.c_str(), ratio, n, goal.noise, ratio <= 1.0 + goal.noise ? "met" : "not met");
        }
    }

private:
    struct Goal
    {
        std::vector<double> ratios;
        double noise = 0;
    };
    std::map<std::string, Goal> m_Goals;
};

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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("load average", bench_peer::LoadAverage());
    Orvex::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
