/*
 * Adds the core class registration at module start and removes the same function at shutdown.
 */
#include "engine/core/CoreModule.h"

#include "engine/core/CoreClasses.h"
#include "engine/core/object/ClassRegistry.h"

namespace Orvex
{
void StartCoreModule()
{
    AddModuleClassRegistration(&RegisterCoreClassCallbacks);
}

void ShutdownCoreModule()
{
    RemoveModuleClassRegistration(&RegisterCoreClassCallbacks);
}

} // namespace Orvex
