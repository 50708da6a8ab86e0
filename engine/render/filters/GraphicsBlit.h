#pragma once

// Full-screen quads through a material's passes: the drawing primitives of
// image filters and script blits. A null destination is the back buffer.

#include "engine/base/math/Color.h"
#include "engine/base/math/Rect.h"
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

// A GUI texture: screenRect in the pixels of the matrices in effect (y down
// from the rectangle's top), sourceRect in texture coordinates. With borders
// (pixels of the texture) the corners keep their size and the edges and
// centre stretch; a null material draws with "Hidden/BlitCopy".
struct DrawTextureArguments
{
    Rectf screenRect;
    Texture* texture = nullptr;
    Rectf sourceRect{0, 0, 1, 1};
    int leftBorder = 0, rightBorder = 0, topBorder = 0, bottomBorder = 0;
    ColorRGBA32 color{128, 128, 128, 128};
    Material* material = nullptr;
};
void DrawTexture(const DrawTextureArguments& arguments);
} // namespace Graphics

} // namespace Orvex
