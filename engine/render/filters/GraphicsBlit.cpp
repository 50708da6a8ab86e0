#include "engine/render/filters/GraphicsBlit.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"

namespace Orvex
{
namespace
{
// Usage mode of textures that only fill part of their data (the device's back-buffer grabs).
constexpr int kUsageModePartial = 6;

const FastPropertyName& MainTexName()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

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
        if (material->HasProperty(MainTexName()))
            material->SetTexture(MainTexName(), source);
        flip = source->GetTexelSizeY() < 0.0f;
        if (source->GetUsageMode() == kUsageModePartial && source->GetGLWidth() > 0 && source->GetGLHeight() > 0)
        {
            u = float(source->GetDataWidth()) / float(source->GetGLWidth());
            v = float(source->GetDataHeight()) / float(source->GetGLHeight());
        }
    }
    DeviceMatrixScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);
    const int first = pass == -1 ? 0 : pass;
    const int last = pass == -1 ? passCount : pass + 1;
    for (int p = first; p < last; ++p)
    {
        if (material->SetPass(p) != nullptr)
            DrawQuad(flip, u, v);
    }
}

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
        stepX = 1.0f / float(source->GetGLWidth());
        stepY = 1.0f / float(source->GetGLHeight());
    }
    DeviceMatrixScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);
    GfxDevice& device = *GetGfxDevice();
    for (int p = 0; p < material->GetPassCount(); ++p)
    {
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
                const float oy = flip ? -offsets[t].y : offsets[t].y;
                device.ImmediateTexCoord(t, cu + offsets[t].x * stepX, cv + oy * stepY, 0);
            }
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }
}
} // namespace Graphics

} // namespace Orvex
