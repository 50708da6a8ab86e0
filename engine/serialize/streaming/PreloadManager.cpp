/*
 * Carries each operation through three stages. The loading thread takes it from m_Queue and
 * performs it, parks it in m_AwaitingIntegration if it has a main-thread part, and then moves it
 * to m_Completed. The main thread's update starts the thread, integrates loaded objects, runs the
 * parked operation's part and signals the thread to go on, then invokes the callbacks and drops
 * the queue's references. m_QueueMutex guards the lists and m_Current, while m_ProcessingMutex is
 * held during the thread's work. A progress counter lets the main thread sleep until the loading
 * thread has moved on.
 */
#include "engine/serialize/streaming/PreloadManager.h"

#include "engine/serialize/persistent/PersistentManager.h"
#include "engine/serialize/streaming/internal/CurlWWW.h"
#include "engine/shaders/procedural/ProceduralMaterialManager.h"

#include <chrono>

namespace Orvex
{
namespace
{
const size_t kLoadingThreadStackSize = 524288;
// How long the main thread gives the loading thread before it looks again
// (it is woken at once when the thread makes progress).
const double kBusyWaitSeconds = 0.001;
// Upper bounds for one wait in LockPreloading and in Stop; progress of the loading thread ends the
// wait sooner.
const double kLockWaitSeconds = 0.004;
const double kStopWaitSeconds = 0.01;

// Returned by reference so that GetPreloadManager can fill the pointer and ReleasePreloadManager
// can clear it.
PreloadManager*& Instance()
{
    static PreloadManager* manager = nullptr;
    return manager;
}

std::atomic<bool> g_SettlesEachFrame{false};
} // namespace

PreloadScriptHooks& GetPreloadScriptHooks()
{
    static PreloadScriptHooks hooks;
    return hooks;
}

PreloadManager::PreloadManager() : m_QueueSemaphore(new Semaphore)
{
    m_Thread.SetName("OrvexPreload");
}

PreloadManager::~PreloadManager()
{
    // The thread has to end before the semaphore it sleeps on is deleted.
    Stop();
    delete m_QueueSemaphore;
}

// The reference taken here is dropped in ProcessCompletedOperations, or in Stop if the operation
// never ran. While settling is on, the operation is staged without a signal, so the thread does
// not see it until ReleaseStagedOperations.
void PreloadManager::AddToQueue(PreloadManagerOperation* operation)
{
    Mutex::AutoLock lock(m_QueueMutex);
    operation->Retain();
    if (g_SettlesEachFrame.load())
    {
        m_Staged.push_back(operation);
        return;
    }
    m_Queue.push_back(operation);
    m_QueueSemaphore->Signal();
}

void PreloadManager::ReleaseStagedOperations()
{
    Mutex::AutoLock lock(m_QueueMutex);
    for (PreloadManagerOperation* operation : m_Staged)
    {
        m_Queue.push_back(operation);
        m_QueueSemaphore->Signal();
    }
    m_Staged.clear();
}

// An unknown priority gets the same 4 ms as below normal. High priority may spend 50 ms in one
// update, about three frames at 60 Hz.
float PreloadManager::IntegrationBudgetSeconds(int priority)
{
    switch (priority)
    {
    case kLowPriority:
        return 0.002f;
    case kBelowNormalPriority:
        return 0.004f;
    case kNormalPriority:
        return 0.010f;
    case kHighPriority:
        return 0.050f;
    default:
        return 0.004f;
    }
}

void PreloadManager::SetThreadPriority(int priority)
{
    if (m_Thread.IsRunning())
        m_Thread.SetPriority(priority);
}

uint64_t PreloadManager::ProgressCount()
{
    std::lock_guard<std::mutex> lock(m_ProgressMutex);
    return m_ProgressCount;
}

// The count changes under the mutex the waiters test it with, so a waiter cannot miss the wake-up
// between its test and its sleep.
void PreloadManager::NotifyProgress()
{
    {
        std::lock_guard<std::mutex> lock(m_ProgressMutex);
        ++m_ProgressCount;
    }
    m_Progress.notify_all();
}

// Callers read the count before they look at any state. If seen is 7 and the thread reaches 8
// before this call, the predicate already holds and there is no sleep.
void PreloadManager::WaitForProgress(uint64_t seen, double seconds)
{
    std::unique_lock<std::mutex> lock(m_ProgressMutex);
    m_Progress.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return m_ProgressCount != seen; });
}

