#pragma once

namespace Orvex
{
// Start and shutdown of the texture module: records its classes (Texture,
// Texture2D, Cubemap, Texture3D) for engine start. It owns the texture
// device hooks (TextureDevice.h), which the graphics integration fills.

void StartTexturesModule();
void ShutdownTexturesModule();

// The module's classes, for programs that register classes without the
// engine's start (the content builder, tests).
void RegisterTexturesClasses();

} // namespace Orvex
