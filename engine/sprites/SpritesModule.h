#pragma once

// Entry of the sprites module: records Sprite and fills the graphics
// device's sprite batching slots.

namespace Orvex
{
void RegisterSpritesClasses();
void StartSpritesModule();
void ShutdownSpritesModule();

} // namespace Orvex
