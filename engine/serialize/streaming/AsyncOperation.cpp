/*
 * Implements the operations' reference counting, their one-shot completion callback and the
 * request that runs the unused-asset collection. Invoking the callback and merely cleaning it up
 * both consume it, so whichever comes first wins. The collectors are file-level function pointers,
 * null until registered.
 */
#include "engine/serialize/streaming/AsyncOperation.h"

#include "engine/core/object/Object.h"

namespace Orvex
{
AsyncOperation::~AsyncOperation() = default;

void AsyncOperation::Retain()
{
    m_RefCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    // The subtraction returns the count before it, so 1 means this call dropped the last
    // reference.
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void AsyncOperation::SetCompletionCallback(CompletionCallback callback, Object* owner, void* userData,
                                           CleanupCallback cleanup)
{
    m_Completion = callback;
    m_Cleanup = cleanup;
    m_UserData = userData;
    m_OwnerInstanceID = owner != nullptr ? owner->GetInstanceID() : 0;
}

void AsyncOperation::InvokeCompletionCallback()
{
    if (m_Completion == nullptr)
        return;
    // The owner is looked up at call time; if it is gone, the cleanup below still runs.
    Object* owner = InstanceIDToObject(m_OwnerInstanceID);
    if (owner != nullptr)
        m_Completion(owner, m_UserData);
    if (m_Cleanup != nullptr)
        m_Cleanup(m_UserData);
    m_Completion = nullptr;
}

void AsyncOperation::CleanupCompletionCallback()
{
    if (m_Completion == nullptr)
        return;
    if (m_Cleanup != nullptr)
        m_Cleanup(m_UserData);
    m_Completion = nullptr;
}

void PreloadManagerOperation::MarkDone()
{
    SetProgress(1.0f);
    m_Done.store(true, std::memory_order_seq_cst);
}

namespace
{
UnusedAssetCollector g_UnusedAssetCollector = nullptr;
ScriptHeapCollector g_ScriptHeapCollector = nullptr;
std::atomic<std::uint64_t> g_CollectionsStarted{0};
} // namespace

void SetUnusedAssetCollector(UnusedAssetCollector collector)
{
    g_UnusedAssetCollector = collector;
}

UnusedAssetCollector GetUnusedAssetCollector()
{
    return g_UnusedAssetCollector;
}

void SetScriptHeapCollector(ScriptHeapCollector collector)
{
    g_ScriptHeapCollector = collector;
}

ScriptHeapCollector GetScriptHeapCollector()
{
    return g_ScriptHeapCollector;
}

UnloadUnusedAssetsOperation::UnloadUnusedAssetsOperation() : m_CollectionsBefore(g_CollectionsStarted.load()) {}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    // Two requests made at count 5 both remember 5: the first raises it to 6 and collects, the
    // second sees 6 and only finishes.
    if (g_UnusedAssetCollector != nullptr && g_CollectionsStarted.load() == m_CollectionsBefore)
    {
        g_CollectionsStarted.fetch_add(1);
        g_UnusedAssetCollector(true);
    }
    MarkDone();
}

} // namespace Orvex
