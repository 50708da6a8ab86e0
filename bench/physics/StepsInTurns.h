#pragma once

// Steps of two physics sides taken in turns in one run, read so that
// neither side gains from the order. The order swaps every iteration (ours
// then peer, peer then ours, ...), so each side steps twice in a row across
// an iteration's end: the side that goes second finds the caches the other
// side filled and is slower for it. A per-step ratio is therefore low when
// ours went first and high when the peer did, and the median of them all
// lands on the edge between the two groups. The run's figure
// ("ours_per_peer") is instead the median over consecutive pairs of
// iterations, one of each order, of ours' two steps over the peer's two.
// Beside it: "ours_first" and "peer_first", the median per-step ratio of the
// iterations in each order (the bias is their gap), and "sums", the whole
// run's ours over the whole run's peer.

#include "bench/PeerReport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace bench_physics_turns
{

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<long>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

// Each iteration steps both sides (ours and peer return a step's seconds),
// ours first in the even iterations; the iteration's time is the reported
// side's. Adds the run's figures and load; returns each side's largest step.
template <class Ours, class Peer>
bench_peer::LargestFrames StepInTurns(benchmark::State& state, bool oursTimed, Ours&& ours, Peer&& peer)
{
    std::vector<double> oursSteps, peerSteps;
    oursSteps.reserve(static_cast<std::size_t>(state.max_iterations));
    peerSteps.reserve(static_cast<std::size_t>(state.max_iterations));
    bench_peer::LargestFrames largest;
    for (auto _ : state)
    {
        double oursSeconds, peerSeconds;
        if (oursSteps.size() % 2 == 0)
            oursSeconds = ours(), peerSeconds = peer();
        else
            peerSeconds = peer(), oursSeconds = ours();
        oursSteps.push_back(oursSeconds);
        peerSteps.push_back(peerSeconds);
        largest.ours = std::max(largest.ours, oursSeconds);
        largest.peer = std::max(largest.peer, peerSeconds);
        state.SetIterationTime(oursTimed ? oursSeconds : peerSeconds);
    }
    std::vector<double> pairs, oursFirst, peerFirst;
    for (std::size_t i = 0; i < oursSteps.size(); ++i)
    {
        if (peerSteps[i] > 0)
            (i % 2 == 0 ? oursFirst : peerFirst).push_back(oursSteps[i] / peerSteps[i]);
        if (i % 2 == 1 && peerSteps[i - 1] + peerSteps[i] > 0)
            pairs.push_back((oursSteps[i - 1] + oursSteps[i]) / (peerSteps[i - 1] + peerSteps[i]));
    }
    const double peerSum = std::accumulate(peerSteps.begin(), peerSteps.end(), 0.0);
    state.counters["ours_per_peer"] = Median(pairs);
    state.counters["ours_first"] = Median(oursFirst);
    state.counters["peer_first"] = Median(peerFirst);
    state.counters["sums"] = peerSum > 0 ? std::accumulate(oursSteps.begin(), oursSteps.end(), 0.0) / peerSum : 0.0;
    double load = 0.0;
    state.counters["load"] = getloadavg(&load, 1) == 1 ? load : -1.0;
    return largest;
}

// Seconds that steps calls of step take.
template <class Step>
double TimedSteps(int steps, Step&& step)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < steps; ++i)
        step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Whole runs of the two sides (ours and peer return a run's seconds) in
// turns, as bench_peer::RunInTurns takes them; adds "sums", all of ours over
// all of the peer's.
template <class Ours, class Peer>
void WholeRunsInTurns(benchmark::State& state, bool oursTimed, Ours&& ours, Peer&& peer)
{
    double oursSum = 0, peerSum = 0;
    bench_peer::RunInTurns(
        state, oursTimed,
        [&]
        {
            const double s = ours();
            oursSum += s;
            return s;
        },
        [&]
        {
            const double s = peer();
            peerSum += s;
            return s;
        });
    state.counters["sums"] = peerSum > 0 ? oursSum / peerSum : 0;
}

} // namespace bench_physics_turns
