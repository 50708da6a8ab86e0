// A game's save as the player's frame sees it: about a hundred keys set, then
// the frame's write of the preferences store, written by the frame itself or
// handed to the store's writer thread. The time is the frame's wall time for
// that write (the keys' setting included); "frame_cpu_us" is the frame
// thread's CPU time for it. The disk's own time for a write the writer thread
// does is waited for between iterations, outside the timing. The third case is
// a frame's end that must find its changes on disk (a change made after the
// frame's write began): handed to the writer thread and waited for, its wall
// time holds the disk's, its CPU time only the hand-over.

#include "platform/foundation/UserDefaults.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace
{
constexpr int kKeys = 105;

double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

enum class SaveWay
{
    kByTheFrame,
    kHandedOver,
    kHandedOverAndWaitedFor,
};

template <SaveWay kWay>
void BM_SaveFrame(benchmark::State& state)
{
    Orvex::engine_test::ScopedDataHome home;
    platform::UserDefaults store(home.Path() + "/Preferences/UserDefaults.txt");
    store.DeferWrites(true);
    double cpu = 0;
    std::int64_t round = 0;
    for (auto _ : state)
    {
        ++round;
        store.WriteCount(); // the writer thread's last write done
        const auto wallBefore = std::chrono::steady_clock::now();
        const double cpuBefore = ThreadSeconds();
        for (int key = 0; key < kKeys; ++key)
            store.SetInteger("save key " + std::to_string(key), round * key);
        bool written =
            kWay == SaveWay::kByTheFrame ? store.SynchronizeIfChanged() : store.SynchronizeIfChangedInBackground();
        if (kWay == SaveWay::kHandedOverAndWaitedFor)
            written = store.SynchronizeIfChanged() && written;
        cpu += ThreadSeconds() - cpuBefore;
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count());
        if (!written)
        {
            state.SkipWithError("the preferences could not be written");
            return;
        }
    }
    state.counters["frame_cpu_us"] = benchmark::Counter(cpu * 1e6 / static_cast<double>(state.iterations()));
}

BENCHMARK(BM_SaveFrame<SaveWay::kByTheFrame>)
    ->Name("save of 105 keys, written by the frame")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFrame<SaveWay::kHandedOver>)
    ->Name("save of 105 keys, handed to the writer thread")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaveFrame<SaveWay::kHandedOverAndWaitedFor>)
    ->Name("save of 105 keys, handed to the writer thread and waited for")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
} // namespace
