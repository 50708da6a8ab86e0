#pragma once

// The process's one queue of background loading work. Its thread
// "OrvexPreload" performs one operation at a time, highest priority first; the
// main thread integrates loaded objects each frame within a budget set by the
// thread's priority and finishes each operation's main-thread part.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/base/Mutex.h"
#include "engine/base/Semaphore.h"
#include "engine/base/Thread.h"
#include "engine/serialize/streaming/AsyncOperation.h"

namespace Orvex
{
class PreloadManager
{
public:
    PreloadManager();
    ~PreloadManager(); // stops the thread
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes a reference of its own; the thread starts on the next update.
    void AddToQueue(PreloadManagerOperation* operation);
    void UpdatePreloading(bool force);
    void UpdatePreloadingPerFrame();
    // Completes every local file request and every operation queued before
    // this frame; one held for activation stays held. Their callbacks are left
    // for the frame's update, and what they or an integration queue waits for
    // the next frame.
    void SettleLoading();
    void WaitForPreloadOperations();
    bool IsLoadingOrQueued();
    // Keeps the loading thread out while the main thread closes files.
    void LockPreloading();
    void UnlockPreloading();
    // Applied only while the thread runs.
    void SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_Thread.GetPriority(); }
    // Seconds of object integration a frame for the thread's priority.
    static float IntegrationBudgetSeconds(int priority);
    void Stop();
    bool IsThreadRunning() const { return m_Thread.IsRunning(); }

private:
    static int ThreadEntry(void* self);
    void Run();
    size_t FindTopPriorityOperation() const;
    void ProcessCompletedOperations();
    // True while an operation is queued for or performed by the running
    // thread and is not waiting for the main thread.
    bool IsThreadBusy();
    // Whether SettleLoading has more to wait for.
    bool HasSettleableWork();
    // Settling: hands the operations queued since the last frame to the thread.
    void ReleaseStagedOperations();
    void UpdatePreloadingStep(bool force, bool completionCallbacks);
    // The loading thread's progress: it counts up and wakes the waiters
    // whenever an operation is taken, performed or completed.
    uint64_t ProgressCount();
    void NotifyProgress();
    // Waits until the count differs from seen, at most the given seconds.
    void WaitForProgress(uint64_t seen, double seconds);

    Thread m_Thread;
    Semaphore m_IntegrationSemaphore;
    Semaphore* m_QueueSemaphore;
    Mutex m_QueueMutex;
    Mutex m_ProcessingMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Completed;
    // Settling: queued, but not the thread's before the next frame.
    std::vector<PreloadManagerOperation*> m_Staged;
    PreloadManagerOperation* m_Current = nullptr;
    std::atomic<PreloadManagerOperation*> m_AwaitingIntegration{nullptr};
    std::atomic<bool> m_Quit{false};
    std::mutex m_ProgressMutex;
    std::condition_variable m_Progress;
    uint64_t m_ProgressCount = 0;
};

PreloadManager& GetPreloadManager();
bool HasPreloadManager();
void ReleasePreloadManager();
void StopPreloading();
void UpdatePreloadingPerFrame();
void WaitForPreloadOperations();

// On a fixed clock (the headless player) each frame first settles the loading
// that earlier frames started, so when loads and unloads complete is a matter
// of frames, not of the machine's speed. Off by default: a windowed player
// loads in the background.
void SetLoadingSettlesEachFrame(bool settle);
bool GetLoadingSettlesEachFrame();

// Queues the unused-asset collection; the caller owns the returned reference.
UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation();

// Thread-start hooks of the script runtime: the loading thread attaches to the
// domain that was current on the main thread when it started.
struct PreloadScriptHooks
{
    void* (*currentDomain)() = nullptr;
    void (*attachThread)(void* domain) = nullptr;
    void (*detachThread)() = nullptr;
    // Runs the thread's wait for work outside the runtime; null: the wait runs as it is.
    void (*waitOutsideRuntime)(void (*wait)(void* context), void* context) = nullptr;
};
PreloadScriptHooks& GetPreloadScriptHooks();

} // namespace Orvex