// A thread parked for integration counts as idle: it needs the main thread to act, so waiting for
// it here would only waste the time.
bool PreloadManager::IsThreadBusy()
{
    if (!m_Thread.IsRunning() || m_AwaitingIntegration.load() != nullptr)
        return false;
    Mutex::AutoLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

void PreloadManager::UpdatePreloading(bool force)
{
    UpdatePreloadingStep(force, true);
}

void PreloadManager::UpdatePreloadingStep(bool force, bool completionCallbacks)
{
    const uint64_t seen = ProgressCount();
    bool hasWork;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        hasWork = !m_Queue.empty();
    }
    // The m_Quit test keeps the updates that Stop runs from starting the thread again.
    if (!m_Thread.IsRunning() && hasWork && !m_Quit)
    {
        // A thread that ran and ended still has its handle, which is waited for before a new run.
        if (m_Thread.HasHandle())
            m_Thread.WaitForExit(false);
        m_Thread.Run(&PreloadManager::ThreadEntry, this, kLoadingThreadStackSize, 1);
    }
    // Only a frame that has work on the loading thread gives it time; an
    // idle one goes straight on.
    if (IsThreadBusy())
        WaitForProgress(seen, kBusyWaitSeconds);

    ProceduralMaterialManager* procedural = GetProceduralMaterialManager();
    if (procedural != nullptr && !procedural->IsBatchComplete())
        UpdateProceduralMaterialsMainThread(force);

    if (HasPersistentManager())
        GetPersistentManager().IntegrateLoadedObjects(IntegrationBudgetSeconds(m_Thread.GetPriority()));

    // Force overrides a switched-off activation; Stop relies on this to free a parked thread.
    PreloadManagerOperation* awaiting = m_AwaitingIntegration.load();
    if (awaiting != nullptr && (awaiting->GetAllowSceneActivation() || force))
    {
        // Cleared before the integration, so an update nested inside it does not integrate the
        // operation twice. It must also precede the signal: the thread may then park its next
        // operation here, and a later clear would lose it.
        m_AwaitingIntegration.store(nullptr);
        awaiting->IntegrateMainThread();
        m_IntegrationSemaphore.Signal();
    }
    if (completionCallbacks)
        ProcessCompletedOperations();
}

// The list is swapped out under the lock and walked without it, so callbacks can queue new
// operations. Release comes last because it may destroy the operation.
void PreloadManager::ProcessCompletedOperations()
{
    std::vector<PreloadManagerOperation*> completed;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        completed.swap(m_Completed);
    }
    for (PreloadManagerOperation* operation : completed)
    {
        operation->InvokeCompletionCallback();
        operation->Release();
    }
}

void PreloadManager::UpdatePreloadingPerFrame()
{
    if (g_SettlesEachFrame.load())
        ReleaseStagedOperations();
    // One operation that must complete makes the frame wait for everything queued. m_Current is
    // checked too, since a running or parked operation has already left m_Queue.
    bool mustComplete = false;
    {
        Mutex::AutoLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete = mustComplete || operation->MustCompleteNextFrame();
        if (m_Current != nullptr)
            mustComplete = mustComplete || m_Current->MustCompleteNextFrame();
    }
    if (mustComplete)
        WaitForPreloadOperations();
    else
    {
        if (g_SettlesEachFrame.load())
            SettleLoading();
        UpdatePreloading(false);
    }
}

