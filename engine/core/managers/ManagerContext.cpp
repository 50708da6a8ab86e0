#include "engine/core/managers/ManagerContext.h"

#include "engine/base/Log.h"
#include "engine/core/managers/AwakeFromLoadQueue.h"
#include "engine/core/object/ClassRegistry.h"
#include "engine/core/scene/DestroyRules.h"

#include <algorithm>
#include <map>

namespace Orvex
{
namespace
{
ManagerContext g_ManagerContext{};

constexpr const char* kManagerClassNames[kManagerCount] = {
    "PlayerSettings",   "InputManager",      "TagManager",      "AudioManager",       "ScriptMapper",
    "MonoManager",      "GraphicsSettings",  "TimeManager",     "DelayedCallManager", "PhysicsManager",
    "BuildSettings",    "QualitySettings",   "ResourceManager", "NetworkManager",     "MasterServerInterface",
    "NavMeshLayers",    "Physics2DSettings", "SceneSettings",   "RenderSettings",     "HaloManager",
    "LightmapSettings", "NavMeshSettings",
};

bool IsValidIndex(int index)
{
    return index >= 0 && index < kManagerCount;
}

std::vector<Object*> LiveGameManagers()
{
    std::vector<Object*> managers;
    Object::FindAllDerivedObjectPointers(kGameManagerClassID, &managers, false);
    return managers;
}
} // namespace

ManagerContext& GetManagerContext()
{
    return g_ManagerContext;
}

const char* GetManagerClassName(int index)
{
    return IsValidIndex(index) ? kManagerClassNames[index] : "";
}

void InitializeManagerContext()
{
    for (int i = 0; i < kManagerCount; ++i)
        g_ManagerContext.classIDs[i] = Object::StringToClassID(kManagerClassNames[i]);
}

Object* GetGameManagerByIndex(int index)
{
    return IsValidIndex(index) ? g_ManagerContext.managers[index] : nullptr;
}

bool GameManagerExists(int index)
{
    return GetGameManagerByIndex(index) != nullptr;
}

void SetManagerPtrInContext(int index, Object* manager)
{
    if (IsValidIndex(index))
        g_ManagerContext.managers[index] = manager;
}

void CollectLevelGameManagerIDs(std::vector<int>& instanceIDs)
{
    for (int i = 0; i < kManagerCount; ++i)
    {
        Object* manager = g_ManagerContext.managers[i];
        if (manager != nullptr && manager->IsDerivedFrom(kLevelGameManagerClassID))
            instanceIDs.push_back(manager->GetInstanceID());
    }
}

void DestroyLevelGameManagers()
{
    std::vector<int> instanceIDs;
    CollectLevelGameManagerIDs(instanceIDs);
    for (int instanceID : instanceIDs)
    {
        if (Object* manager = InstanceIDToObjectNoLoad(instanceID))
            DestroyObjectHighLevel(manager);
    }
}

std::string ValidateGlobalManagers()
{
    std::string problems;
    const std::vector<Object*> live = LiveGameManagers();
    for (int i = 0; i < kManagerCount; ++i)
    {
        g_ManagerContext.managers[i] = nullptr;
        const int classID = g_ManagerContext.classIDs[i];
        if (classID == kUndefinedClassID)
            continue;
        Object* found = nullptr;
        int count = 0;
        for (Object* object : live)
        {
            if (object->IsDerivedFrom(classID))
            {
                found = object;
                ++count;
            }
        }
        if (count == 1)
            g_ManagerContext.managers[i] = found;
        else if (i < kGlobalManagerCount)
            problems += (count == 0 ? " Missing " : " Too many instances of ") + Object::ClassIDToString(classID);
    }
    return problems;
}

Object* CreateGameManagerFromCode(int classID)
{
    Object* manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    manager->Reset();
    manager->AwakeAfterLoad(kAwakeDefault);
    manager->SetName(Object::ClassIDToString(classID).c_str());
    return manager;
}

void SetupLevelGameManagers(AwakeFromLoadQueue& awakeQueue)
{
    awakeQueue.AwakeQueueSorted(AwakeFromLoadQueue::kManagersQueue, kAwakeFromFileThreaded);
    awakeQueue.ClearQueue(AwakeFromLoadQueue::kManagersQueue);

    std::map<int, std::vector<Object*>> byClass;
    for (Object* object : LiveGameManagers())
        byClass[object->GetCachedClassID()].push_back(object);

    for (int i = 0; i < kManagerCount; ++i)
    {
        g_ManagerContext.managers[i] = nullptr;
        const int classID = g_ManagerContext.classIDs[i];
        if (classID == kUndefinedClassID)
            continue;
        auto group = byClass.find(classID);
        if (group == byClass.end())
        {
            g_ManagerContext.managers[i] = CreateGameManagerFromCode(classID);
            continue;
        }
        std::vector<Object*>& objects = group->second;
        if (objects.size() > 1)
            ErrorStringFormat("Multiple managers are loaded of type: %s", Object::ClassIDToString(classID).c_str());
        g_ManagerContext.managers[i] = *std::min_element(objects.begin(), objects.end(), std::less<Object*>());
    }
}

void ClearManagerContext()
{
    for (int i = kManagerCount - 1; i >= 0; --i)
        g_ManagerContext.managers[i] = nullptr;
}

} // namespace Orvex
