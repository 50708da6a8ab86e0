// The workers' goal over two cases in turns: one whose second repetition of
// the caller alone stops with an error, one whose runs all finish.
#include "bench/WorkersGoal.h"

namespace
{
double Spin()
{
    int sum = 0;
    for (int i = 0; i < 1000; ++i)
        benchmark::DoNotOptimize(sum += i);
    return 1e-6;
}

void Finishes(benchmark::State& state, bool oursTimed)
{
    bench_peer::RunWorkersInTurns(state, oursTimed, Spin, Spin, Spin);
}

void StopsOnce(benchmark::State& state, bool oursTimed)
{
    static int runs = 0;
    const bool stops = !oursTimed && ++runs == 2;
    bench_peer::RunWorkersInTurns(state, oursTimed, Spin, Spin, Spin);
    if (stops)
        state.SkipWithError("one repetition of the caller alone stopped short");
}
} // namespace

BENCHMARK_CAPTURE(StopsOnce, ours, true)->Name("ours/stops_once")->Iterations(20)->UseManualTime()->Repetitions(3);
BENCHMARK_CAPTURE(StopsOnce, peer, false)->Name("peer/stops_once")->Iterations(20)->UseManualTime()->Repetitions(3);
BENCHMARK_CAPTURE(Finishes, ours, true)->Name("ours/finishes")->Iterations(20)->UseManualTime();
BENCHMARK_CAPTURE(Finishes, peer, false)->Name("peer/finishes")->Iterations(20)->UseManualTime();

int main(int argc, char** argv)
{
    return bench_peer::WorkersMain(argc, argv, false);
}
