#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/ClassRegistry.h"
#include "engine/core/ManagerContext.h"
#include "engine/core/MessageHandler.h"
#include "engine/core/Object.h"

void StartBuilderEngine()
{
    RegisterBuilderClasses();
    Object::InitializeAllClasses();
    CreateMessageRegistry();
    CallInitializeClassCallbacks();
    CallPostInitializeClassCallbacks();
    BuildMessageRegistry();
    InitializeManagerContext();
}

void StopBuilderEngine()
{
    ClearManagerContext();
    CallCleanupClassCallbacks();
    DestroyObjectRegistries();
}
