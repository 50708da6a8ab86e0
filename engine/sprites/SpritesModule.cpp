#include "engine/sprites/SpritesModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatching.h"

namespace Orvex
{
void RegisterSpritesClasses()
{
    RegisterClassWithCallbacks<Sprite>();
}

void StartSpritesModule()
{
    AddModuleClassRegistration(&RegisterSpritesClasses);
    InstallSpriteBatching();
}

void ShutdownSpritesModule()
{
    RemoveSpriteBatching();
    RemoveModuleClassRegistration(&RegisterSpritesClasses);
}

} // namespace Orvex
