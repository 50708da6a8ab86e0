// Two sides of one case where the peer's side stops with an error, one
// where a single repetition of the peer's stops (the others' median would
// still stand), and a case whose sides both finish.
#include "bench/PeerReport.h"

namespace
{
void Spin(benchmark::State& state)
{
    int sum = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(sum += 1);
}

void PeerStops(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.SkipWithError("the peer's run stopped short");
        break;
    }
}
// Its second repetition of three stops short.
void PeerStopsOnce(benchmark::State& state)
{
    static int runs = 0;
    const bool stops = ++runs == 2;
    int sum = 0;
    for (auto _ : state)
    {
        if (stops)
        {
            state.SkipWithError("one repetition of the peer stopped short");
            break;
        }
        benchmark::DoNotOptimize(sum += 1);
    }
}
} // namespace

BENCHMARK(Spin)->Name("ours/stops")->Iterations(10);
BENCHMARK(PeerStops)->Name("peer/stops")->Iterations(10);
BENCHMARK(Spin)->Name("ours/stops_once")->Iterations(10)->Repetitions(3);
BENCHMARK(PeerStopsOnce)->Name("peer/stops_once")->Iterations(10)->Repetitions(3);
BENCHMARK(Spin)->Name("ours/finishes")->Iterations(10);
BENCHMARK(Spin)->Name("peer/finishes")->Iterations(10);

ORVEX_BENCHMARK_PEER_MAIN_WITH_GOALS({{"stops", 100.0}, {"finishes", 100.0}})
