#pragma once

// Grab passes: a shader pass that copies what the camera drew so far into a
// temporary texture for the passes after it. A pass without a texture name
// takes a new "_GrabTexture" each time; a named one grabs once per camera and
// later passes naming the same texture read that copy. The textures go back
// to the temporary pool when the camera has rendered.

namespace Orvex
{
// Grabs for the current camera into the named texture (-1: the default one) and
// makes it the global texture of that name; nothing without a current camera.
void ApplyGrabPass(int textureNameID);
// Returns every grab texture to the pool (after each camera).
void ReleaseGrabTextures();
// Drops the registry without returning anything: the pool is going away.
void ForgetGrabTextures();
// Grab textures held now, the default one included.
int GetGrabTextureCount();

} // namespace Orvex
