#pragma once

// Entry of the sprites module: records Sprite.

namespace Orvex
{
void RegisterSpritesClasses();
void StartSpritesModule();
void ShutdownSpritesModule();

} // namespace Orvex
