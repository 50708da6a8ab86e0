#pragma once

// Full-screen quads through a material's passes: the drawing primitives of
// image filters and script blits. A null destination is the back buffer.

#include "engine/base/math/Vector2.h"

namespace Orvex
{
class Material;
class RenderTexture;
class Texture;

namespace Graphics
{
// Through "Hidden/BlitCopy", all passes, destination made active.
void Blit(Texture* source, RenderTexture* destination);
// pass -1 draws every pass; an invalid pass logs an error and draws nothing.
void BlitMaterial(Texture* source, RenderTexture* destination, Material* material, int pass, bool setActive);
// Every pass; each of the offsets (in source texels) shifts one texture unit.
void BlitMultiTap(Texture* source, RenderTexture* destination, Material* material, int offsetCount,
                  const Vector2f* offsets);
} // namespace Graphics

} // namespace Orvex
