#include "engine/textures/TexturesModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Cubemap.h"
#include "engine/textures/Texture3D.h"

namespace Orvex
{
void RegisterTexturesClasses()
{
    RegisterClassWithCallbacks<Texture>();
    RegisterClassWithCallbacks<Texture2D>();
    RegisterClassWithCallbacks<Cubemap>();
    RegisterClassWithCallbacks<Texture3D>();
}

void StartTexturesModule()
{
    AddModuleClassRegistration(&RegisterTexturesClasses);
}

void ShutdownTexturesModule()
{
    CleanupBuiltinTextures();
    RemoveModuleClassRegistration(&RegisterTexturesClasses);
}

} // namespace Orvex