bool PreloadManager::HasSettleableWork()
{
    // A parked operation with activation off gives false even if others are queued behind it: the
    // thread cannot reach them until it is integrated, and SettleLoading would loop without end.
    if (PreloadManagerOperation* awaiting = m_AwaitingIntegration.load())
        return awaiting->GetAllowSceneActivation();
    // Objects the current operation loaded keep it current until integrated.
    Mutex::AutoLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty();
}

void PreloadManager::SettleLoading()
{
    CurlWWW::WaitForLocalRequests();
    ReleaseStagedOperations();
    while (!m_Quit && HasSettleableWork())
    {
        const uint64_t seen = ProgressCount();
        // Without callbacks, finished operations gather in m_Completed until the update that
        // follows SettleLoading in the frame.
        UpdatePreloadingStep(false, false);
        if (IsThreadBusy())
            WaitForProgress(seen, kBusyWaitSeconds);
    }
}

void PreloadManager::WaitForPreloadOperations()
{
    for (;;)
    {
        // What the pass's callbacks queue is waited for as well.
        ReleaseStagedOperations();
        if (!IsLoadingOrQueued())
            break;
        const uint64_t seen = ProgressCount();
        UpdatePreloading(false);
        // An operation held on the main thread (activation off) leaves the
        // loading thread idle: wait for a change rather than spin.
        if (!HasPersistentManager() || !GetPersistentManager().HasObjectsToIntegrate())
            WaitForProgress(seen, kBusyWaitSeconds);
    }
    // Callbacks of the operations that finished during the last pass.
    ProcessCompletedOperations();
}

// Three places have to be checked: the processing mutex covers running work, m_Current covers an
// operation taken or parked while that mutex is free, and the lists cover the rest. The main
// thread's own LockPreloading also reads as loading, so do not wait for operations while holding
// it.
bool PreloadManager::IsLoadingOrQueued()
{
    if (m_ProcessingMutex.IsLocked())
        return true;
    Mutex::AutoLock lock(m_QueueMutex);
    return m_Current != nullptr || !m_Queue.empty() || !m_Staged.empty();
}

// Tries the lock and keeps updating instead of blocking, because the work in progress may need the
// main thread to integrate objects. The lock can be had while an operation is parked, as the
// thread gives the mutex up for that time.
void PreloadManager::LockPreloading()
{
    while (!m_ProcessingMutex.TryLock())
    {
        const uint64_t seen = ProgressCount();
        UpdatePreloading(false);
        WaitForProgress(seen, kLockWaitSeconds);
    }
}

void PreloadManager::UnlockPreloading()
{
    m_ProcessingMutex.Unlock();
}

// Needs a non-empty queue and m_QueueMutex held. The strict comparison leaves ties to the earliest
// queued: priorities 0, 5, 5 give index 1.
size_t PreloadManager::FindTopPriorityOperation() const
{
    size_t best = 0;
    for (size_t i = 1; i < m_Queue.size(); ++i)
    {
        if (m_Queue[i]->GetPriority() > m_Queue[best]->GetPriority())
            best = i;
    }
    return best;
}

int PreloadManager::ThreadEntry(void* self)
{
    static_cast<PreloadManager*>(self)->Run();
    return 0;
}

