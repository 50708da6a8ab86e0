/*
 * Sets up one camera's lights and shadow maps for forward rendering and switches the shadow values
 * between lights while it draws. PrepareForwardLighting culls the lights, fills the light
 * parameters and, if asked, renders the main light's map and then those of spot and point lights.
 * During drawing, SetupAddLightShadows binds an additive light's map over the main light's values
 * and SetupMainLightShadows puts those back. The maps live in file-level state, so
 * FinishForwardLighting must run before the next camera is prepared; it returns the textures to
 * the pool and clears that state.
 */
#include "engine/render/ForwardLighting.h"

#include "engine/base/math/geometry/BoxMath.h"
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

#include <algorithm>

namespace Orvex
{
namespace
{
// The shadow textures of the camera being drawn (one camera draws at a time).
RenderTexture* g_ShadowTexture = nullptr;

// A shadowed spot or point light of the camera being drawn, with its map.
struct LocalShadowEntry
{
    // Points into the context's active light list and is matched by address, so the list must not
    // be rebuilt or moved while entries exist.
    const ActiveLight* light = nullptr;
    ShadowMapResult map;
};
// Each entry holds its pooled map texture until FinishForwardLighting releases it.
std::vector<LocalShadowEntry> g_LocalShadows;
// Filled by PrepareShadows and read again for each draw by the shadow range tests.
ShadowCullData g_ShadowCullData;
// The main light's receiver values, and whether an additive light's map displaced them.
ShadowMapResult g_MainMap;
// x is one minus the shadow strength, so a strength of 0.8 stores 0.2; y is the depth bias.
Vector4f g_MainShadowData;
bool g_MainShadowDisplaced = false;

void BindGlobalTexture(const char* name, const RenderTexture& texture)
{
    Veltrace::TextureDesc desc;
    desc.id = texture.GetTextureID();
    desc.dimension = texture.GetDimension();
    desc.width = float(texture.GetDataWidth());
    desc.height = float(texture.GetDataHeight());
    desc.texelWidth = texture.GetTexelSizeX();
    desc.texelHeight = texture.GetTexelSizeY();
    Veltrace::PropertySheet& sheet = Veltrace::GetGlobalPropertySheet();
    const int id = FastPropertyName(name).id;
    // One name holds a flat map or a point light's cube map: the property takes the kind it is given.
    const Veltrace::TexturePropertyValue* current = sheet.FindTextureValue(id);
    // A property of the wrong dimension is added again with the right one before the texture is
    // set.
    if (current == nullptr || current->propertyDimension != desc.dimension)
    {
        Veltrace::TexturePropertyValue value;
        value.propertyDimension = desc.dimension;
        sheet.AddTextureProperty(id, value);
    }
    sheet.SetTexture(id, &desc);
}

void SetBuiltinVector(const char* name, const Vector4f& value)
{
    int index = -1;
    if (LookupBuiltinVectorParam(name, index))
        GetGfxDevice()->GetBuiltinParamValues().SetVector(index, value);
}

// A shadow map for the receivers, with the half-texel offsets of the soft lookups' four taps.
void BindShadowMap(const RenderTexture& map)
{
    BindGlobalTexture("_ShadowMapTexture", map);
    // Half a texel in texture coordinates: 0.5 / 1024 is about 0.00049 for a 1024-texel side. The
    // max avoids dividing by zero.
    const float e = 0.5f / float(std::max(map.GetWidth(), 1)), f = 0.5f / float(std::max(map.GetHeight(), 1));
    SetBuiltinVector("_ShadowOffsets0", Vector4f(-e, -f, 0, 0));
    SetBuiltinVector("_ShadowOffsets1", Vector4f(e, -f, 0, 0));
    SetBuiltinVector("_ShadowOffsets2", Vector4f(-e, f, 0, 0));
    SetBuiltinVector("_ShadowOffsets3", Vector4f(e, f, 0, 0));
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
    // Cleared to 1, the value that remains wherever no receiver is drawn.
    device.Clear(kGfxClearAll, ColorRGBAf{1, 1, 1, 1}, 1.0f, 0);
    // Receivers are drawn from the camera's view here, whatever view drawing the shadow map left
    // on the device.
    device.SetViewMatrix(context.worldToCamera);
    SetBuiltinMatrix("_World2Shadow", g_MainMap.worldToShadow[0]);
    for (const VisibleNode& node : results.nodes)
    {
        BaseRenderer& renderer = *node.renderer;
        for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        {
            Material* material = renderer.GetMaterial(slot);
            Shader* shader = material != nullptr ? material->GetShader() : nullptr;
            // Slots with no material, no shader or no collector pass add nothing to the collected
            // shadows.
            if (shader == nullptr || shader->GetShadowCollectorPass(0) == nullptr)
                continue;
            const ChannelAssigns* channels = material->ApplyShadowCollectorPass(0, shader);
            if (channels == nullptr)
                continue;
            device.SetInverseScale(node.transformInfo->invScale);
            device.SetWorldMatrixAndType(node.transformInfo->worldMatrix, node.transformInfo->transformType);
            renderer.Render(renderer.GetSubsetIndex(slot), *channels);
        }
    }
    // This texture is still the active target on return; PrepareShadows later sets the camera's
    // own again.
    return collected;
}

// True when a map was drawn (the camera's target must be set again).
bool PrepareMainShadows(LoopContext& context, CullResults& results, const ShadowCullData& data)
{
    const ActiveLights& lights = context.activeLights;
    if (!lights.hasMainLight)
        return false;
    // The main light sits at the front of the list, but only when hasMainLight is set.
    const ActiveLight& main = lights.lights[0];
    const Light& light = *main.light;
    if (light.GetShadows() == kShadowsNone || !main.hasShadows)
        return false;
    // Casters draw their plain depth for a directional map.
    SetNoShadowKeywords();
    ShadowMapResult map;
    if (!RenderDirectionalShadowMap(data, main, map))
        return false;
    const ShadowSettings& settings = light.GetShadowSettings();
    // Kept beyond the built-ins set here because additive lights overwrite them and
    // SetupMainLightShadows needs the originals.
    g_MainMap = map;
    g_MainShadowData = Vector4f(1.0f - settings.m_Strength, map.depthBias, 0, 0);
    SetBuiltinMatrix("_World2Shadow", map.worldToShadow[0]);
    SetBuiltinVector("_LightShadowData", g_MainShadowData);
    SetCascadedShadowShaderParams(map.worldToShadow, map.splitDistances, map.splitSpheres);
    BindShadowMap(*map.texture);
    // From here FinishForwardLighting is responsible for releasing the map, unless the blurred
    // texture replaces it below.
    g_ShadowTexture = map.texture;
    context.shadowScreenSpace = false;
    // Soft shadows are resolved into a screen-size texture and blurred there. If either step
    // yields nothing, the map bound above stays in use and shadowScreenSpace remains false.
    if (light.GetShadows() == kShadowsSoft && AreSoftShadowsEnabled())
    {
        if (RenderTexture* collected = CollectScreenSpaceShadows(context, results))
        {
            RenderTexture* blurred = BlurScreenSpaceShadows(collected, 2, context.camera->GetFar(), settings.m_Softness,
                                                            settings.m_SoftnessFade);
            if (blurred != nullptr)
            {
                // The map has been read by the collecting pass by now, so it can go back to the
                // pool. The blurred texture takes its place and its release.
                GetTemporaryRenderTexturePool()->Release(g_ShadowTexture);
                g_ShadowTexture = blurred;
                BindGlobalTexture("_ShadowMapTexture", *blurred);
                context.shadowScreenSpace = true;
            }
        }
    }
    context.shadowedLight = &main;
    return true;
}

// The maps of shadowed spot and point lights that fall on receivers within the shadow distance.
bool PrepareLocalShadows(LoopContext& context, CullResults& results, const ShadowCullData& data)
{
    bool drawn = false;
    const bool soft = AreSoftShadowsEnabled();
    // Taken by reference because each entry stores the address of the list's own element.
    for (const ActiveLight& active : context.activeLights.lights)
    {
        if ((active.lightType != kLightSpot && active.lightType != kLightPoint) || !active.hasShadows ||
            active.light->GetShadows() == kShadowsNone)
            continue;
        // Depth is measured along the view direction to the near side of the light's range: a
        // light 60 ahead with range 10 starts at 50 and is skipped when the shadow distance is 40.
        const Light& light = *active.light;
        // A light wholly beyond the shadow distance throws no shadow that is drawn.
        if (Dot(data.viewDirection, light.GetWorldPosition() - data.cameraPosition) - light.GetRange() >
            data.shadowDistance)
            continue;
        // Gathers the boxes of the renderers that can show this light's shadow; the map is
        // rendered for that combined box.
        ShadowBounds receivers;
        for (const VisibleNode& node : results.nodes)
        {
            const BaseRenderer& renderer = *node.renderer;
            const int layer = renderer.GetLayer();
            // The layer limit is tested before the shift, since shifting a 32-bit value by 32 or
            // more is undefined.
            if (!renderer.GetReceiveShadows() || layer >= 32 || (active.cullingMask & (1u << layer)) == 0)
                continue;
            if (IntersectAABBAABB(node.transformInfo->worldAABB, active.bounds) &&
                IsInShadowRange(data, node.transformInfo->worldAABB))
                receivers.Add(node.transformInfo->worldAABB);
        }
        receivers.Grow(0.01f);
        // Set before the map is drawn, because the casters' shaders are chosen by these keywords.
        // They are cleared afterwards even when drawing fails, so the next light starts without
        // them.
        SetShadowKeywords(active.lightType, light.GetShadows(), false, soft);
        LocalShadowEntry entry;
        entry.light = &active;
        if (RenderLocalLightShadowMap(data, active, receivers, entry.map))
        {
            // Only a light whose map was drawn gets an entry; the others are later treated as
            // unshadowed.
            g_LocalShadows.push_back(entry);
            drawn = true;
        }
        SetNoShadowKeywords();
    }
    return drawn;
}

void PrepareShadows(LoopContext& context, CullResults& results)
{
    const QualitySettings* quality = GetQualitySettings();
    if (!DeviceSupportsShadows() || quality == nullptr || quality->GetCurrent().shadows <= 0 ||
        quality->GetCurrent().shadowDistance <= 0.0f)
        return;
    SetupShadowCullData(*context.camera, results, g_ShadowCullData);
    // Both results are stored before they are combined, because a direct || would skip the local
    // lights once the main light had a map.
    const bool main = PrepareMainShadows(context, results, g_ShadowCullData);
    const bool local = PrepareLocalShadows(context, results, g_ShadowCullData);
    if (main || local)
    {
        SetNoShadowKeywords();
        // Back to the camera's own target, viewport and matrices.
        context.camera->SetupRender(kRenderFlagSetRenderTarget);
    }
}
} // namespace

void PrepareForwardLighting(LoopContext& context, CullResults& results, bool withShadows)
{
    Camera& camera = *context.camera;
    LightCullInput input;
    // Points at the culling results' own planes, so the camera must have been culled before this
    // call.
    input.planes = results.parameters.planes;
    input.planeCount = results.parameters.planeCount;
    input.cameraCullingMask = camera.GetCullingMask();
    const QualitySettings* quality = GetQualitySettings();
    // Never beyond the far plane: far 100 with a quality distance of 150 gives 100. Without
    // quality settings it is 0.
    input.shadowDistance = quality != nullptr ? std::min(camera.GetFar(), quality->GetCurrent().shadowDistance) : 0.0f;
    input.nearClip = camera.GetNear();
    input.farClip = camera.GetFar();
    input.projectionNear = camera.GetProjectionNear();
    input.cameraPosition = camera.GetPosition();
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    // The third column of camera-to-world is the axis pointing backwards from the camera, hence
    // the negation below. A column of almost no length gives a zero direction instead of a
    // division by nearly zero.
    const Vector3f back(cameraToWorld.Get(0, 2), cameraToWorld.Get(1, 2), cameraToWorld.Get(2, 2));
    const float length = Magnitude(back);
    input.viewDirection = length > 0.00001f ? back * (-1.0f / length) : Vector3f(0, 0, 0);
    const Matrix4x4f worldToClip = camera.GetWorldToClipMatrix();
    // Points at a local, so the input is not usable after this function returns.
    input.worldToClip = &worldToClip;
    CullLights(input, context.activeLights);

    ForwardLightsParams& params = context.lightParams;
    // Starts from defaults, so nothing from an earlier camera survives when lightmap or render
    // settings are absent.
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
    // Cleared before any shadow work, since PrepareShadows can return early without touching
    // either field.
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
    for (LocalShadowEntry& entry : g_LocalShadows)
    {
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->Release(entry.map.texture);
    }
    // The entries point at this camera's lights and at textures just released, so none may remain
    // for the next camera.
    g_LocalShadows.clear();
    g_MainShadowDisplaced = false;
    g_MainMap = ShadowMapResult{};
    context.shadowedLight = nullptr;
    context.shadowScreenSpace = false;
    SetNoShadowKeywords();
}

// Chooses the shadow state for one additive light on one object. False means the light is to be
// drawn unshadowed, with the shadow keywords already off.
bool SetupAddLightShadows(const ActiveLight& light, const VisibleNode& node)
{
    const LocalShadowEntry* found = nullptr;
    for (const LocalShadowEntry& entry : g_LocalShadows)
    {
        // Compares addresses, so the caller must pass the element of the active light list itself;
        // a copy would never match.
        if (entry.light == &light)
            found = &entry;
    }
    // Having a map is not enough: the object must also receive shadows and lie within the shadow
    // range.
    if (found == nullptr || !node.renderer->GetReceiveShadows() ||
        !IsInShadowRange(g_ShadowCullData, node.transformInfo->worldAABB))
    {
        SetNoShadowKeywords();
        return false;
    }
    const Light& source = *light.light;
    const ShadowMapResult& map = found->map;
    SetBuiltinMatrix("_World2Shadow", map.worldToShadow[0]);
    SetBuiltinVector("_LightShadowData", Vector4f(1.0f - source.GetShadowSettings().m_Strength, map.depthBias, 0, 0));
    if (light.lightType == kLightPoint)
    {
        const Vector3f& p = source.GetWorldPosition();
        // w holds the inverse of the range, so a range of 10 gives 0.1.
        SetBuiltinVector("_LightPositionRange", Vector4f(p.x, p.y, p.z, 1.0f / source.GetRange()));
    }
    BindShadowMap(*map.texture);
    // Tells SetupMainLightShadows that the matrix, shadow data and map now belong to this light.
    g_MainShadowDisplaced = true;
    SetShadowKeywords(light.lightType, source.GetShadows(), false, AreSoftShadowsEnabled());
    return true;
}

bool IsInMainShadowRange(const VisibleNode& node)
{
    // Uses the data of the latest PrepareShadows run, so the answer applies to the camera being
    // drawn.
    return IsInShadowRange(g_ShadowCullData, node.transformInfo->worldAABB);
}

void SetupMainLightShadows()
{
    // Returns at once when the main light has no map or its values are still in place, so repeated
    // calls cost little.
    if (g_ShadowTexture == nullptr || !g_MainShadowDisplaced)
        return;
    SetBuiltinMatrix("_World2Shadow", g_MainMap.worldToShadow[0]);
    SetBuiltinVector("_LightShadowData", g_MainShadowData);
    // Binds whichever texture the main light ended up with, the plain map or the blurred
    // screen-size one. Shadow keywords are not changed here.
    BindShadowMap(*g_ShadowTexture);
    g_MainShadowDisplaced = false;
}

} // namespace Orvex
