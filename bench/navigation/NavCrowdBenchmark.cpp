// One crowd update of 500 agents milling about a 80 x 80 room, in ms per
// frame: on the calling thread only (Arg 0) and with a worker per processor
// but one (Arg 1). Each agent heads for a new random point when it arrives.
//
//   build/bench/navigation/bench_navigation_crowd

#include "engine/base/JobScheduler.h"
#include "engine/navigation/NavCrowd.h"
#include "tests/support/navigation/NavGridFixtures.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace Orvex
{
using namespace nav_test;

namespace
{
void BM_CrowdUpdate500(benchmark::State& state)
{
    const bool workers = state.range(0) != 0;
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
        for (int i = 0; i < 500; ++i)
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
} // namespace

BENCHMARK(BM_CrowdUpdate500)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace Orvex
