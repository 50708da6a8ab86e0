/*
 * Sorts a batch of loaded objects into queues by class and wakes them queue by queue. Objects are
 * added first, then registered through their pointers; from then on the items are resolved by
 * instance ID, so an object destroyed on the way is not touched. For data read from a file,
 * components of lost game objects are destroyed first, and each queue is repaired before it is
 * awoken. AwakeSorted and AwakeInQueueOrder differ in the order within a queue, not in the order
 * of the queues.
 */
#include "engine/core/managers/AwakeFromLoadQueue.h"

#include "engine/base/Mutex.h"
#include "engine/core/hooks/ScriptBridgeHooks.h"
#include "engine/core/scene/DestroyRules.h"

#include <algorithm>

namespace Orvex
{
// The lower the number, the earlier the queue is awoken. The switch matches exact class IDs and
// comes before the derivation tests, so a listed class keeps its own queue even if it is also a
// component. A class merely derived from a listed one falls through to those tests.
int AwakeFromLoadQueue::QueueForClass(int classID)
{
    switch (classID)
    {
    case kAnimatorClassID:
        return 5;
    case kMonoBehaviourClassID:
        return kScriptsQueue;
    case kTerrainDataClassID:
        return 6;
    case kRigidbody2DClassID:
    case kRigidbodyClassID:
        return 2;
    case kGameObjectClassID:
        return 4;
    case kCanvasClassID:
        return 3;
    default:
        break;
    }
    if (Object::IsDerivedFromClassID(classID, kComponentClassID))
        return 4;
    if (Object::IsDerivedFromClassID(classID, kGameManagerClassID))
        return kManagersQueue;
    return 1;
}

void AwakeFromLoadQueue::Reserve(std::size_t count)
{
    // How the batch will split is unknown, so each queue gets room for the whole count. The
    // managers' queue, 0, is left to grow by itself.
    for (int queue = 1; queue < kQueueCount; ++queue)
        m_Queues[queue].reserve(count);
}

void AwakeFromLoadQueue::Add(Object& object)
{
    const int classID = object.GetCachedClassID();
    m_Queues[QueueForClass(classID)].push_back(Item{&object, object.GetInstanceID(), classID});
}

// The mutex is taken once for the whole batch. This dereferences the stored pointers, so the
// objects must all still exist.
void AwakeFromLoadQueue::RegisterObjectInstanceIDs()
{
    Mutex::AutoLock lock(GetGlobalObjectMutex());
    for (auto& queue : m_Queues)
    {
        for (Item& item : queue)
            item.object->CacheClassIDAndRegister();
    }
}

namespace
{
bool IsFromFile(AwakeFromLoadMode mode)
{
    return mode == kAwakeFromFile || mode == kAwakeFromFileThreaded || mode == kAwakeFromLoadingThread;
}
} // namespace

void AwakeFromLoadQueue::DestroyComponentsOfLostGameObjects(AwakeFromLoadMode mode)
{
    if (!IsFromFile(mode))
        return;
    // Before any repair of the batch resolves a link to them.
    for (auto& queue : m_Queues)
    {
        for (const Item& item : queue)
        {
            // Looked up afresh for each item, because an earlier destruction in this loop may have
            // removed it.
            if (Object* object = InstanceIDToObjectNoLoad(item.instanceID))
                DestroyIfGameObjectLost(*object);
        }
    }
}

// The two passes cover one queue, so a later queue is repaired after the earlier ones are awake.
// The items must not be added to during the walk: a vector that reallocates would invalidate the
// loop.
void AwakeFromLoadQueue::AwakeItems(const std::vector<Item>& items, AwakeFromLoadMode mode)
{
    // Data read from a file is repaired before any of it is awoken, so an
    // after-load hook never sees values the repair would have clamped.
    if (IsFromFile(mode))
    {
        for (const Item& item : items)
        {
            if (Object* object = InstanceIDToObject(item.instanceID))
                object->CheckConsistency();
        }
    }
    for (const Item& item : items)
    {
        // An object destroyed since it was added is skipped.
        if (Object* object = InstanceIDToObject(item.instanceID))
            object->AwakeAfterLoad(mode);
    }
}

// Wakes a single queue in ascending instance ID; destroying the components of lost game objects is
// left to the two methods that wake them all.
void AwakeFromLoadQueue::AwakeQueueSorted(int queue, AwakeFromLoadMode mode)
{
    auto& items = m_Queues[queue];
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.instanceID < b.instanceID; });
    AwakeItems(items, mode);
}

void AwakeFromLoadQueue::AwakeSorted(AwakeFromLoadMode mode)
{
    DestroyComponentsOfLostGameObjects(mode);
    for (int queue = 0; queue < kQueueCount; ++queue)
        AwakeQueueSorted(queue, mode);
}

void AwakeFromLoadQueue::AwakeInQueueOrder(AwakeFromLoadMode mode)
{
    auto& scripts = m_Queues[kScriptsQueue];
    // Equal orders go by descending instance ID, unlike CompareByExecutionOrder. Scripts 10 and 12
    // of order 0 and 14 of order -5 run as 14, 12, 10. The orders must not change during the sort,
    // which asks for them again at each comparison.
    std::stable_sort(scripts.begin(), scripts.end(),
                     [](const Item& a, const Item& b)
                     {
                         const int orderA = GetScriptExecutionOrder(a.instanceID);
                         const int orderB = GetScriptExecutionOrder(b.instanceID);
                         return orderA != orderB ? orderA < orderB : a.instanceID > b.instanceID;
                     });
    DestroyComponentsOfLostGameObjects(mode);
    for (const auto& queue : m_Queues)
        AwakeItems(queue, mode);
}

void AwakeFromLoadQueue::ClearQueue(int queue)
{
    // Swapping with a temporary releases the memory, which clear() would keep.
    std::vector<Item>().swap(m_Queues[queue]);
}

void AwakeFromLoadQueue::Clear()
{
    for (int queue = 0; queue < kQueueCount; ++queue)
        ClearQueue(queue);
}

void AwakeObject(Object& object, AwakeFromLoadMode mode)
{
    object.AwakeAfterLoad(mode);
}

// An object that is missing or no script, and a script when no hook is set, all count as order 0.
int GetScriptExecutionOrder(int instanceID)
{
    Object* object = InstanceIDToObject(instanceID);
    if (object == nullptr || !object->IsDerivedFrom(kMonoBehaviourClassID))
        return 0;
    auto query = GetScriptBridgeHooks().getScriptExecutionOrder;
    return query ? query(*object) : 0;
}

bool CompareByExecutionOrder(int a, int b)
{
    const int orderA = GetScriptExecutionOrder(a);
    const int orderB = GetScriptExecutionOrder(b);
    return orderA != orderB ? orderA < orderB : a < b;
}

} // namespace Orvex
