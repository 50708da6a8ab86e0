#pragma once

// Work spread over the job workers ("ours") against the same work on the
// calling thread alone ("peer"), in turns in one run, with the caller alone
// run a second time each turn (the three frames' order rotating, so that
// none always runs on caches another warmed): its ratio to itself gives the
// run's noise ("noise": how far from 1 a 95 % interval of the median of those
// ratios reaches, taken from their ranks, so that a few frames a spinner took
// do not widen it). The goal, workers never slower than the caller alone, is
// met while the median of a case's runs' in-run ratios stays within 1 plus
// the largest noise of those runs; a case with a run that did not finish is
// judged on nothing.

#include "bench/PeerReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench_peer
{

// The caller's ratios to itself: how far from 1 a median of such ratios
// lies by chance, the farther end of a 95 % interval of their median from
// the ranks (n / 2 -+ 0.98 sqrt(n) of the sorted ratios), which holds
// whatever the ratios' spread: a frame a spinner took the processor from
// moves a rank by one, where it would widen a standard deviation at will.
inline double MedianNoise(std::vector<double> ratios)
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

// The case's loop: each iteration one frame of ours, of the peer and of the
// peer again (each returns its seconds), in a rotating order; the
// iteration's time is the reported side's. Adds the run's ratio, load and noise.
template <class Ours, class Peer, class Again>
void RunWorkersInTurns(benchmark::State& state, bool oursTimed, Ours&& ours, Peer&& peer, Again&& again)
{
    AlternatingSides sides;
    std::vector<double> itself;
    int turn = 0;
    for (auto _ : state)
    {
        double o = 0, p = 0, a = 0;
        switch (turn++ % 3)
        {
        case 0:
            o = ours(), p = peer(), a = again();
            break;
        case 1:
            p = peer(), a = again(), o = ours();
            break;
        default:
            a = again(), o = ours(), p = peer();
            break;
        }
        sides.Add(o, p);
        if (p > 0)
            itself.push_back(a / p);
        state.SetIterationTime(oursTimed ? o : p);
    }
    sides.Report(state);
    state.counters["noise"] = MedianNoise(itself);
}

// Prints, after the table, each case's goal: the in-run ratio within 1 plus the noise.
class WorkersGoalReporter : public RatioReporter
{
public:
    explicit WorkersGoalReporter(bool crossover) : RatioReporter(crossover) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const std::string name = run.benchmark_name();
            const auto ratio = run.counters.find("ours_per_peer");
            const auto noise = run.counters.find("noise");
            if (run.error_occurred || run.run_type != Run::RT_Iteration || ratio == run.counters.end() ||
                noise == run.counters.end())
                continue;
            Goal& goal = m_Goals[CaseKey(name.substr(name.find('/') + 1))];
            goal.ratios.push_back(ratio->second.value);
            goal.noise = std::max(goal.noise, noise->second.value);
        }
    }

    void Finalize() override
    {
        RatioReporter::Finalize();
        for (const auto& [key, goal] : m_Goals)
        {
            if (!Finished(key))
            {
                std::printf("goal: %s workers never slower than the caller alone: not measured (a run did not "
                            "finish)\n",
                            key.c_str());
                continue;
            }
            // The runs' median ratio: one run a spinner took the processor
            // from moves it by a rank, not by its own size.
            std::vector<double> ratios = goal.ratios;
            std::sort(ratios.begin(), ratios.end());
            const size_t n = ratios.size();
            const double ratio = n == 0 ? 0 : n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
            std::printf("goal: %s workers never slower than the caller alone, within the noise (in-run %.4fx, "
                        "median of %zu runs, noise %.4f): %s\n",
                        key.c_str(), ratio, n, goal.noise, ratio <= 1.0 + goal.noise ? "met" : "not met");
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

inline int WorkersMain(int argc, char** argv, bool crossover)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("load average", LoadAverage());
    WorkersGoalReporter reporter(crossover);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AllFinished() ? 0 : 1;
}

} // namespace bench_peer
