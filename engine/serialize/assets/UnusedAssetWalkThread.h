#pragma once

// The thread that walks what scripts reach during an unused-asset collection,
// kept for the run: one started per collection took up to a millisecond and
// more before it ran, while the main thread waited for its walk.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace Orvex
{
class UnusedAssetWalkThread
{
public:
    // The run's walk thread, started at the first call; null when the system
    // has no thread to spare.
    static UnusedAssetWalkThread* Get();

    ~UnusedAssetWalkThread();
    // Runs the walk on the thread; Wait for it before the next.
    void Start(std::function<void()> walk);
    void Wait();

private:
    UnusedAssetWalkThread() = default;
    void Loop();

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::function<void()> m_Walk;
    bool m_Busy = false;
    bool m_Stopping = false;
    std::thread m_Thread;
};

} // namespace Orvex
