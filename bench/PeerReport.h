#pragma once

// A benchmark main that reads our figure beside the peer's: benchmarks are
// registered in pairs named "ours/<case>" and "peer/<case>", and after the
// usual table each case's ratio ours/peer (time per iteration, below 1 when
// ours is faster) is printed. With --benchmark_repetitions the medians are
// compared.
//
// Benchmarks whose two sides take turns in one run (so a change of load on
// a shared machine falls on both alike) keep their frames in an
// AlternatingSides: each side's iteration time is its own frame's, and the
// run's counters give the median of the frame pairs' ratios and the load;
// the table's "in-run" column is that ratio (the mean of the two sides'
// runs), the one to read on a shared machine, as each side's time comes from
// a different run. Runs that also give each order's ratio ("ours_first",
// "peer_first") have them printed beside it. The load average is printed
// before and after.
//
// With goals (a ratio ours/peer, e.g. 1.05, for the cases whose name starts
// with a text), a line after the table says for each such case whether its
// ratio (in-run where there is one) is within its goal.
//
// With the crossover on, cases named "<family>/<size>" also get a line per
// family: the smallest size from which ours is faster (by 5 %, in-run where
// there is one) at every larger size measured, e.g. work spread over threads
// against one thread.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench_peer
{

// The machine's load averages over 1, 5 and 15 minutes, as text.
inline std::string LoadAverage()
{
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) < 0)
        return "unknown";
    char text[64];
    std::snprintf(text, sizeof(text), "%.2f %.2f %.2f", load[0], load[1], load[2]);
    return text;
}

// Frames of the two sides taken in turns: which side goes first swaps every
// pair, so neither always runs on caches the other warmed.
class AlternatingSides
{
public:
    bool OursFirst() const { return m_Ours.size() % 2 == 0; }

    void Add(double oursSeconds, double peerSeconds)
    {
        m_Ours.push_back(oursSeconds);
        m_Peer.push_back(peerSeconds);
    }

    // Counters of the run: the median of ours/peer over the frame pairs and the 1-minute load at its end.
    void Report(benchmark::State& state) const
    {
        std::vector<double> ratios;
        for (size_t i = 0; i < m_Ours.size(); ++i)
            if (m_Peer[i] > 0)
                ratios.push_back(m_Ours[i] / m_Peer[i]);
        double median = 0.0;
        if (!ratios.empty())
        {
            std::nth_element(ratios.begin(), ratios.begin() + static_cast<long>(ratios.size() / 2), ratios.end());
            median = ratios[ratios.size() / 2];
        }
        state.counters["ours_per_peer"] = median;
        double load = 0.0;
        state.counters["load"] = getloadavg(&load, 1) == 1 ? load : -1.0;
    }

private:
    std::vector<double> m_Ours;
    std::vector<double> m_Peer;
};

// Each side's largest frame of a run in turns, in seconds.
struct LargestFrames
{
    double ours = 0.0;
    double peer = 0.0;
};

// The case's loop with the two sides in turns: each iteration runs one frame
// of each (ours and peer return its seconds), the order swapped every time;
// the iteration's time is the reported side's. Adds the run's ratio and load.
template <class Ours, class Peer>
LargestFrames RunInTurns(benchmark::State& state, bool oursTimed, Ours&& ours, Peer&& peer)
{
    AlternatingSides sides;
    LargestFrames largest;
    for (auto _ : state)
    {
        double oursSeconds, peerSeconds;
        if (sides.OursFirst())
            oursSeconds = ours(), peerSeconds = peer();
        else
            peerSeconds = peer(), oursSeconds = ours();
        sides.Add(oursSeconds, peerSeconds);
        largest.ours = std::max(largest.ours, oursSeconds);
        largest.peer = std::max(largest.peer, peerSeconds);
        state.SetIterationTime(oursTimed ? oursSeconds : peerSeconds);
    }
    sides.Report(state);
    return largest;
}

// The most ours/peer may be for the cases whose name starts with cases.
struct RatioGoal
{
    std::string cases;
    double ratio;
};

