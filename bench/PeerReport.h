#pragma once

// A benchmark main that reads our figure beside the peer's: benchmarks are
// registered in pairs named "ours/<case>" and "peer/<case>", and after the
// usual table each case's ratio ours/peer (time per iteration, below 1 when
// ours is faster) is printed. With --benchmark_repetitions the medians are
// compared.
//
// With the crossover on, cases named "<family>/<size>" also get a line per
// family: the smallest size from which ours is faster (by 5 %) at every
// larger size measured, e.g. work spread over threads against one thread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace bench_peer
{

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(bool crossover = false) : m_Crossover(crossover) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median")
                continue;
            std::string name = run.benchmark_name();
            if (aggregate)
                name = name.substr(0, name.rfind('_'));
            const size_t slash = name.find('/');
            if (slash == std::string::npos)
                continue;
            const std::string side = name.substr(0, slash);
            const std::string key = name.substr(slash + 1);
            Pair& pair = m_Pairs[key];
            if (pair.order == 0)
                pair.order = ++m_Count;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            if (side == "ours")
                pair.ours = seconds;
            else if (side == "peer")
                pair.peer = seconds;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::vector<std::pair<int, std::string>> order;
        for (const auto& [key, pair] : m_Pairs)
            order.emplace_back(pair.order, key);
        std::sort(order.begin(), order.end());
        std::printf("\n%-48s %14s %14s %8s\n", "case", "ours", "peer", "ratio");
        for (const auto& [position, key] : order)
        {
            const Pair& pair = m_Pairs[key];
            if (pair.ours <= 0 || pair.peer <= 0)
                continue;
            std::printf("%-48s %11.1f ns %11.1f ns %7.2fx\n", key.c_str(), pair.ours * 1e9, pair.peer * 1e9,
                        pair.ours / pair.peer);
        }
        if (m_Crossover)
            PrintCrossovers();
    }

private:
    struct Pair
    {
        int order = 0;
        double ours = 0;
        double peer = 0;
    };

    void PrintCrossovers() const
    {
        // family -> size -> ours faster by 5 %
        std::map<std::string, std::map<long, bool>> families;
        for (const auto& [key, pair] : m_Pairs)
        {
            // The size is the last number in the name ("crowd/500", "skin/8/real_time").
            std::string family = key;
            long size = 0;
            for (size_t slash = family.rfind('/'); slash != std::string::npos; slash = family.rfind('/'))
            {
                const std::string part = family.substr(slash + 1);
                family.resize(slash);
                char* end = nullptr;
                size = std::strtol(part.c_str(), &end, 10);
                if (!part.empty() && *end == '\0')
                    break;
                size = 0;
            }
            if (size > 0 && pair.ours > 0 && pair.peer > 0)
                families[family][size] = pair.ours < pair.peer * 0.95;
        }
        for (const auto& [family, sizes] : families)
        {
            long from = 0;
            for (auto it = sizes.rbegin(); it != sizes.rend() && it->second; ++it)
                from = it->first;
            if (from > 0)
                std::printf("%s: ours faster from %ld on\n", family.c_str(), from);
            else
                std::printf("%s: ours not faster at the largest size measured\n", family.c_str());
        }
    }

    std::map<std::string, Pair> m_Pairs;
    int m_Count = 0;
    bool m_Crossover = false;
};

inline int Main(int argc, char** argv, bool crossover = false)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter(crossover);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_peer

#define ORVEX_BENCHMARK_PEER_MAIN()                                                                                    \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return bench_peer::Main(argc, argv);                                                                           \
    }

#define ORVEX_BENCHMARK_PEER_MAIN_WITH_CROSSOVER()                                                                     \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return bench_peer::Main(argc, argv, true);                                                                     \
    }
