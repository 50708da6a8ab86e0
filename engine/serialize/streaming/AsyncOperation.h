#pragma once

// Reference-counted asynchronous operations, and the family that the preload
// manager runs: Perform on the "OrvexPreload" thread, then IntegrateMainThread
// on the main thread.

#include <atomic>
#include <cstdint>

namespace Orvex
{
class Object;

class AsyncOperation
{
public:
    typedef void (*CompletionCallback)(Object* owner, void* userData);
    typedef void (*CleanupCallback)(void* userData);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return 0; }
    virtual void SetPriority(int) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool) {}

    void Retain();
    // Deletes the operation when the last reference goes.
    void Release();
    int GetRefCount() const { return m_RefCount.load(); }

    // At most one completion callback; the owner is kept by instance ID, and
    // the callback is skipped when the owner no longer exists.
    void SetCompletionCallback(CompletionCallback callback, Object* owner, void* userData, CleanupCallback cleanup);
    bool HasCompletionCallback() const { return m_Completion != nullptr; }
    void InvokeCompletionCallback();
    void CleanupCompletionCallback();

protected:
    virtual ~AsyncOperation();

private:
    std::atomic<int> m_RefCount{1};
    CompletionCallback m_Completion = nullptr;
    CleanupCallback m_Cleanup = nullptr;
    void* m_UserData = nullptr;
    int m_OwnerInstanceID = 0;
};

class PreloadManagerOperation : public AsyncOperation
{
public:
    bool IsDone() override { return m_Done.load(std::memory_order_acquire); }
    float GetProgress() override { return std::atomic_ref<float>(m_Progress).load(std::memory_order_acquire); }
    int GetPriority() override { return m_Priority; }
    void SetPriority(int priority) override { m_Priority = priority; }

    virtual void Perform() = 0;
    virtual void IntegrateMainThread() = 0;
    virtual bool HasIntegrateMainThread() = 0;
    virtual bool MustCompleteNextFrame() { return false; }

    // Progress first, then done, so a reader that sees done sees 1.0.
    void SetProgress(float progress) { std::atomic_ref<float>(m_Progress).store(progress, std::memory_order_release); }
    void MarkDone();
    void MarkDoneKeepingProgress() { m_Done.store(true, std::memory_order_seq_cst); }

private:
    int m_Priority = 0;
    std::atomic<bool> m_Done{false};
    alignas(std::atomic_ref<float>::required_alignment) float m_Progress = 0.0f;
};

// Runs the unused-asset collection on the main thread. A request is met by
// any collection that starts after it was made, so requests queued together
// (several in one frame) cost one collection, not one each on the frames after.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    UnloadUnusedAssetsOperation();
    void Perform() override {}
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }

private:
    std::uint64_t m_CollectionsBefore; // collections started when the request was made
};

// The unused-asset collection lives with the object model; it registers here.
typedef void (*UnusedAssetCollector)(bool searchScriptReferences);
void SetUnusedAssetCollector(UnusedAssetCollector collector);
UnusedAssetCollector GetUnusedAssetCollector();

// A full collection of the script heap, run after a level's load; the script
// runtime's owner registers it.
typedef void (*ScriptHeapCollector)();
void SetScriptHeapCollector(ScriptHeapCollector collector);
ScriptHeapCollector GetScriptHeapCollector();

} // namespace Orvex
