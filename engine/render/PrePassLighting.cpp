#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/PrePassRenderLoop.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/internal/PrePassShared.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightSetup.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/veltrace/PropertySheet.h"

namespace Orvex
{
namespace
{
constexpr int kReadWriteLinear = 1;
constexpr const char* kLightingShader = "Hidden/Internal-PrePassLighting";

void SetGlobalVector(const char* name, const Vector4f& value)
{
    Veltrace::GetGlobalPropertySheet().SetVector(FastPropertyName(name).id, value);
}

// The unit square over the whole target. Each corner carries its viewport
// position (where the shader reads the buffers) and, as normal, the world
// vector from the camera to that corner on the far plane, which the shader
// scales by the pixel's linear depth to find the lit point.
void DrawFullScreenQuad(Camera& camera)
{
    static const float kCorners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    Vector3f rays[4];
    const Vector3f eye = camera.GetPosition();
    for (int i = 0; i < 4; ++i)
        rays[i] = camera.ViewportToWorldPoint(Vector3f(kCorners[i][0], kCorners[i][1], camera.GetFar())) - eye;
    DeviceViewProjectionScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);
    GfxDevice& device = *GetGfxDevice();
    device.ImmediateBegin(kPrimitiveQuads);
    for (int i = 0; i < 4; ++i)
    {
        device.ImmediateNormal(rays[i].x, rays[i].y, rays[i].z);
        device.ImmediateTexCoordAll(kCorners[i][0], kCorners[i][1], 0);
        device.ImmediateVertex(kCorners[i][0], kCorners[i][1], 0.1f);
    }
    device.ImmediateEnd();
}

// 0 realtime, 1 auto (baked for lightmapped objects), 2 baked for every object.
int LightmappingOf(const ActiveLight& active)
{
    return active.lightType == kLightArea ? kLightmappingBakedOnly : active.lightmappingForRender;
}

// One light into the light buffer: once for the pixels it lights live, and
// for a baked light once more for lightmapped pixels within the shadow distance.
void RenderLight(const LoopContext& context, const ActiveLight& active, Material& material, int layerBits)
{
    Camera& camera = *context.camera;
    const Light& light = *active.light;
    // The light's keyword, colour, position and light matrix as the forward
    // loop's additive lights get them, so both paths light alike.
    SetupAddLight(light, 1.0f);
    const ColorRGBAf& color = light.GetFinalColor();
    const Vector3f forward = light.GetForward();
    SetGlobalVector("_LightDir", Vector4f(forward.x, forward.y, forward.z, 0));
    SetGlobalVector("_LightColor", Vector4f(color.r * 2.0f, color.g * 2.0f, color.b * 2.0f, color.a * 2.0f));

    // The main light's shadow map, rendered for the camera before its loop.
    if (&active == context.shadowedLight)
        SetShadowKeywords(active.lightType, light.GetShadows(), context.shadowScreenSpace, AreSoftShadowsEnabled());
    else
        SetNoShadowKeywords();

    const int mode = LightmappingOf(active);
    const bool dual = GetLightmapSettings() != nullptr && GetLightmapSettings()->UseDualLightmapsInForward();
    const int draws = mode == kLightmappingRealtimeOnly || (mode == kLightmappingAuto && !dual) ? 1 : 2;
    GfxDevice& device = *GetGfxDevice();
    for (int i = 0; i < draws; ++i)
    {
        const bool first = i == 0;
        const int reference = kPrePassStencilDrawn + (first && mode != kLightmappingRealtimeOnly ? 64 : 0);
        const int classMask = mode == kLightmappingRealtimeOnly ? 128 : first ? 192 : 224;
        const DeviceStencilState* stencil = device.CreateStencilState(
            MakeStencilState(layerBits + classMask, 255, kFuncEqual, kStencilOpKeep, kStencilOpKeep));
        device.SetStencilState(stencil, reference);
        if (material.SetPass(0) != nullptr)
            DrawFullScreenQuad(camera);
    }
}
} // namespace

GfxStencilState MakeStencilState(int readMask, int writeMask, int compare, int passOp, int otherOps)
{
    GfxStencilState state{};
    state.stencilEnable = compare != kFuncDisabled ? 1 : 0;
    state.readMask = static_cast<uint8_t>(readMask);
    state.writeMask = static_cast<uint8_t>(writeMask);
    state.stencilFuncFront = state.stencilFuncBack = compare;
    state.stencilPassOpFront = state.stencilPassOpBack = passOp;
    state.stencilFailOpFront = state.stencilFailOpBack = otherOps;
    state.stencilZFailOpFront = state.stencilZFailOpBack = otherOps;
    return state;
}

void BindWithPrePassDepth(RenderTexture& colour, const PrePassTargets& targets)
{
    GfxDevice& device = *GetGfxDevice();
    RenderSurfaceBase* surface = colour.GetColorSurface();
    device.SetRenderTargets(1, &surface, targets.depth);
    device.SetViewport(0, 0, colour.GetWidth(), colour.GetHeight());
}

void BindPrePassTexture(const char* name, Texture& texture)
{
    const Veltrace::TextureDesc desc = DescribeTexture(texture);
    Veltrace::GetGlobalPropertySheet().SetTextureWithScaleOffset(FastPropertyName(name).id, &desc, 1, 1, 0, 0);
}

RenderTexture* GetPrePassTemporary(int depthFormat, PrePassOutput& out)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* rt =
        pool != nullptr ? pool->GetTemporary(-1, -1, depthFormat, kRTFormatARGB32, 0, kReadWriteLinear, 1) : nullptr;
    if (rt == nullptr)
        return nullptr;
    rt->GetSettings().filterMode = kTexFilterNearest;
    rt->ApplySettings();
    if (!rt->IsCreated())
        rt->Create();
    out.temporaries.push_back(rt);
    return rt;
}

RenderTexture* RenderPrePassLighting(LoopContext& context, const PrePassTargets& targets,
                                     const LayerStencilBits& layers, PrePassOutput& out)
{
    Material* material = GetRenderMaterial(kLightingShader);
    if (material == nullptr)
        return nullptr;
    GfxDevice& device = *GetGfxDevice();
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    RenderTexture* lightBuffer = nullptr;
    for (const ActiveLight& active : context.activeLights.lights)
    {
        // Area lights only ever light through lightmaps.
        if (!active.visibleInPrepass || active.lightType == kLightArea)
            continue;
        if (lightBuffer == nullptr)
        {
            lightBuffer = GetPrePassTemporary(0, out);
            if (lightBuffer == nullptr)
                break;
            BindWithPrePassDepth(*lightBuffer, targets);
            // No light is exp2(0): the buffer multiplies in exp2(-light).
            device.Clear(kGfxClearColor, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
        }
        RenderLight(context, active, *material, LayerExclusionBits(layers, active.cullingMask));
    }
    SetNoShadowKeywords();
    if (lightBuffer == nullptr)
    {
        // Without a light every pixel reads "no light".
        TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
        lightBuffer =
            pool != nullptr ? pool->GetTemporary(16, 16, 0, kRTFormatARGB32, 0, kReadWriteLinear, 1) : nullptr;
        if (lightBuffer != nullptr)
        {
            out.temporaries.push_back(lightBuffer);
            RenderTexture::SetActive(lightBuffer);
            device.Clear(kGfxClearColor, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
        }
    }
    device.SetWireframe(wireframe);
    return lightBuffer;
}

} // namespace Orvex
