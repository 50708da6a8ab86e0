#include "engine/sprites/SpritesModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/sprites/Sprite.h"

namespace Orvex
{
void RegisterSpritesClasses()
{
    RegisterClassWithCallbacks<Sprite>();
}

void StartSpritesModule()
{
    AddModuleClassRegistration(&RegisterSpritesClasses);
}

void ShutdownSpritesModule()
{
    RemoveModuleClassRegistration(&RegisterSpritesClasses);
}

} // namespace Orvex
