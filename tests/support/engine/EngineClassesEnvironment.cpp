#include "tests/support/engine/EngineClassesEnvironment.h"

#include "engine/core/CoreClasses.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/MessageHandler.h"

namespace engine_test
{

void StartEngineClasses(const ClassRegistrations& registrations)
{
    CreateObjectRegistries();
    RegisterCoreClassCallbacks();
    for (ClassCallback registerClasses : registrations)
        registerClasses();
    Object::InitializeAllClasses();
    // The manager slots look their classes up by name.
    InitializeManagerContext();
    CreateMessageRegistry();
    CallInitializeClassCallbacks();
    CallPostInitializeClassCallbacks();
    BuildMessageRegistry();
}

void StopEngineClasses()
{
    ClearManagerContext();
    CallCleanupClassCallbacks();
    DestroyObjectRegistries();
}

} // namespace engine_test
