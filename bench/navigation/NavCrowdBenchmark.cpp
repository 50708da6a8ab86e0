// One crowd update of N agents milling about a 80 x 80 room, in ms per
// frame: with a worker per processor but one ("ours") beside the calling
// thread alone ("peer"), for 100 to 4,000 agents. Each agent heads for a new
// random point when it arrives. A ratio below 1 means the workers help; the
// crossover line gives the smallest crowd from which they do.
//
//   build/bench/navigation/bench_navigation_crowd --benchmark_repetitions=3

#include "bench/PeerReport.h"
#include "engine/base/JobScheduler.h"
#include "engine/navigation/NavCrowd.h"
#include "tests/support/navigation/NavGridFixtures.h"

#include <chrono>
#include <random>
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
        // Only the update is timed: pausing the benchmark's clocks costs more
        // with the workers' threads alive, as its processor clock sums over them.
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            crowd.Update(1.0f / 30.0f, nullptr);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            for (int member : members)
                if (crowd.GetMember(member).remainingDistance >= 0.0f &&
                    crowd.GetMember(member).remainingDistance < 0.5f)
                    sendSomewhere(member);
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

} // namespace

// Each size's two sides run one after the other, so a change of load on a shared machine falls on both.
[[maybe_unused]] const bool gRegistered = []
{
    for (int size : kSizes)
    {
        benchmark::RegisterBenchmark("ours/crowd", Ours)->Arg(size)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("peer/crowd", Peer)->Arg(size)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN_WITH_CROSSOVER()
