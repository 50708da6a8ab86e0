#include "engine/render/ForwardLighting.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/render/shadows/ScreenSpaceShadowBlur.h"
#include "engine/render/shadows/ShadowKeywords.h"
#include "engine/render/shadows/ShadowMaps.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/PropertySheet.h"

namespace Orvex
{
namespace
{
// The shadow textures of the camera being drawn (one camera draws at a time).
RenderTexture* g_ShadowTexture = nullptr;

void BindGlobalTexture(const char* name, const RenderTexture& texture)
{
    Veltrace::TextureDesc desc;
    desc.id = texture.GetTextureID();
    desc.width = float(texture.GetDataWidth());
    desc.height = float(texture.GetDataHeight());
    desc.texelWidth = texture.GetTexelSizeX();
    desc.texelHeight = texture.GetTexelSizeY();
    Veltrace::GetGlobalPropertySheet().SetTexture(FastPropertyName(name).id, &desc);
}

void SetBuiltinVector(const char* name, const Vector4f& value)
{
    int index = -1;
    if (LookupBuiltinVectorParam(name, index))
        GetGfxDevice()->GetBuiltinParamValues().SetVector(index, value);
}

void SetBuiltinMatrix(const char* name, const Matrix4x4f& value)
{
    int index = -1;
    if (LookupBuiltinMatrixParam(name, index))
        GetGfxDevice()->GetBuiltinParamValues().SetMatrix(index, value);
}

// The receivers' shadow term seen from the camera, into a screen-size texture.
RenderTexture* CollectScreenSpaceShadows(LoopContext& context, CullResults& results)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* collected =
        pool != nullptr ? pool->GetTemporary(-1, -1, kDepthFormat16, kRTFormatARGB32, 0, 1, 1) : nullptr;
    if (collected == nullptr)
        return nullptr;
    GfxDevice& device = *GetGfxDevice();
    RenderTexture::SetActive(collected);
    device.Clear(kGfxClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
    device.SetViewMatrix(context.worldToCamera);
    for (const VisibleNode& node : results.nodes)
    {
        BaseRenderer& renderer = *node.renderer;
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        {
            Material* material = renderer.GetMaterial(slot);
            Shader* shader = material != nullptr ? material->GetShader() : nullptr;
            if (shader == nullptr || shader->GetShadowCollectorPass(0) == nullptr)
                continue;
            const ChannelAssigns* channels = material->ApplyShadowCollectorPass(0, shader);
            if (channels == nullptr)
                continue;
            device.SetInverseScale(node.transformInfo.invScale);
            device.SetWorldMatrixAndType(node.transformInfo.worldMatrix, node.transformInfo.transformType);
            renderer.Render(renderer.GetSubsetIndex(slot), *channels);
        }
    }
    return collected;
}

void PrepareShadows(LoopContext& context, CullResults& results)
{
    const ActiveLights& lights = context.activeLights;
    if (!lights.hasMainLight || !DeviceSupportsShadows())
        return;
    const ActiveLight& main = lights.lights[0];
    const Light& light = *main.light;
    const QualitySettings* quality = GetQualitySettings();
    if (light.GetShadows() == kShadowsNone || quality == nullptr || quality->GetCurrent().shadows <= 0 ||
        !main.hasShadows)
        return;
    ShadowCullData data;
    SetupShadowCullData(*context.camera, results, data);
    ShadowMapResult map;
    if (!RenderDirectionalShadowMap(data, main, map))
        return;
    const ShadowSettings& settings = light.GetShadowSettings();
    SetBuiltinMatrix("_World2Shadow", map.worldToShadow);
    SetBuiltinVector("_LightShadowData", Vector4f(1.0f - settings.m_Strength, map.depthBias, 0, 0));
    BindGlobalTexture("_ShadowMapTexture", *map.texture);
    g_ShadowTexture = map.texture;
    context.shadowScreenSpace = false;
    if (light.GetShadows() == kShadowsSoft && AreSoftShadowsEnabled())
    {
        if (RenderTexture* collected = CollectScreenSpaceShadows(context, results))
        {
            RenderTexture* blurred = BlurScreenSpaceShadows(collected, 2, context.camera->GetFar(), settings.m_Softness,
                                                            settings.m_SoftnessFade);
            if (blurred != nullptr)
            {
                GetTemporaryRenderTexturePool()->Release(g_ShadowTexture);
                g_ShadowTexture = blurred;
                BindGlobalTexture("_ShadowMapTexture", *blurred);
                context.shadowScreenSpace = true;
            }
        }
    }
    context.shadowedLight = &main;
    // Back to the camera's own target, viewport and matrices.
    context.camera->SetupRender(kRenderFlagSetRenderTarget);
}
} // namespace

void PrepareForwardLighting(LoopContext& context, CullResults& results, bool withShadows)
{
    Camera& camera = *context.camera;
    LightCullInput input;
    input.planes = results.parameters.planes;
    input.planeCount = results.parameters.planeCount;
    input.cameraCullingMask = camera.GetCullingMask();
    const QualitySettings* quality = GetQualitySettings();
    input.shadowDistance = quality != nullptr ? std::min(camera.GetFar(), quality->GetCurrent().shadowDistance) : 0.0f;
    input.nearClip = camera.GetNear();
    input.farClip = camera.GetFar();
    input.projectionNear = camera.GetProjectionNear();
    input.cameraPosition = camera.GetPosition();
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    const Vector3f back(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    const float length = Magnitude(back);
    input.viewDirection = length > 0.00001f ? back * (-1.0f / length) : Vector3f(0, 0, 0);
    const Matrix4x4f worldToClip = camera.GetWorldToClipMatrix();
    input.worldToClip = &worldToClip;
    CullLights(input, context.activeLights);

    ForwardLightsParams& params = context.lightParams;
    params = ForwardLightsParams{};
    params.pixelLightLimit = quality != nullptr ? quality->GetCurrent().pixelLightCount : 0;
    params.maxVertexLights = GetGraphicsCaps().maxLights;
    if (const LightmapSettings* lightmaps = GetLightmapSettings())
        params.dualLightmaps = lightmaps->UseDualLightmapsInForward();
    if (const RenderSettings* settings = GetRenderSettings())
    {
        params.ambient = settings->GetAmbientLightInActiveColorSpace();
        settings->SetupAmbient();
    }
    context.shadowedLight = nullptr;
    context.shadowScreenSpace = false;
    if (withShadows)
        PrepareShadows(context, results);
}

void FinishForwardLighting(LoopContext& context)
{
    if (g_ShadowTexture != nullptr)
    {
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->Release(g_ShadowTexture);
        g_ShadowTexture = nullptr;
    }
    context.shadowedLight = nullptr;
    context.shadowScreenSpace = false;
    SetNoShadowKeywords();
}

} // namespace Orvex
