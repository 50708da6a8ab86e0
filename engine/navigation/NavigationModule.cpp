/*
 * Plugs navigation into the engine through two hooks: a class registration callback and the player
 * loop's navigation step. Starting the module sets both and shutting it down takes both back. Each
 * frame step then reaches the manager through its global getter, not through a stored pointer.
 */
#include "engine/navigation/NavigationModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavMeshLayers.h"
#include "engine/navigation/NavMeshManager.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/navigation/OffMeshLink.h"
#include "engine/player/PlayerLoopHooks.h"

namespace Orvex
{
namespace
{
void NavigationStep()
{
    // The manager is made by the class start of NavMeshSettings, not by the module start, so a
    // step without one does nothing.
    if (NavMeshManager* manager = GetNavMeshManager())
        manager->Update();
}

void CleanupAgentClass()
{
}

void CleanupObstacleClass()
{
}
} // namespace

void RegisterNavigationClasses()
{
    RegisterClassWithCallbacks<NavMeshLayers>();
    RegisterClassWithCallbacks<NavMesh>();
    RegisterClassWithCallbacks<NavMeshAgent>(&NavMeshAgent::InitializeClass, nullptr, &CleanupAgentClass);
    RegisterClassWithCallbacks<NavMeshSettings>(&NavMeshSettings::InitializeClass, nullptr,
                                                &NavMeshSettings::CleanupClass);
    RegisterClassWithCallbacks<OffMeshLink>();
    RegisterClassWithCallbacks<NavMeshObstacle>(&NavMeshObstacle::InitializeClass, nullptr, &CleanupObstacleClass);
}

void StartNavigationModule()
{
    AddModuleClassRegistration(&RegisterNavigationClasses);
    GetPlayerLoopHooks().navigationUpdate = &NavigationStep;
}

void ShutdownNavigationModule()
{
    // Has to name the same function that the start added.
    RemoveModuleClassRegistration(&RegisterNavigationClasses);
    GetPlayerLoopHooks().navigationUpdate = nullptr;
}

} // namespace Orvex
