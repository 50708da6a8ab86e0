#include "tools/databuilder/BuilderEngine.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/Object.h"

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
