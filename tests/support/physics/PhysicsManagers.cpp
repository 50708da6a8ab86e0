/*
 * Brings up the 3D or 2D physics module and then its settings object: the object is created from
 * its class ID, put in its manager slot and only then awakened.
 */
#include "tests/support/physics/PhysicsManagers.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/physics/PhysicsManager.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics2d/Physics2DModule.h"
#include "engine/physics2d/Physics2DSettings.h"

namespace Orvex::engine_test
{
void StartPhysicsManager()
{
    StartPhysicsModule();
    auto* physics = static_cast<PhysicsManager*>(CreateGameManagerFromCode(kPhysicsManagerClassID));
    SetManagerPtrInContext(kPhysicsManager, physics);
    // The slot is already filled, so a lookup through the context during awake finds this object.
    physics->AwakeAfterLoad(kAwakeDefault);
}

void StartPhysics2DSettings()
{
    StartPhysics2DModule();
    Object* settings = CreateGameManagerFromCode(kPhysics2DSettingsClassID);
    SetManagerPtrInContext(kPhysics2DSettingsManager, settings);
    settings->AwakeAfterLoad(kAwakeDefault);
}

} // namespace Orvex::engine_test
