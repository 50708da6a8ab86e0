/*
 * Starts the object model in dependency order, from registries to the finished message registry,
 * and stops it with the registries going last.
 */
#include "engine/core/ObjectModelStart.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/messages/MessageHandler.h"

namespace Orvex
{
void StartObjectModel(const std::vector<ClassCallback>& registerClasses)
{
    CreateObjectRegistries();
    // These calls record classes; the classes' own initialise callbacks wait until the manager
    // context exists.
    for (ClassCallback registerSome : registerClasses)
        registerSome();
    Object::InitializeAllClasses();
    // The manager slots look their classes up by name.
    InitializeManagerContext();
    CreateMessageRegistry();
    CallInitializeClassCallbacks();
    CallPostInitializeClassCallbacks();
    BuildMessageRegistry();
}

void StopObjectModel()
{
    ClearManagerContext();
    CallCleanupClassCallbacks();
    DestroyObjectRegistries();
}

} // namespace Orvex
