/*
 * Draws objects with vertex lighting: it picks a subshader, the lights and the usable passes for
 * each object, sorts the resulting passes, then draws them in that order. The queued passes refer
 * to objects by index, and the chosen subshaders and light lists are stored under the same index,
 * so the object vector must not be reordered between queueing and drawing. While drawing,
 * consecutive passes with equal state form a run that sets up the device once and feeds one batch.
 * Custom renderers are interleaved by render queue, and the batch is flushed before them.
 */
#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/internal/DrawStateKey.h"
#include "engine/render/internal/RenderLoopDraws.h"
#include "engine/render/lighting/LightSetup.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// These values index the runtime shader's lightPathSubShader table.
enum
{
    kVertexLitPath = 0,
    kVertexLitLightmappedPath = 1,
};

bool IsFirstPass(const QueuedPass& pass)
{
    return (pass.passData & kVertexLitFirstPass) != 0;
}

// The keys both vertex-lit orders share after their distance keys; 0 when they tie.
int CompareMaterialKeys(const QueuedRenderObject& x, const QueuedRenderObject& y, const QueuedPass& a,
                        const QueuedPass& b)
{
    // Within equal layering, an opaque queue therefore draws the first passes of all objects
    // before any object's later passes.
    if (IsFirstPass(a) != IsFirstPass(b))
        return IsFirstPass(a) ? -1 : 1;
    if (x.lightmapIndex != y.lightmapIndex)
        return x.lightmapIndex < y.lightmapIndex ? -1 : 1;
    if (x.staticBatchKey != y.staticBatchKey)
        return x.staticBatchKey < y.staticBatchKey ? -1 : 1;
    // The static batch keys are equal by now, so testing x alone covers both. The slot matters
    // only for objects outside static batches.
    if (x.staticBatchKey == 0 && x.materialSlot != y.materialSlot)
        return x.materialSlot < y.materialSlot ? -1 : 1;
    if (InstanceIDOf(x.material) != InstanceIDOf(y.material))
        return InstanceIDOf(x.material) < InstanceIDOf(y.material) ? -1 : 1;
    if (PassIndexOf(a) != PassIndexOf(b))
        return PassIndexOf(a) < PassIndexOf(b) ? -1 : 1;
    return 0;
}

int CompareLayering(const QueuedRenderObject& x, const QueuedRenderObject& y)
{
    if (x.sortingLayer != y.sortingLayer)
        return x.sortingLayer < y.sortingLayer ? -1 : 1;
    if (x.sortingOrder != y.sortingOrder)
        return x.sortingOrder < y.sortingOrder ? -1 : 1;
    if (x.queue != y.queue)
        return x.queue < y.queue ? -1 : 1;
    return 0;
}

bool IsLightmapped(const LightmapSettings* settings, int lightmapIndex)
{
    if (settings == nullptr)
        return false;
    const auto& lightmaps = settings->GetLightmaps();
    return lightmapIndex < static_cast<int>(lightmaps.size()) && !lightmaps[lightmapIndex].m_Lightmap.IsNull();
}

// subShaders and lights run parallel to the object list, with one entry per object even when it
// queues no pass; passes has one entry per draw.
struct VertexLitObjects
{
    std::vector<QueuedPass> passes;
    std::vector<int> subShaders;
    std::vector<std::vector<const ActiveLight*>> lights;
};

