// One crowd update of N agents milling about a 80 x 80 room, in ms per
// frame: with a worker per processor but one ("ours") beside the calling
// thread alone ("peer"), for 100 to 4,000 agents. The two sides' frames take
// turns on the same crowd in one run, so both meet the same crowd and the
// same load; each side's time is its own frames', "ours_per_peer" the median
// of the run's frame pairs and "load" the machine's load at its end. Each
// agent heads for a new random point when it arrives. A ratio below 1 means
// the workers help; the crossover line gives the smallest crowd from which
// they do. The calling thread alone also updates the crowd a second time
// each turn, its ratio to itself the run's noise, and each size's goal,
// workers never slower than the caller alone within that noise, is printed
// (bench/WorkersGoal.h); under spinners (tools/busy-test) it shows whether
// handing over ever costs the caller more than updating the crowd itself.
//
//   build/bench/navigation/bench_navigation_crowd --benchmark_repetitions=5
//   taskset -c 16-24 env BUSY_SPINNERS=24 tools/busy-test build/bench/navigation/bench_navigation_crowd

#include "bench/WorkersGoal.h"
#include "engine/base/JobScheduler.h"
#include "engine/base/Thread.h"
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
// Frames before the timed ones: routes found, agents under way, the workers' costs learnt.
constexpr int kWarmUpFrames = 30;

class Room
{
public:
    explicit Room(int agents) : m_Random(7), m_Coordinate(1.0f, 79.0f)
    {
        GridMeshOptions options;
        options.tilesX = 8;
        options.tilesY = 8;
        options.cells = 4;
        m_Mesh = makeGridMesh(options);
        m_Crowd.Init(4, 100);
        m_Crowd.AttachMesh(m_Mesh, 5.0f);
        const CrowdMemberSettings settings{0.4f, 2.0f, 8.0f, 3.5f, 49, 7, 4, 0xFFFFFFFFu};
        for (int i = 0; i < agents; ++i)
        {
            int index = -1;
            if (m_Crowd.AddMember({m_Coordinate(m_Random), 0.0f, m_Coordinate(m_Random)}, settings, &index))
            {
                m_Members.push_back(index);
                SendSomewhere(index);
            }
        }
    }
    ~Room()
    {
        m_Crowd.ReleaseAll();
        destroyNavMesh(m_Mesh);
    }
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // One update, timed, then new destinations for the agents that arrived.
    double Frame(JobScheduler* jobs)
    {
        const auto start = std::chrono::steady_clock::now();
        m_Crowd.Update(1.0f / 30.0f, nullptr, jobs);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int member : m_Members)
            if (m_Crowd.GetMember(member).remainingDistance >= 0.0f &&
                m_Crowd.GetMember(member).remainingDistance < 0.5f)
                SendSomewhere(member);
        return seconds;
    }

private:
    void SendSomewhere(int member)
    {
        NavVec3 point = {m_Coordinate(m_Random), 0.0f, m_Coordinate(m_Random)};
        NavPolygonRef polygon = 0;
        NavVec3 nearest;
        m_Crowd.Query()->findNearestPoly(point, m_Crowd.SearchHalfExtents(), m_Crowd.GetMemberFilter(member), &polygon,
                                         &nearest);
        if (polygon != 0)
            m_Crowd.RequestDestination(member, polygon, nearest);
    }

    dtNavMesh* m_Mesh = nullptr;
    NavCrowd m_Crowd;
    std::vector<int> m_Members;
    std::mt19937 m_Random;
    std::uniform_real_distribution<float> m_Coordinate;
};

// Only the updates are timed: pausing the benchmark's clocks costs more with
// the workers' threads alive, as its processor clock sums over them.
void CrowdUpdate(benchmark::State& state, bool oursTimed)
{
    JobScheduler workers(JobScheduler::WorkerCountFor(GetSystemProcessorCount()));
    Room room(static_cast<int>(state.range(0)));
    for (int frame = 0; frame < kWarmUpFrames; ++frame)
        room.Frame(frame % 2 == 0 ? &workers : nullptr);
    bench_peer::RunWorkersInTurns(
        state, oursTimed, [&] { return room.Frame(&workers); }, [&] { return room.Frame(nullptr); },
        [&] { return room.Frame(nullptr); });
    state.counters["workers"] = workers.WorkerCount();
}

constexpr int kSizes[] = {100, 250, 500, 600, 750, 1000, 1500, 2000, 4000};

} // namespace

[[maybe_unused]] const bool gRegistered = []
{
    for (int size : kSizes)
    {
        benchmark::RegisterBenchmark("ours/crowd", [](benchmark::State& s) { CrowdUpdate(s, true); })
            ->Arg(size)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("peer/crowd", [](benchmark::State& s) { CrowdUpdate(s, false); })
            ->Arg(size)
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