class RatioReporter : public benchmark::ConsoleReporter
{
public:
    explicit RatioReporter(bool crossover = false, std::vector<RatioGoal> goals = {})
        : m_Crossover(crossover), m_Goals(std::move(goals))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            if (run.error_occurred)
            {
                m_Unfinished.push_back(run.benchmark_name() + ": " + run.error_message);
                // One repetition that stopped short leaves the others' median
                // standing: the case as a whole is compared with nothing.
                const std::string name = run.benchmark_name();
                const size_t slash = name.find('/');
                if (slash != std::string::npos)
                    m_UnfinishedCases.insert(CaseKey(name.substr(slash + 1)));
                continue;
            }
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
            const std::string key = CaseKey(name.substr(slash + 1));
            Pair& pair = m_Pairs[key];
            if (pair.order == 0)
                pair.order = ++m_Count;
            const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            const auto counter = [&](const char* name)
            {
                const auto found = run.counters.find(name);
                return found != run.counters.end() ? found->second.value : 0.0;
            };
            const double inRunRatio = counter("ours_per_peer");
            if (side == "ours")
                pair.ours = seconds, pair.oursInRun = inRunRatio;
            else if (side == "peer")
                pair.peer = seconds, pair.peerInRun = inRunRatio;
            // Runs that read their turns by order also give each order's ratio.
            if (side == "ours" || side == "peer")
            {
                pair.oursFirst[side == "peer"] = counter("ours_first");
                pair.peerFirst[side == "peer"] = counter("peer_first");
            }
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::vector<std::pair<int, std::string>> order;
        for (const auto& [key, pair] : m_Pairs)
            order.emplace_back(pair.order, key);
        std::sort(order.begin(), order.end());
        std::printf("\n%-48s %14s %14s %8s %8s\n", "case", "ours", "peer", "ratio", "in-run");
        for (const auto& [position, key] : order)
        {
            const Pair& pair = m_Pairs[key];
            if (!Compared(key, pair))
                continue;
            if (pair.oursInRun > 0 && pair.peerInRun > 0 && pair.ByOrder())
                std::printf("%-48s %11.1f ns %11.1f ns %7.2fx %7.3fx  (ours first %.3fx, peer first %.3fx)\n",
                            key.c_str(), pair.ours * 1e9, pair.peer * 1e9, pair.ours / pair.peer, pair.Ratio(),
                            (pair.oursFirst[0] + pair.oursFirst[1]) / 2, (pair.peerFirst[0] + pair.peerFirst[1]) / 2);
            else if (pair.oursInRun > 0 && pair.peerInRun > 0)
                std::printf("%-48s %11.1f ns %11.1f ns %7.2fx %7.3fx\n", key.c_str(), pair.ours * 1e9, pair.peer * 1e9,
                            pair.ours / pair.peer, pair.Ratio());
            else
                std::printf("%-48s %11.1f ns %11.1f ns %7.2fx\n", key.c_str(), pair.ours * 1e9, pair.peer * 1e9,
                            pair.ours / pair.peer);
        }
        PrintGoals(order);
        if (m_Crossover)
            PrintCrossovers();
        std::printf("load average at the end: %s\n", LoadAverage().c_str());
        for (const std::string& unfinished : m_Unfinished)
            std::fprintf(stderr, "a case did not finish, so it is compared with nothing: %s\n", unfinished.c_str());
    }

    // A case that stopped with an error fails the whole run: a bench that
    // prints no comparison must not pass as one that met its goals.
    bool AllFinished() const { return m_Unfinished.empty(); }

protected:
    // The case's name without the repetitions' part, which only a run of
    // several repetitions has, so that its runs and their median are one case.
    static std::string CaseKey(std::string name)
    {
        const size_t repeats = name.find("/repeats:");
        if (repeats != std::string::npos)
        {
            const size_t next = name.find('/', repeats + 1);
            name.erase(repeats, next == std::string::npos ? std::string::npos : next - repeats);
        }
        return name;
    }

    // Whether neither side of the case (no repetition of it) stopped short.
    bool Finished(const std::string& key) const { return m_UnfinishedCases.count(key) == 0; }

private:
    struct Pair
    {
        int order = 0;
        double ours = 0;
        double peer = 0;
        // The runs' own ratios where both sides took turns in each ("ours_per_peer").
        double oursInRun = 0;
        double peerInRun = 0;
        // Each run's median step ratio when ours stepped first, and when the peer did (0 if not given).
        double oursFirst[2] = {0, 0};
        double peerFirst[2] = {0, 0};

        bool ByOrder() const { return oursFirst[0] > 0 && oursFirst[1] > 0 && peerFirst[0] > 0 && peerFirst[1] > 0; }

        double Ratio() const { return oursInRun > 0 && peerInRun > 0 ? (oursInRun + peerInRun) / 2 : ours / peer; }
    };

    void PrintGoals(const std::vector<std::pair<int, std::string>>& order)
    {
        for (const RatioGoal& goal : m_Goals)
            for (const auto& [position, key] : order)
            {
                const Pair& pair = m_Pairs[key];
                if (key.rfind(goal.cases, 0) != 0 || !Compared(key, pair))
                    continue;
                std::printf("goal: %s ours at most %.2fx the peer (%.3fx): %s\n", key.c_str(), goal.ratio, pair.Ratio(),
                            pair.Ratio() <= goal.ratio ? "met" : "not met");
            }
    }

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
            if (size > 0 && Compared(key, pair))
                families[family][size] = pair.Ratio() < 0.95;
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

    // Both sides measured, and neither side's runs stopped short.
    bool Compared(const std::string& key, const Pair& pair) const
    {
        return pair.ours > 0 && pair.peer > 0 && Finished(key);
    }

    std::map<std::string, Pair> m_Pairs;
    std::set<std::string> m_UnfinishedCases;
    int m_Count = 0;
    bool m_Crossover = false;
    std::vector<RatioGoal> m_Goals;
    std::vector<std::string> m_Unfinished;
};

inline int Main(int argc, char** argv, bool crossover = false, std::vector<RatioGoal> goals = {})
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::AddCustomContext("load average", LoadAverage());
    RatioReporter reporter(crossover, std::move(goals));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.AllFinished() ? 0 : 1;
}

} // namespace bench_peer

#define ORVEX_BENCHMARK_PEER_MAIN()                                                                                    \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return bench_peer::Main(argc, argv);                                                                           \
    }

// The cases' ratios checked against goals: {{"case prefix", ratio}, ...}.
#define ORVEX_BENCHMARK_PEER_MAIN_WITH_GOALS(...)                                                                      \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return bench_peer::Main(argc, argv, false, __VA_ARGS__);                                                       \
    }

#define ORVEX_BENCHMARK_PEER_MAIN_WITH_CROSSOVER()                                                                     \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        return bench_peer::Main(argc, argv, true);                                                                     \
    }
