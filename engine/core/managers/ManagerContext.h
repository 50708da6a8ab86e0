#pragma once

// The manager table: one slot per engine manager that exists once, filled at
// start-up (global managers) and after each replacing scene load (level managers).

#include "engine/core/object/Object.h"

#include <string>
#include <vector>

namespace Orvex
{
class AwakeFromLoadQueue;

// Slot of each manager in the table. Global managers come first.
enum ManagerIndex : int
{
    kPlayerSettingsManager = 0,
    kInputManager = 1,
    kTagManager = 2,
    kAudioManager = 3,
    kScriptMapperManager = 4,
    kMonoManager = 5,
    kGraphicsSettingsManager = 6,
    kTimeManager = 7,
    kDelayedCallManager = 8,
    kPhysicsManager = 9,
    kBuildSettingsManager = 10,
    kQualitySettingsManager = 11,
    kResourceManager = 12,
    kNetworkManager = 13,
    kMasterServerInterface = 14,
    kNavMeshLayersManager = 15,
    kPhysics2DSettingsManager = 16,
    kGlobalManagerCount = 17,

    kSceneSettingsManager = 17,
    kRenderSettingsManager = 18,
    kHaloManager = 19,
    kLightmapSettingsManager = 20,
    kNavMeshSettingsManager = 21,
    kManagerCount = 22,
};

struct ManagerContext
{
    Object* managers[kManagerCount];
    // Class of each slot; -1 where the build does not register it.
    int classIDs[kManagerCount];
};

ManagerContext& GetManagerContext();
// The class name a slot's manager is registered under ("TagManager" for kTagManager).
const char* GetManagerClassName(int index);

// Looks the slots' classes up by name; run after the classes are registered.
void InitializeManagerContext();

Object* GetGameManagerByIndex(int index);
inline Object* GetGameManagerPtrByIndex(int index)
{
    return GetGameManagerByIndex(index);
}
inline Object* GetManagerFromContext(int index)
{
    return GetGameManagerByIndex(index);
}
bool GameManagerExists(int index);
void SetManagerPtrInContext(int index, Object* manager);

// The typed getter of a manager class: GetManager<TagManager>(kTagManager).
template <class T>
T* GetManager(int index)
{
    Object* manager = GetGameManagerByIndex(index);
    return manager != nullptr && manager->IsDerivedFrom(T::kClassID) ? static_cast<T*>(manager) : nullptr;
}

// Appends, in slot order, the instance IDs of the level managers in the table.
void CollectLevelGameManagerIDs(std::vector<int>& instanceIDs);
// Destroys the level managers still in memory; their destructors clear the slots.
void DestroyLevelGameManagers();

// Rebuilds every slot from the live managers; returns the problems of the global
// slots (" Missing X", " Too many instances of X"), empty when there are none.
std::string ValidateGlobalManagers();
// Awakes the queue's managers, then fills every slot, creating missing managers from code.
void SetupLevelGameManagers(AwakeFromLoadQueue& awakeQueue);

// Produces a manager from code with its defaults: Reset, awoken with mode 0, named after its class.
Object* CreateGameManagerFromCode(int classID);

// Empties the slots from the last down to the first (engine clean-up).
void ClearManagerContext();

} // namespace Orvex
