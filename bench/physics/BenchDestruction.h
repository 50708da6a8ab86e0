#pragma once

// Timing the release of a whole scene, as when a level unloads: each
// iteration builds (and steps) a scene untimed, then destroys it timed.

#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace bench_destruction
{

// The game objects after the first in the order they were made, then the first (the ground).
inline void DestroyGroundLast(const std::vector<Orvex::GameObject*>& objects)
{
    for (std::size_t i = 1; i < objects.size(); ++i)
        Orvex::DestroyObjectHighLevel(objects[i]);
    Orvex::DestroyObjectHighLevel(objects.front());
}

// `build` returns the scene, `destroy` takes it apart; only `destroy` is timed,
// and whatever the scene leaves when it goes out of scope is freed untimed.
template <class Build, class Destroy>
void TimeDestruction(benchmark::State& state, Build build, Destroy destroy)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            auto scene = build();
            state.ResumeTiming();
            destroy(scene);
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}

} // namespace bench_destruction
