/*
 * Registers the settings classes with the class registry, passing the static callbacks each one
 * has: input and time get an initialiser and a clean-up, player settings only an initialiser,
 * build and quality settings neither.
 */
#include "engine/player/PlayerClasses.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/player/BuildSettings.h"
#include "engine/player/InputManager.h"
#include "engine/player/PlayerSettings.h"
#include "engine/player/QualitySettings.h"
#include "engine/player/TimeManager.h"

namespace Orvex
{
void RegisterPlayerClassCallbacks()
{
    RegisterClassWithCallbacks<PlayerSettings>(&PlayerSettings::InitializeClass);
    RegisterClassWithCallbacks<InputManager>(&InputManager::InitializeClass, nullptr, &InputManager::CleanupClass);
    RegisterClassWithCallbacks<TimeManager>(&TimeManager::InitializeClass, nullptr, &TimeManager::CleanupClass);
    RegisterClassWithCallbacks<BuildSettings>();
    RegisterClassWithCallbacks<QualitySettings>();
}

} // namespace Orvex
