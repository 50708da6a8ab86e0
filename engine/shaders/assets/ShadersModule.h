#pragma once

// Entry of the shader and material assets: records their classes and fills
// the shader language's lookups, the engine's shader start and clean-up and
// the frame's scheduled fallbacks.

namespace Orvex
{
void RegisterShadersClasses();
void StartShadersModule();
void ShutdownShadersModule();

} // namespace Orvex
