#pragma once

// Objects that become live together, sorted into eight queues by class and
// then registered and awoken queue by queue: game managers first, scripts last.

#include "engine/base/MemoryLabels.h"
#include "engine/core/object/Object.h"

#include <array>
#include <vector>

namespace Orvex
{
class AwakeFromLoadQueue
{
public:
    static constexpr int kQueueCount = 8;
    static constexpr int kManagersQueue = 0;
    static constexpr int kScriptsQueue = 7;

    struct Item
    {
        Object* object;
        int instanceID;
        int classID;
    };

    explicit AwakeFromLoadQueue(MemoryLabel label) : m_Label(label) {}

    static int QueueForClass(int classID);

    void Reserve(std::size_t count);
    void Add(Object& object);
    // Caches each object's class ID and registers it in the instance-ID map, under the object mutex.
    void RegisterObjectInstanceIDs();
    void AwakeQueueSorted(int queue, AwakeFromLoadMode mode);
    void AwakeSorted(AwakeFromLoadMode mode);
    // Order of addition, except scripts, which go by script execution order.
    void AwakeInQueueOrder(AwakeFromLoadMode mode);
    void ClearQueue(int queue);
    void Clear();
    const std::vector<Item>& GetQueue(int queue) const { return m_Queues[queue]; }
    MemoryLabel GetMemoryLabel() const { return m_Label; }

private:
    // Components read with a game object that could not be loaded never join the scene.
    void DestroyComponentsOfLostGameObjects(AwakeFromLoadMode mode);
    static void AwakeItems(const std::vector<Item>& items, AwakeFromLoadMode mode);

    MemoryLabel m_Label;
    std::array<std::vector<Item>, kQueueCount> m_Queues;
};

void AwakeObject(Object& object, AwakeFromLoadMode mode);
int GetScriptExecutionOrder(int instanceID);
// Script execution order, then instance ID.
bool CompareByExecutionOrder(int a, int b);

} // namespace Orvex
