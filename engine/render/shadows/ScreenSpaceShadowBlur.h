#pragma once

// Softens a directional light's screen-space shadow term: an eight-tap blur
// whose radius follows the light's softness and the screen's size.

namespace Orvex
{
class RenderTexture;

// The rotated tap pattern's offsets (x, y) in texels per unit radius.
extern const float kShadowBlurTaps[8][2];

// Releases `collected` to the temporary pool and returns a new temporary the
// caller releases. Without either blur shader the target holds the cleared
// value (no shadow) rather than drawing with a missing material.
RenderTexture* BlurScreenSpaceShadows(RenderTexture* collected, int unused, float farClip, float softness,
                                      float softnessFade);
// The blur radius scale for a window: its area against 640 x 480, within 1..2.
float ShadowBlurScreenScale(float windowWidth, float windowHeight);

} // namespace Orvex
