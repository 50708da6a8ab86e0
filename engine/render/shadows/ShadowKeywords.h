#pragma once

// The global shader keywords that tell receivers how to read a light's
// shadows, and what the device and quality level allow.

namespace Orvex
{
void SetShadowKeywords(int lightType, int shadowType, bool screenSpace, bool softAllowed);
void SetNoShadowKeywords();
// Shader level 20, render textures (also depth, cube and non-power-of-two ones).
bool DeviceSupportsShadows();
// Not on the OpenGL ES 2.0 device; else the quality level's soft shadows and a shadow distance.
bool AreSoftShadowsEnabled();

} // namespace Orvex
