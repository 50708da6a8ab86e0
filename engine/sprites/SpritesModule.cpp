/*
 * Ties the sprite classes, script calls and batching slots to the module's lifetime.
 */
#include "engine/sprites/SpritesModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatching.h"
#include "engine/sprites/SpriteRenderer.h"
#include "engine/sprites/internal/SpritesInternalCalls.h"

namespace Orvex
{
void RegisterSpritesClasses()
{
    RegisterClassWithCallbacks<Sprite>();
    RegisterClassWithCallbacks<SpriteRenderer>();
}

void StartSpritesModule()
{
    AddModuleClassRegistration(&RegisterSpritesClasses);
    AddInternalCallTable(GetSpritesInternalCalls());
    InstallSpriteBatching();
}

// Undoes the start steps in reverse order. The same function pointer and call table are passed as
// at start, so they identify the entries to remove.
void ShutdownSpritesModule()
{
    RemoveSpriteBatching();
    RemoveInternalCallTable(GetSpritesInternalCalls());
    RemoveModuleClassRegistration(&RegisterSpritesClasses);
}

} // namespace Orvex