void QueueVertexLitPasses(const LoopContext& context, const std::vector<QueuedRenderObject>& objects,
                          VertexLitObjects& out)
{
    const QualitySettings* quality = GetQualitySettings();
    // Soft vegetation is the only option offered here, as bit 0 of the mask that the passes'
    // requirements are tested against.
    const int available = quality != nullptr && quality->GetCurrent().softVegetation ? 1 : 0;
    const LightmapSettings* lightmaps = GetLightmapSettings();
    // The -1 stays for objects that are skipped, and as those queue no pass, the draw loop never
    // reads it.
    out.subShaders.assign(objects.size(), -1);
    out.lights.assign(objects.size(), {});
    std::vector<int> indices;
    for (size_t i = 0; i < objects.size(); ++i)
    {
        const QueuedRenderObject& object = objects[i];
        Veltrace::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
        if (runtime == nullptr)
            continue;
        const bool lightmapped = IsLightmapped(lightmaps, object.lightmapIndex);
        // A subshader already chosen for the object wins; otherwise the choice depends on whether
        // the object has a usable lightmap.
        int subShader = object.subShaderIndex;
        if (subShader < 0)
            subShader = runtime->lightPathSubShader[lightmapped ? kVertexLitLightmappedPath : kVertexLitPath];
        if (subShader < 0 || subShader >= static_cast<int>(runtime->subShaders.size()))
            continue;
        out.subShaders[i] = subShader;
        CullLightsForObject(context, object, indices);
        // Lights are picked relative to the centre of the object's world bounds, with the device's
        // light limit passed in, and the same list serves all passes of the object.
        SelectVertexLights(indices.data(), static_cast<int>(indices.size()), context.activeLights,
                           object.node->transformInfo->worldAABB.m_Center, GetGraphicsCaps().maxLights, out.lights[i]);
        const auto& passes = runtime->subShaders[subShader]->passes;
        // Usable passes are collected first because the multi-pass flag on each one depends on the
        // final count.
        std::vector<int> used;
        for (size_t p = 0; p < passes.size(); ++p)
        {
            const int type = passes[p]->GetLightMode();
            const int required = static_cast<int>(passes[p]->lightModeWord & 0xFFFF);
            if (IsVertexLitPassUsed(available, required, type, lightmapped, false))
                used.push_back(static_cast<int>(p));
        }
        for (size_t n = 0; n < used.size(); ++n)
        {
            QueuedPass pass;
            pass.objectIndex = static_cast<int32_t>(i);
            // The low 8 bits hold the pass index and the flags are added to it. If passes 0 and 2
            // are usable, the first entry holds 0 with both flags and the second holds 2 with only
            // the multi-pass flag.
            pass.passData = static_cast<uint32_t>(used[n] & 0xFF) | (n == 0 ? kVertexLitFirstPass : 0) |
                            (used.size() >= 2 ? kVertexLitMultiPass : 0);
            out.passes.push_back(pass);
        }
    }
}
} // namespace

bool IsVertexLitPassUsed(int availableOptions, int requiredOptions, int passType, bool lightmapped, bool rgbm)
{
    // Every required bit must be available: required 1 with available 0 rejects the pass, while
    // required 0 always gets through.
    if ((requiredOptions & ~availableOptions) != 0)
        return false;
    switch (passType)
    {
    case kPassAlways:
        return true;
    case kPassVertex:
        return !lightmapped;
    case kPassVertexLM:
        return lightmapped && !rgbm;
    case kPassVertexLMRGBM:
        return lightmapped && rgbm;
    default:
        return false;
    }
}

// Material state is compared before distance, so passes with equal state end up next to each other
// and can share a run. Distance only orders those that tie, in the opposite direction to the
// transparent order.
bool CompareVertexLitOpaque(const std::vector<QueuedRenderObject>& objects, const QueuedPass& a, const QueuedPass& b)
{
    const QueuedRenderObject& x = objects[a.objectIndex];
    const QueuedRenderObject& y = objects[b.objectIndex];
    if (const int c = CompareLayering(x, y))
        return c < 0;
    if (const int c = CompareMaterialKeys(x, y, a, b))
        return c < 0;
    if (x.sortDistance != y.sortDistance)
        return x.sortDistance > y.sortDistance;
    if (x.sortingOrderValue != y.sortingOrderValue)
        return x.sortingOrderValue > y.sortingOrderValue;
    // std::sort is not stable, so the index settles the remaining ties and keeps the order the
    // same from frame to frame for the same input.
    return a.objectIndex < b.objectIndex;
}

