/*
 * Passes the registration function to the class registry at start and takes it out at shutdown by
 * the same function pointer.
 */
#include "engine/serialize/assets/AssetsModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/serialize/assets/ResourceManager.h"

namespace Orvex
{
void RegisterAssetsClasses()
{
    RegisterClassWithCallbacks<ResourceManager>();
}

void StartAssetsModule()
{
    AddModuleClassRegistration(&RegisterAssetsClasses);
}

void ShutdownAssetsModule()
{
    RemoveModuleClassRegistration(&RegisterAssetsClasses);
}

} // namespace Orvex
