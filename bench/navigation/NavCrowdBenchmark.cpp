// One crowd update of N agents milling about a 80 x 80 room, in ms per
// frame: with a worker per processor but one ("ours") beside the calling
// thread alone ("peer"), for 100 to 4,000 agents. Each agent heads for a new
// random point when it arrives. A ratio below 1 means the workers help; the
// last line gives the smallest crowd from which they do.
//
//   build/bench/navigation/bench_navigation_crowd --benchmark_repetitions=3

#include "bench/PeerReport.h"
#include "engine/base/JobScheduler.h"
#include "engine/navigation/NavCrowd.h"
#include "tests/support/navigation/NavGridFixtures.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace Orvex
{
using namespace nav_test;

namespace
{
void CrowdUpdate(benchmark::State& state, bool workers)
{
    const int agents = static_cast<int>(state.range(0));
    if (workers)
        CreateJobScheduler();
    GridMeshOptions options;
    options.tilesX = 8;
    options.tilesY = 8;
    options.cells = 4;
    dtNavMesh* mesh = makeGridMesh(options);
    {
        NavCrowd crowd;
        crowd.Init(4, 100);
        crowd.AttachMesh(mesh, 5.0f);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(1.0f, 79.0f);
        CrowdMemberSettings settings{0.4f, 2.0f, 8.0f, 3.5f, 49, 7, 4, 0xFFFFFFFFu};
        std::vector<int> members;
        auto sendSomewhere = [&](int member)
        {
            NavVec3 point = {coordinate(random), 0.0f, coordinate(random)};
            NavPolygonRef polygon = 0;
            NavVec3 nearest;
            crowd.Query()->findNearestPoly(point, crowd.SearchHalfExtents(), crowd.GetMemberFilter(member), &polygon,
                                           &nearest);
            if (polygon != 0)
                crowd.RequestDestination(member, polygon, nearest);
        };
        for (int i = 0; i < agents; ++i)
        {
            int index = -1;
            if (crowd.AddMember({coordinate(random), 0.0f, coordinate(random)}, settings, &index))
            {
                members.push_back(index);
                sendSomewhere(index);
            }
        }
        for (auto _ : state)
        {
            crowd.Update(1.0f / 30.0f, nullptr);
            state.PauseTiming();
            for (int member : members)
                if (crowd.GetMember(member).remainingDistance >= 0.0f &&
                    crowd.GetMember(member).remainingDistance < 0.5f)
                    sendSomewhere(member);
            state.ResumeTiming();
        }
        state.counters["workers"] = GetJobScheduler() != nullptr ? GetJobScheduler()->WorkerCount() : 0;
    }
    destroyNavMesh(mesh);
    if (workers)
        DestroyJobScheduler();
}
void Ours(benchmark::State& state)
{
    CrowdUpdate(state, true);
}
void Peer(benchmark::State& state)
{
    CrowdUpdate(state, false);
}

constexpr int kSizes[] = {100, 250, 500, 1000, 2000, 4000};

// The table of ratios, then the crossover: the smallest crowd from which the
// workers are faster (by 5 %) at every larger size measured.
class CrossoverReporter : public bench_peer::RatioReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        RatioReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (aggregate && run.aggregate_name != "median")
                continue;
            std::string name = run.benchmark_name();
            if (aggregate)
                name = name.substr(0, name.rfind('_'));
            const bool ours = name.rfind("ours/", 0) == 0;
            const int agents = std::atoi(name.substr(name.rfind('/') + 1).c_str());
            (ours ? m_Ours : m_Peer)[agents] = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        RatioReporter::Finalize();
        int crossover = 0;
        for (auto it = m_Peer.rbegin(); it != m_Peer.rend(); ++it)
        {
            const auto ours = m_Ours.find(it->first);
            if (ours == m_Ours.end() || ours->second > it->second * 0.95)
                break;
            crossover = it->first;
        }
        if (crossover > 0)
            std::printf("\nworkers faster from %d agents on\n", crossover);
        else
            std::printf("\nworkers not faster at any size measured\n");
    }

private:
    std::map<int, double> m_Ours, m_Peer;
};
} // namespace

BENCHMARK(Ours)->Name("ours/crowd")->ArgsProduct({{std::begin(kSizes), std::end(kSizes)}})->Unit(benchmark::kMillisecond);
BENCHMARK(Peer)->Name("peer/crowd")->ArgsProduct({{std::begin(kSizes), std::end(kSizes)}})->Unit(benchmark::kMillisecond);

} // namespace Orvex

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Orvex::CrossoverReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
