// The label allocator against the C library heap on a mixed small-block
// workload: each thread keeps a window of live blocks of 8 to 512 bytes and
// frees the oldest as it allocates, from 1 to 16 threads at once. The label
// allocator and the global operator new ("ours/...") each run beside the C
// library's malloc and free ("peer/..."); the ratios follow the table.
//
//   build/bench/base/bench_base_allocators --benchmark_repetitions=5
//   (add --benchmark_enable_random_interleaving=true on a busy machine)

#include "bench/PeerReport.h"
#include "engine/base/MemoryManager.h"

#include <benchmark/benchmark.h>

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

template <class Allocate, class Free>
void Run(benchmark::State& state, Allocate allocate, Free free)
{
    const Workload& workload = Sizes();
    void* window[kWindow] = {};
    int next = 0;
    int size = static_cast<int>(state.thread_index()) * 131 % kSizes;
    for (auto _ : state)
    {
        free(window[next]);
        void* p = allocate(workload.sizes[size]);
        static_cast<char*>(p)[0] = 1;
        window[next] = p;
        next = (next + 1) % kWindow;
        size = (size + 1) % kSizes;
    }
    for (void* p : window)
        free(p);
    state.SetItemsProcessed(state.iterations());
}

void BM_SystemMalloc(benchmark::State& state)
{
    Run(
        state, [](size_t size) { return malloc(size); }, [](void* p) { ::free(p); });
}

void BM_LabelAllocator(benchmark::State& state)
{
    Run(
        state, [](size_t size) { return AllocateWithLabel(size, kMemDefault, 16, "", 0); },
        [](void* p) { FreeWithLabel(p, kMemDefault); });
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
    return true;
}();

} // namespace

} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN()