bool CompareVertexLitTransparent(const std::vector<QueuedRenderObject>& objects, const QueuedPass& a,
                                 const QueuedPass& b)
{
    const QueuedRenderObject& x = objects[a.objectIndex];
    const QueuedRenderObject& y = objects[b.objectIndex];
    if (const int c = CompareLayering(x, y))
        return c < 0;
    // Blending depends on draw order, so distance comes before material here, even though this
    // breaks up runs of equal state.
    if (x.sortDistance != y.sortDistance)
        return x.sortDistance < y.sortDistance;
    if (x.sortingOrderValue != y.sortingOrderValue)
        return x.sortingOrderValue < y.sortingOrderValue;
    if (const int c = CompareMaterialKeys(x, y, a, b))
        return c < 0;
    return a.objectIndex < b.objectIndex;
}

void RunVertexLitRenderLoop(LoopContext& context, std::vector<QueuedRenderObject>& objects, bool opaque,
                            bool clearTarget)
{
    VertexLitObjects queued;
    QueueVertexLitPasses(context, objects, queued);
    std::sort(queued.passes.begin(), queued.passes.end(),
              [&](const QueuedPass& a, const QueuedPass& b)
              { return opaque ? CompareVertexLitOpaque(objects, a, b) : CompareVertexLitTransparent(objects, a, b); });

    GfxDevice& device = *GetGfxDevice();
    device.SetViewMatrix(context.worldToCamera);
    if (clearTarget)
        context.camera->Clear(false);
    if (const RenderSettings* settings = GetRenderSettings())
        settings->SetupAmbient();
    const LightmapSettings* lightmaps = GetLightmapSettings();
    BatchRenderer batch;
    DrawStateKey previous;
    ChannelAssigns channels;
    bool hasChannels = false;
    CustomRendererCursor custom(context);
    for (const QueuedPass& pass : queued.passes)
    {
        QueuedRenderObject& object = objects[pass.objectIndex];
        if (custom.IsDue(object.queue))
        {
            // Pending geometry belongs before the custom renderers, so it is drawn first. They may
            // change device state, and clearing the previous key makes the next pass set
            // everything up again.
            batch.Flush();
            custom.AdvanceTo(object.queue);
            previous = DrawStateKey{};
        }
        const TransformInfo& info = *object.node->transformInfo;
        DrawStateKey key = MakeDrawStateKey(object, queued.subShaders[pass.objectIndex], PassIndexOf(pass));
        // The key points into queued.lights, which must not be resized while the loop runs, since
        // previous keeps such a pointer across iterations.
        key.vertexLights = &queued.lights[pass.objectIndex];
        // A run of equal state sets the device up once and shares a batch.
        const bool runStarts = (object.staticBatchKey == 0 && (pass.passData & kVertexLitMultiPass) != 0) ||
                               !DrawStateEqualsVertexLit(key, previous);
        // An object outside static batches that has several passes starts a run for each of them,
        // even when the keys match.
        if (runStarts)
        {
            batch.Flush();
            previous = key;
        }
        device.SetInverseScale(info.invScale);
        if (runStarts)
        {
            if (lightmaps != nullptr)
                SetupObjectLightmaps(*lightmaps, object.lightmapIndex, key.lightmapTilingOffset, true);
            SetupVertexLights(queued.lights[pass.objectIndex]);
            // Lightmaps, lights and the renderer's own properties are set before the pass is
            // applied.
            object.node->renderer->ApplyCustomProperties(*object.material, object.shader, key.subShader);
            const ChannelAssigns* applied =
                object.material->SetPassWithShader(key.passIndex, object.shader, key.subShader);
            // A null result skips the whole run, not just this object, because hasChannels is only
            // updated when a run starts. The channels are copied for the later members of the run.
            hasChannels = applied != nullptr;
            if (hasChannels)
                channels = *applied;
        }
        if (!hasChannels)
            continue;
        DrawOrBatch(batch, object.node->batchable, object, channels);
    }
    // The last run is still pending here and has to be drawn before the remaining custom
    // renderers.
    batch.Flush();
    custom.Finish();
    device.SetViewMatrix(context.worldToCamera);
}

} // namespace Orvex
