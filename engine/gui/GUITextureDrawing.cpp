/*
 * Draws textured rectangles in GUI space and supplies the shaders and materials they need. A draw
 * call picks a material, binds the texture with its padding scale, snaps the rect to pixels and
 * builds four column and four row positions, which the grid function turns into quads for each
 * pass. Shaders and materials are held by PPtr, with a raw pointer beside it that is reused while
 * the object counts of the classes involved stay the same. Style drawing and GUITexture share the
 * snapping, the padding scale and the grid.
 */
#include "engine/gui/GUITextureDrawing.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/core/object/PPtr.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/render/RenderShaders.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/textures/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orvex
{
namespace
{
constexpr int kHideAndDontSave = 13;

// Built on the first call, so the name is not created during static initialisation.
const FastPropertyName& MainTex()
{
    static const FastPropertyName name("_MainTex");
    return name;
}
} // namespace

// Each edge is rounded by itself, not the width, so rects that share an edge still meet after
// snapping. The width can change: x 10.4 with width 5.2 gives edges 10 and 16, so 6 pixels.
GUIPixelRect SnapGUIRect(const Rectf& r)
{
    return {std::floor(r.x + 0.5f), std::floor(r.x + r.width + 0.5f), std::floor(r.y + 0.5f),
            std::floor(r.y + r.height + 0.5f)};
}

Shader* FindGUIShader(const char* fileName)
{
    if (auto* shader = static_cast<Shader*>(GetBuiltinResourceManager().GetResource(kShaderClassID, fileName)))
        return shader;
    // "Internal-GUITexture.shader" is looked up as "Hidden/Internal-GUITexture"; a name without a
    // dot is used whole.
    std::string name = fileName;
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return FindRenderShader(("Hidden/" + name).c_str());
}

Shader* GetGUITextureShader()
{
    // Asked for at every textured draw: kept while it lives, and known to live while no object of its class came
    // or went (without looking its ID up every time).
    static PPtr<Shader> kept;
    static Shader* known = nullptr;
    static GUIClassCount knownCount;
    static std::uint64_t knownChanges = 0;
    // The raw pointer may be followed only while the count is unchanged, since its shader could
    // have been destroyed otherwise. After a change the PPtr decides.
    if (known != nullptr && knownChanges == knownCount.Now())
        return known;
    Shader* shader = kept.Get();
    if (shader == nullptr)
    {
        shader = FindGUIShader("Internal-GUITexture.shader");
        kept = shader;
    }
    // A null result is stored too, which fails the test above, so a missing shader is looked for
    // again at the next call.
    known = shader;
    if (shader != nullptr)
    {
        // Counted after the lookup, so that objects created by loading the shader do not make the
        // fresh pointer look stale.
        knownCount = GUIClassCount(shader->GetClassID());
        knownChanges = knownCount.Now();
    }
    return shader;
}

namespace
{
// Fills the slot's fast path. A material without a shader is still returned but not remembered, so
// the next call takes the slow path again.
Material* Remember(GUIShaderMaterialSlot& slot, Material* material)
{
    Shader* shader = material != nullptr ? material->GetShader() : nullptr;
    slot.known = shader != nullptr ? material : nullptr;
    if (slot.known == nullptr)
        return material;
    // Kept because a material can be given another shader without either class count changing.
    slot.shaderID = material->GetShaderInstanceID();
    slot.materialCount = GUIClassCount(material->GetClassID());
    slot.shaderCount = GUIClassCount(shader->GetClassID());
    slot.materials = slot.materialCount.Now();
    slot.shaders = slot.shaderCount.Now();
    return material;
}
} // namespace

Material* GetGUIShaderMaterial(const char* fileName, GUIShaderMaterialSlot& slot)
{
    // The material and its shader are still there while neither class's objects changed.
    if (slot.known != nullptr && slot.materials == slot.materialCount.Now() && slot.shaders == slot.shaderCount.Now() &&
        slot.known->GetShaderInstanceID() == slot.shaderID)
        return slot.known;
    // Cleared first, so that the return on a missing shader leaves no stale pointer behind.
    slot.known = nullptr;
    // A kept material that still has a shader is reused whatever that shader is; the file name
    // matters only when this fails.
    if (Material* material = slot.kept.Get(); material != nullptr && material->GetShader() != nullptr)
        return Remember(slot, material);
    Shader* shader = FindGUIShader(fileName);
    if (shader == nullptr)
        return nullptr;
    Material* material = slot.kept.Get();
    // Kept by reference: a material whose shader went (tests, reloads) is made again.
    if (material == nullptr || material->GetShader() != shader)
    {
        material = Material::CreateMaterial(*shader, kHideAndDontSave);
        slot.kept = material;
    }
    return Remember(slot, material);
}

Material* GetGUITextureMaterial()
{
    static GUIShaderMaterialSlot slot;
    return GetGUIShaderMaterial("Internal-GUITexture.shader", slot);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& s, int left, int right, int top, int bottom,
                    ColorRGBA32 color, Material* material)
{
    GetGUITextureShader();
    // A null texture is reported as an error, while a missing material or device just draws
    // nothing.
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (material == nullptr)
        material = GetGUITextureMaterial();
    if (material == nullptr || !IsGfxDevice())
        return;
    // This writes into the material itself, the shared one included, so it has to be done before
    // each draw with another texture.
    SetGUITextureProperties(*material, *texture);

    const GUIPixelRect p = SnapGUIRect(screenRect);
    const float w = float(texture->GetDataWidth()), h = float(texture->GetDataHeight());
    const bool sliced = left != 0 || right != 0 || top != 0 || bottom != 0;
    // Columns left to right; rows from the bottom (largest y in GUI space) up.
    const float xs[4] = {p.xMin, p.xMin + float(left), p.xMax - float(right), p.xMax};
    // Borders are measured against the whole texture, not the source rect: with s.x 0.5 and a left
    // border of 8 on a 64 wide texture, the second column is at 0.625.
    const float us[4] = {s.x, s.x + float(left) / w, s.x + s.width - float(right) / w, s.x + s.width};
    // The largest y is paired with the lowest v, which keeps the texture upright in a space where
    // y runs down.
    const float ys[4] = {p.yMax, p.yMax - float(bottom), p.yMin + float(top), p.yMin};
    const float vs[4] = {s.y, s.y + float(bottom) / h, s.y + s.height - float(top) / h, s.y + s.height};
    DrawGUIQuadGrid(*material, xs, us, ys, vs, sliced, color);
}

void DrawGUIQuadGrid(Material& material, const float xs[4], const float us[4], const float ys[4], const float vs[4],
                     bool sliced, ColorRGBA32 color)
{
    DrawGUIQuadGrid(
        material.GetPassCount(), [&material](int pass) { return material.SetPass(pass) != nullptr; }, xs, us, ys, vs,
        sliced, color);
}

void DrawGUIQuadGrid(int passCount, const std::function<bool(int pass)>& applyPass, const float xs[4],
                     const float us[4], const float ys[4], const float vs[4], bool sliced, ColorRGBA32 color)
{
    const int cells = sliced ? 3 : 1;
    // Unsliced, the single cell steps from index 0 straight to 3, so the inner positions are
    // skipped and may hold anything.
    const int step = sliced ? 1 : 3;
    GfxDevice& device = *GetGfxDevice();
    for (int pass = 0; pass < passCount; ++pass)
    {
        // A pass that cannot be set up is skipped and the later ones are still drawn.
        if (!applyPass(pass))
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
        for (int row = 0; row < cells; ++row)
            for (int column = 0; column < cells; ++column)
            {
                const int c0 = column * step, c1 = c0 + step, r0 = row * step, r1 = r0 + step;
                // The corners go round the cell, as a quad primitive needs; going row by row would
                // cross its edges.
                const int corners[4][2] = {{c0, r0}, {c1, r0}, {c1, r1}, {c0, r1}};
                for (const auto& corner : corners)
                {
                    // The coordinate comes before its vertex, because in immediate mode a vertex
                    // takes the attributes current when it is issued.
                    device.ImmediateTexCoordAll(us[corner[0]], vs[corner[1]], 0);
                    device.ImmediateVertex(xs[corner[0]], ys[corner[1]], 0);
                }
            }
        device.ImmediateEnd();
    }
}

Vector2f GetGUITexturePaddedScale(const Texture& texture)
{
    constexpr int kLightmapUsage = 6;
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    // v & (v - 1) clears the lowest set bit, so nothing is left of 64 while 100 leaves 96. Zero is
    // excluded by the first test.
    const auto powerOfTwo = [](int v) { return v > 0 && (v & (v - 1)) == 0; };
    const bool padded = texture.GetDimension() == kTexDim2D && (!powerOfTwo(width) || !powerOfTwo(height)) &&
                        !texture.IsNonPowerOfTwoUsable() && texture.GetUsageMode() != kLightmapUsage;
    if (!padded)
        return {1, 1};
    // Clamped because shifting an int by a negative count or by 32 and more is undefined.
    const int shift = texture.HasMipMap() ? std::clamp(Texture::GetMasterTextureLimit(), 0, 31) : 0;
    const auto scale = [shift](int data, int device)
    {
        const int denominator = device >> shift;
        // Both sizes are shifted before dividing: 100 in 128 at limit 1 is 50 / 64 = 0.78125. A
        // device size shifted down to 0 gives 1 instead of a division by zero.
        return denominator < 1 ? 1.0f : float(data >> shift) / float(denominator);
    };
    return {scale(width, texture.GetGLWidth()), scale(height, texture.GetGLHeight())};
}

void SetGUITextureProperties(Material& material, Texture& texture)
{
    const Vector2f padded = GetGUITexturePaddedScale(texture);
    material.SetTexture(MainTex(), &texture);
    material.SetTextureScale(MainTex(), padded.x * texture.GetUVScaleX(), padded.y * texture.GetUVScaleY());
    material.SetTexturePlacementComponent(MainTex(), 2, 0);
}

void DrawGUITextureSimple(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf{0, 0, 1, 1}, 0, 0, 0, 0, color, material);
}

} // namespace Orvex
