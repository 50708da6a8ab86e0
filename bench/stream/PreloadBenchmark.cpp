// What background loading costs the frame. "IdleFrame": the per-frame update
// of the preload manager with nothing queued (CPU time; the target is well
// under 0.1 ms, with no sleep). "WaitForOneOperation": queue an operation
// and wait for the loading thread to perform it, as level loading does
// ("ours/"), beside the same hand-off to a worker thread through a bare
// mutex and condition variable ("peer/").
//
//   build/bench/stream/bench_stream_preload

#include "bench/PeerReport.h"
#include "engine/serialize/streaming/PreloadManager.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Orvex
{
namespace
{

class NothingOperation : public PreloadManagerOperation
{
public:
    void Perform() override { MarkDone(); }
    void IntegrateMainThread() override {}
    bool HasIntegrateMainThread() override { return false; }
};

void IdleFrame(benchmark::State& state)
{
    PreloadManager& manager = GetPreloadManager();
    for (auto _ : state)
        manager.UpdatePreloadingPerFrame();
    ReleasePreloadManager();
}

void WaitForOneOperationOurs(benchmark::State& state)
{
    PreloadManager& manager = GetPreloadManager();
    for (auto _ : state)
    {
        NothingOperation* operation = new NothingOperation;
        manager.AddToQueue(operation);
        operation->Release();
        manager.WaitForPreloadOperations();
    }
    ReleasePreloadManager();
}

void WaitForOneOperationPeer(benchmark::State& state)
{
    std::mutex mutex;
    std::condition_variable wake;
    int queued = 0, done = 0;
    bool quit = false;
    std::thread worker(
        [&]
        {
            std::unique_lock<std::mutex> lock(mutex);
            for (;;)
            {
                wake.wait(lock, [&] { return queued > done || quit; });
                if (quit)
                    return;
                ++done;
                wake.notify_all();
            }
        });
    for (auto _ : state)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++queued;
        wake.notify_all();
        wake.wait(lock, [&] { return done == queued; });
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        quit = true;
    }
    wake.notify_all();
    worker.join();
}

[[maybe_unused]] const bool gRegistered = []
{
    benchmark::RegisterBenchmark("IdleFrame", IdleFrame);
    benchmark::RegisterBenchmark("ours/WaitForOneOperation", WaitForOneOperationOurs)->UseRealTime();
    benchmark::RegisterBenchmark("peer/WaitForOneOperation", WaitForOneOperationPeer)->UseRealTime();
    return true;
}();

} // namespace
} // namespace Orvex

ORVEX_BENCHMARK_PEER_MAIN()
