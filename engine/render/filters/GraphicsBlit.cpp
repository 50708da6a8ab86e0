/*
 * Draws textures as immediate-mode quads, one batch for each material pass that SetPass accepts.
 * The blits make sure a frame is open, choose the target, bind the source as "_MainTex" and load a
 * projection in which the unit quad fills the target. DrawTexture places a rectangle instead,
 * under the target and matrices its caller has already set up. A graphics device must exist for
 * all of this. The blits do not put the earlier render target back, and the texture bound to the
 * material stays there afterwards.
 */
#include "engine/render/filters/GraphicsBlit.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"

#include <cmath>

namespace Orvex
{
namespace
{
// Usage mode of textures that only fill part of their data (the device's back-buffer grabs).
constexpr int kUsageModePartial = 6;

// The name is built once, on the first call, and shared by all later draws.
const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

// Lets the draws run both inside and outside a device frame. `begun` records whether this scope
// opened the frame, so a nested one leaves the outer frame open. The functions here declare it
// before any matrix scope, so the matrices are restored before the frame ends.
struct FrameScope
{
    FrameScope() : begun(!GetGfxDevice()->IsInsideFrame())
    {
        if (begun)
            GetGfxDevice()->BeginFrame();
    }
    ~FrameScope()
    {
        if (begun)
            GetGfxDevice()->EndFrame();
    }
    bool begun;
};

// With setActive false the draw normally goes to whatever target is active. A multisampled active
// target is the exception: it is left with a forced resolve, so its samples are resolved before
// anything reads it. With 4 samples and setActive false the destination still becomes active; with
// 1 sample nothing changes.
void MakeDestinationActive(RenderTexture* destination, bool setActive)
{
    RenderTexture* active = RenderTexture::GetActive();
    const bool multisampled = active != nullptr && active->GetAntiAliasing() > 1;
    if (multisampled || setActive)
        RenderTexture::SetActive(destination, 0, -1, multisampled ? kRTActivateForceResolve : 0);
}

// The quad's four corners in drawing order, with their plain coordinates.
constexpr float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

void DrawQuad(bool flip, float u, float v)
{
    GfxDevice& device = *GetGfxDevice();
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateColor(1, 1, 1, 1);
    for (const auto& corner : kCorners)
    {
        // The flip is done in 0 to 1 space before scaling, so a partly filled texture is mirrored
        // within its filled part. With v = 0.75 and flip, the corner at y 0 samples 0.75 and the
        // one at y 1 samples 0; flipping after scaling would reach into the unfilled rows.
        const float cv = flip ? 1.0f - corner[1] : corner[1];
        device.ImmediateTexCoordAll(corner[0] * u, cv * v, 0);
        device.ImmediateVertex(corner[0], corner[1], 0.1f);
    }
    device.ImmediateEnd();
}
} // namespace

namespace Graphics
{
void Blit(Texture* source, RenderTexture* destination)
{
    Material* material = GetRenderMaterial("Hidden/BlitCopy");
    if (material == nullptr)
    {
        ErrorString("Graphics.Blit: the shader \"Hidden/BlitCopy\" is missing");
        return;
    }
    BlitMaterial(source, destination, material, -1, true);
}

void BlitMaterial(Texture* source, RenderTexture* destination, Material* material, int pass, bool setActive)
{
    if (material == nullptr)
        return;
    const int passCount = material->GetPassCount();
    // -1 is the one negative value allowed. With three passes, 0 to 2 are valid and 3 is refused,
    // before a frame is opened or the target changes.
    if (pass != -1 && (pass < 0 || pass >= passCount))
    {
        ErrorString("Invalid pass number for Graphics.Blit");
        return;
    }
    FrameScope frame;
    MakeDestinationActive(destination, setActive);
    bool flip = false;
    float u = 1.0f, v = 1.0f;
    if (source != nullptr)
    {
        // With a null source the material keeps the texture it already has, which suits passes
        // that generate their image.
        if (material->HasProperty(MainTexName()))
            material->SetTexture(MainTexName(), source);
        // A negative vertical texel size marks an image stored upside down.
        flip = source->GetTexelSizeY() < 0.0f;
        // When 800 of 1024 columns hold data, u becomes 0.78125 and the quad stops at the last
        // filled column. The size tests keep the divisors above zero; otherwise the full range is
        // used.
        if (source->GetUsageMode() == kUsageModePartial && source->GetGLWidth() > 0 && source->GetGLHeight() > 0)
        {
            u = float(source->GetDataWidth()) / float(source->GetGLWidth());
            v = float(source->GetDataHeight()) / float(source->GetGLHeight());
        }
    }
    DeviceMatrixScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);
    // A half-open range: pass 2 gives 2 to 3, and -1 with three passes gives 0 to 3.
    const int first = pass == -1 ? 0 : pass;
    const int last = pass == -1 ? passCount : pass + 1;
    for (int p = first; p < last; ++p)
    {
        if (material->SetPass(p) != nullptr)
            DrawQuad(flip, u, v);
    }
}

// `offsets` must hold offsetCount entries; with a count of 0 it is not read, and the quads go out
// without texture coordinates.
void BlitMultiTap(Texture* source, RenderTexture* destination, Material* material, int offsetCount,
                  const Vector2f* offsets)
{
    if (material == nullptr)
        return;
    FrameScope frame;
    MakeDestinationActive(destination, true);
    static const FastPropertyName blurOffsets("_BlurOffsets");
    bool flip = false;
    float stepX = 0.0f, stepY = 0.0f;
    if (source != nullptr)
    {
        if (material->HasProperty(MainTexName()))
            material->SetTexture(MainTexName(), source);
        flip = source->GetTexelSizeY() < 0.0f;
        // Offsets are in texels, so they are scaled by the size of one: 2 texels in a 256 wide
        // source shift u by 0.0078125. Without a source the steps stay 0 and the taps coincide.
        stepX = 1.0f / float(source->GetGLWidth());
        stepY = 1.0f / float(source->GetGLHeight());
    }
    DeviceMatrixScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);
    GfxDevice& device = *GetGfxDevice();
    for (int p = 0; p < material->GetPassCount(); ++p)
    {
        // Shaders can also read the first offset from "_BlurOffsets", with the flip in the last
        // component. It is set before SetPass so that the pass picks it up.
        if (offsetCount > 0)
            material->SetColor(blurOffsets, ColorRGBAf{offsets[0].x, offsets[0].y, 0, flip ? 1.0f : 0.0f});
        if (material->SetPass(p) == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        for (const auto& corner : kCorners)
        {
            const float cu = corner[0];
            const float cv = flip ? 1.0f - corner[1] : corner[1];
            for (int t = 0; t < offsetCount; ++t)
            {
                // The offset is mirrored together with v so that a tap keeps its direction in the
                // image. With flip, height 256 and an offset of 2, the corner at y 0 samples 1 -
                // 0.0078125 = 0.9921875.
                const float oy = flip ? -offsets[t].y : offsets[t].y;
                device.ImmediateTexCoord(t, cu + offsets[t].x * stepX, cv + oy * stepY, 0);
            }
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
}

void DrawTexture(const DrawTextureArguments& arguments)
{
    Texture* texture = arguments.texture;
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    Material* material = arguments.material != nullptr ? arguments.material : GetRenderMaterial("Hidden/BlitCopy");
    if (material == nullptr)
        return;
    if (material->HasProperty(MainTexName()))
        material->SetTexture(MainTexName(), texture);

    // Whole pixels; rows run down from the rectangle's top.
    const Rectf& r = arguments.screenRect;
    // The edges are rounded, not the size, so neighbouring rectangles share an edge. x 10.4 with
    // width 5.2 covers 10 to 16, and a neighbour starting at 15.6 starts at 16 too.
    const float x0 = std::round(r.x), y0 = std::round(r.y);
    const float x1 = std::round(r.x + r.width), y1 = std::round(r.y + r.height);
    const Rectf& s = arguments.sourceRect;
    // An empty texture gets a texel size of 0, which avoids a division by zero.
    const float texelU = texture->GetDataWidth() > 0 ? 1.0f / float(texture->GetDataWidth()) : 0.0f;
    const float texelV = texture->GetDataHeight() > 0 ? 1.0f / float(texture->GetDataHeight()) : 0.0f;
    // Four grid lines per axis, outer edges and inner borders. A 64 pixel texture with borders of
    // 8, drawn from 0 to 200, gives xs 0, 8, 192, 200 and us 0, 0.125, 0.875, 1.
    const float xs[4] = {x0, x0 + float(arguments.leftBorder), x1 - float(arguments.rightBorder), x1};
    const float us[4] = {s.x, s.x + float(arguments.leftBorder) * texelU,
                         s.x + s.width - float(arguments.rightBorder) * texelU, s.x + s.width};
    const float ys[4] = {y0, y0 + float(arguments.topBorder), y1 - float(arguments.bottomBorder), y1};
    // Runs opposite to ys, because texture v grows upwards while the rows go down: the first line
    // is the top of the source rectangle.
    const float vs[4] = {s.y + s.height, s.y + s.height - float(arguments.topBorder) * texelV,
                         s.y + float(arguments.bottomBorder) * texelV, s.y};
    const bool nineSlice = arguments.leftBorder != 0 || arguments.rightBorder != 0 || arguments.topBorder != 0 ||
                           arguments.bottomBorder != 0;
    const int cells = nineSlice ? 3 : 1;
    const int stride = nineSlice ? 1 : 3;

    FrameScope frame;
    GfxDevice& device = *GetGfxDevice();
    const ColorRGBA32& c = arguments.color;
    for (int p = 0; p < material->GetPassCount(); ++p)
    {
        if (material->SetPass(p) == nullptr)
            continue;
        device.ImmediateBegin(kPrimitiveQuads);
        device.ImmediateColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
        for (int row = 0; row < cells; ++row)
            for (int column = 0; column < cells; ++column)
            {
                const int a = column * stride, b = a + stride, top = row * stride, bottom = top + stride;
                const int corners[4][2] = {{a, top}, {a, bottom}, {b, bottom}, {b, top}};
                for (const auto& corner : corners)
                {
                    device.ImmediateTexCoordAll(us[corner[0]], vs[corner[1]], 0);
                    device.ImmediateVertex(xs[corner[0]], ys[corner[1]], 0);
                }
            }
        device.ImmediateEnd();
    }
}
} // namespace Graphics

} // namespace Orvex
