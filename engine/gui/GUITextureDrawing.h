#pragma once

// Textured screen rectangles: one quad, or a nine-slice whose border pixels
// are not stretched, with a source rectangle in texture coordinates, a
// colour and a material (the shared GUI-texture material when none). The
// rect is in GUI space (y down) and snapped to whole pixels, halves up. Used
// by style drawing and by the scripts' texture drawing.

#include "engine/base/math/Color.h"
#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/core/object/PPtr.h"
#include "engine/gui/GUIClassCount.h"

#include <cstdint>
#include <functional>

namespace Orvex
{
class Material;
class Shader;
class Texture;

// The rect's edges as drawn: floor(edge + 0.5).
struct GUIPixelRect
{
    float xMin, xMax, yMin, yMax;
};
GUIPixelRect SnapGUIRect(const Rectf& rect);

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder, int rightBorder,
                    int topBorder, int bottomBorder, ColorRGBA32 color, Material* material);
// The quads of a 4x4 grid of corners (columns xs/us, rows ys/vs), all nine
// cells when sliced, else the outer one, once per pass of the material (or
// per pass that applyPass sets up).
void DrawGUIQuadGrid(Material& material, const float xs[4], const float us[4], const float ys[4], const float vs[4],
                     bool sliced, ColorRGBA32 color);
void DrawGUIQuadGrid(int passCount, const std::function<bool(int pass)>& applyPass, const float xs[4],
                     const float us[4], const float ys[4], const float vs[4], bool sliced, ColorRGBA32 color);
void DrawGUITextureSimple(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material);

// The part of its device texture a texture's data fills: below 1 where a
// 2D texture whose size is not a power of two was padded up because the
// device cannot sample it at its own size (at the mip level the global
// texture limit shows), else (1, 1).
Vector2f GetGUITexturePaddedScale(const Texture& texture);
// Binds the texture to the material's "_MainTex" with that scale times the
// texture's own UV scale.
void SetGUITextureProperties(Material& material, Texture& texture);

// "Internal-GUITexture.shader" and the shared material made from it on first use; null while it is missing.
Shader* GetGUITextureShader();
Material* GetGUITextureMaterial();

// Where a GUI shader's material is kept. Asked for at every clip change, it
// answers without a look-up while no material or shader came or went.
struct GUIShaderMaterialSlot
{
    PPtr<Material> kept;
    Material* known = nullptr;
    int shaderID = 0;
    GUIClassCount materialCount, shaderCount;
    std::uint64_t materials = 0, shaders = 0;
};

// A material of the GUI shader of that file name, made once and kept in the
// slot while its shader lives; null while the shader is missing.
Material* GetGUIShaderMaterial(const char* fileName, GUIShaderMaterialSlot& slot);

// A built-in GUI shader by its file name, or (without built-in resources:
// tests, tools) the loaded shader of the same name under "Hidden/".
Shader* FindGUIShader(const char* fileName);

} // namespace Orvex
