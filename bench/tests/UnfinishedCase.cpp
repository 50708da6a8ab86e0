// Two sides of one case where the peer's side stops with an error, and a
// case whose sides both finish.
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
} // namespace

BENCHMARK(Spin)->Name("ours/stops")->Iterations(10);
BENCHMARK(PeerStops)->Name("peer/stops")->Iterations(10);
BENCHMARK(Spin)->Name("ours/finishes")->Iterations(10);
BENCHMARK(Spin)->Name("peer/finishes")->Iterations(10);

ORVEX_BENCHMARK_PEER_MAIN_WITH_GOALS({{"stops", 1.0}, {"finishes", 100.0}})
