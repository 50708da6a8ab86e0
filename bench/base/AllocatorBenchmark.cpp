// The label allocator against the C library heap on a mixed small-block
// workload: each thread keeps a window of live blocks of 8 to 512 bytes and
// frees the oldest as it allocates, from 1 to 16 threads at once. The label
// allocator and the global operator new ("ours/...") each run beside the C
// library's malloc and free ("peer/..."); the ratios follow the table.
//
// The "..._in_turns" cases run both sides in one run, in frames of
// allocations taken in turns by every thread at once; their "in-run" ratio
// is the one to read on a shared machine.
//
//   build/bench/base/bench_base_allocators --benchmark_repetitions=5
//   (add --benchmark_enable_random_interleaving=true on a busy machine)

#include "bench/PeerReport.h"
#include "engine/base/MemoryManager.h"

#include <benchmark/benchmark.h>

#include <barrier>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Orvex
{
namespace
{

// Activated as the player's start-up does, before main.
struct ActivateLabels
{
    ActivateLabels() { SetUpMemoryForThread(0); }
} sActivateLabels;

const int kWindow = 256;
const int kSizes = 1024;

struct Workload
{
    Workload()
    {
        unsigned seed = 7;
        for (int i = 0; i < kSizes; ++i)
        {
            seed = seed * 1103515245u + 12345u;
            // Mostly tiny blocks, some up to 512 bytes.
            sizes[i] = (seed >> 16) % 4 == 0 ? 8 + (seed >> 8) % 505 : 8 + (seed >> 8) % 57;
        }
    }
    size_t sizes[kSizes];
};

const Workload& Sizes()
{
    static Workload workload;
    return workload;
}

// One thread's live blocks of one side.
struct Window
{
    explicit Window(const benchmark::State& state) : size(static_cast<int>(state.thread_index()) * 131 % kSizes) {}
    void* blocks[kWindow] = {};
    int next = 0;
    int size;
};

// Frees the window's oldest block and allocates the next size in its place.
template <class Allocate, class Free>
void Step(Window& window, Allocate allocate, Free free)
{
    free(window.blocks[window.next]);
    void* p = allocate(Sizes().sizes[window.size]);
    static_cast<char*>(p)[0] = 1;
    window.blocks[window.next] = p;
    window.next = (window.next + 1) % kWindow;
    window.size = (window.size + 1) % kSizes;
}

template <class Free>
void FreeAll(Window& window, Free free)
{
    for (void* p : window.blocks)
        free(p);
}

template <class Allocate, class Free>
void Run(benchmark::State& state, Allocate allocate, Free free)
{
    Window window(state);
    for (auto _ : state)
        Step(window, allocate, free);
    FreeAll(window, free);
    state.SetItemsProcessed(state.iterations());
}

const int kFrameAllocations = 20000;

template <class Allocate, class Free>
void RunFrame(Window& window, Allocate allocate, Free free)
{
    for (int i = 0; i < kFrameAllocations; ++i)
        Step(window, allocate, free);
}

// Every thread of a case runs the same side at once, so the sides contend as
// they would alone; one barrier per thread count the cases use.
std::barrier<>& SidesBarrier(int threads)
{
    static std::barrier<> one(1), two(2), four(4), eight(8), sixteen(16);
    switch (threads)
    {
    case 1:
        return one;
    case 2:
        return two;
    case 4:
        return four;
    case 8:
        return eight;
    default:
        return sixteen;
    }
}

void* SystemAllocate(size_t size)
{
    return malloc(size);
}

void SystemFree(void* p)
{
    ::free(p);
}

// Each iteration is one frame of each side, the order swapped every frame; a
// side's frame lasts until its slowest thread is done.
template <class Allocate, class Free>
void RunInTurns(benchmark::State& state, bool oursTimed, Allocate allocate, Free free)
{
    using Clock = std::chrono::steady_clock;
    std::barrier<>& barrier = SidesBarrier(static_cast<int>(state.threads()));
    Window ours(state), peer(state);
    bench_peer::AlternatingSides sides;
    for (auto _ : state)
    {
        const bool oursFirst = sides.OursFirst();
        barrier.arrive_and_wait();
        const Clock::time_point start = Clock::now();
        if (oursFirst)
            RunFrame(ours, allocate, free);
        else
            RunFrame(peer, SystemAllocate, SystemFree);
        barrier.arrive_and_wait();
        const Clock::time_point between = Clock::now();
        if (oursFirst)
            RunFrame(peer, SystemAllocate, SystemFree);
        else
            RunFrame(ours, allocate, free);
        barrier.arrive_and_wait();
        const double first = std::chrono::duration<double>(between - start).count();
        const double second = std::chrono::duration<double>(Clock::now() - between).count();
        const double oursSeconds = oursFirst ? first : second;
        const double peerSeconds = oursFirst ? second : first;
        sides.Add(oursSeconds, peerSeconds);
        state.SetIterationTime(oursTimed ? oursSeconds : peerSeconds);
    }
    FreeAll(ours, free);
    FreeAll(peer, SystemFree);
    // The counters add up over the threads: one thread gives the run's.
    if (state.thread_index() == 0)
        sides.Report(state);
    state.SetItemsProcessed(state.iterations() * kFrameAllocations);
}

void* LabelAllocate(size_t size)
{
    return AllocateWithLabel(size, kMemDefault, 16, "", 0);
}

void LabelFree(void* p)
{
    FreeWithLabel(p, kMemDefault);
}

void BM_SystemMalloc(benchmark::State& state)
{
    Run(state, SystemAllocate, SystemFree);
}

void BM_LabelAllocator(benchmark::State& state)
{
    Run(state, LabelAllocate, LabelFree);
}

void BM_GlobalOperatorNew(benchmark::State& state)
{
    Run(
        state, [](size_t size) { return ::operator new(size); }, [](void* p) { ::operator delete(p); });
}

[[maybe_unused]] const bool gRegistered = []
{
    // Each thread count's two sides run one after the other, so a change of load falls on both.
    for (const char* name : {"LabelAllocator", "OperatorNew"})
    {
        auto ours = std::string(name) == "LabelAllocator" ? BM_LabelAllocator : BM_GlobalOperatorNew;
        for (int threads = 1; threads <= 16; threads *= 2)
        {
            benchmark::RegisterBenchmark((std::string("ours/") + name).c_str(), ours)->Threads(threads)->UseRealTime();
            benchmark::RegisterBenchmark((std::string("peer/") + name).c_str(), BM_SystemMalloc)
                ->Threads(threads)
                ->UseRealTime();
        }
    }
    for (int threads = 1; threads <= 16; threads *= 2)
    {
        benchmark::RegisterBenchmark("ours/LabelAllocator_in_turns",
                                     [](benchmark::State& state) { RunInTurns(state, true, LabelAllocate, LabelFree); })
            ->Threads(threads)
            ->UseManualTime();
        benchmark::RegisterBenchmark("peer/LabelAllocator_in_turns", [](benchmark::State& state)
                                     { RunInTurns(state, false, LabelAllocate, LabelFree); })
            ->Threads(threads)
            ->UseManualTime();
    }
    return true;
}();

} // namespace

} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN()