void PreloadManager::Run()
{
    PreloadScriptHooks& hooks = GetPreloadScriptHooks();
    if (hooks.attachThread != nullptr && hooks.currentDomain != nullptr)
        hooks.attachThread(hooks.currentDomain());
    while (!m_Quit)
    {
        m_QueueMutex.Lock();
        if (m_Queue.empty())
        {
            // Posts left over from operations already taken are dropped.
            delete m_QueueSemaphore;
            m_QueueSemaphore = new Semaphore;
            // Signallers use the pointer under m_QueueMutex and no other thread waits on it, so it
            // can be replaced here. The wait itself runs after the unlock, or AddToQueue could
            // never get in to signal.
            Semaphore* semaphore = m_QueueSemaphore;
            m_QueueMutex.Unlock();
            // Waiting, the thread holds no script object: collections need not stop it.
            const auto wait = [](void* context) { static_cast<Semaphore*>(context)->WaitForSignal(); };
            if (hooks.waitOutsideRuntime != nullptr)
                hooks.waitOutsideRuntime(wait, semaphore);
            else
                wait(semaphore);
            continue;
        }
        size_t top = FindTopPriorityOperation();
        PreloadManagerOperation* operation = m_Queue[top];
        m_Queue.erase(m_Queue.begin() + long(top));
        // Set under the same lock as the removal, so no observer finds the operation in neither
        // place and takes the manager for idle.
        m_Current = operation;
        m_QueueMutex.Unlock();

        m_ProcessingMutex.Lock();
        operation->Perform();
        if (operation->HasIntegrateMainThread())
        {
            m_AwaitingIntegration.store(operation);
            // Released while parked so that LockPreloading can succeed, and taken again before the
            // operation is completed.
            m_ProcessingMutex.Unlock();
            NotifyProgress();
            m_IntegrationSemaphore.WaitForSignal();
            m_ProcessingMutex.Lock();
        }
        {
            Mutex::AutoLock lock(m_QueueMutex);
            // From here the main thread may release the operation, so the loop does not touch it
            // again.
            m_Completed.push_back(operation);
            m_Current = nullptr;
        }
        m_ProcessingMutex.Unlock();
        NotifyProgress();
    }
    if (hooks.detachThread != nullptr)
        hooks.detachThread();
    NotifyProgress();
}

// The thread finishes the operation it is on and leaves its loop; what is still queued is never
// performed. The main thread has to keep updating meanwhile, since the thread may be parked
// waiting for integration.
void PreloadManager::Stop()
{
    ReleaseStagedOperations();
    m_Quit = true;
    while (m_Thread.IsRunning())
    {
        const uint64_t seen = ProgressCount();
        // An operation waiting for integration is integrated even with activation off.
        UpdatePreloading(true);
        {
            // Wakes a thread asleep on an empty queue. The lock is needed because Run replaces the
            // semaphore under it.
            Mutex::AutoLock lock(m_QueueMutex);
            m_QueueSemaphore->Signal();
        }
        WaitForProgress(seen, kStopWaitSeconds);
    }
    if (m_Thread.HasHandle())
        m_Thread.WaitForExit(false);
    ProcessCompletedOperations();
    {
        Mutex::AutoLock lock(m_QueueMutex);
        // These operations did not run, so their callbacks are cleaned up instead of invoked.
        for (PreloadManagerOperation* operation : m_Queue)
        {
            operation->CleanupCompletionCallback();
            operation->Release();
        }
        m_Queue.clear();
    }
    // Reset so that the next update with queued work can start the thread again.
    m_Quit = false;
}

PreloadManager& GetPreloadManager()
{
    PreloadManager*& manager = Instance();
    if (manager == nullptr)
        manager = new PreloadManager;
    return *manager;
}

bool HasPreloadManager()
{
    return Instance() != nullptr;
}

void ReleasePreloadManager()
{
    // The pointer is cleared after the delete, so callbacks run by the destructor's Stop still
    // reach this manager instead of creating a second one.
    delete Instance();
    Instance() = nullptr;
}

void StopPreloading()
{
    // Checked first so that stopping does not create a manager.
    if (HasPreloadManager())
        GetPreloadManager().Stop();
}

void UpdatePreloadingPerFrame()
{
    GetPreloadManager().UpdatePreloadingPerFrame();
}

void WaitForPreloadOperations()
{
    GetPreloadManager().WaitForPreloadOperations();
}

void SetLoadingSettlesEachFrame(bool settle)
{
    g_SettlesEachFrame.store(settle);
}

bool GetLoadingSettlesEachFrame()
{
    return g_SettlesEachFrame.load();
}

UnloadUnusedAssetsOperation* CreateUnloadUnusedAssetsOperation()
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation;
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

} // namespace Orvex
