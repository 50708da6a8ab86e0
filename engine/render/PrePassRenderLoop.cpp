/*
 * Draws one sorted object list in steps: normals with stencil classes, depth, lights, then final
 * colours. RunPrePassRenderLoop sorts the list, gives stencil bits to layers that lights exclude,
 * and hands the targets and the output from step to step. RenderPrePassLighting tests the stencil
 * the base pass wrote, so the base pass has to come first, and the resulting light buffer feeds
 * the final pass. Objects without a usable pre-pass subshader go to the output's leftovers during
 * the base pass and are skipped by the other passes.
 */
#include "engine/render/PrePassRenderLoop.h"

#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/render/internal/PrePassShared.h"
#include "engine/render/internal/RenderLoopDraws.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/LightSetup.h"
#include "engine/render/lighting/LightmapSettings.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/textures/BuiltinTextures.h"
#include "engine/textures/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr int kPrePassLightPath = 3; // the runtime shader's pre-pass subshader slot
constexpr uint32_t kPrePassLightPathFlag = 1u << kPrePassLightPath;
constexpr int kReadWriteLinear = 1;

// Returns the index of the subshader to draw with, or a negative value when the object has none
// for the pre-pass. The passes over the list each ask again, so they agree on which objects to
// skip.
int PrePassSubShader(const QueuedRenderObject& object)
{
    Veltrace::RuntimeShader* runtime = object.shader != nullptr ? object.shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return -1;
    const int count = static_cast<int>(runtime->subShaders.size());
    if (object.subShaderIndex >= 0)
    {
        // A replacement subshader without pre-pass passes would draw nothing here: the forward loop draws it.
        const int chosen = object.subShaderIndex;
        // The range test comes first because the next condition subscripts subShaders with the
        // index.
        return chosen < count && (runtime->subShaders[chosen]->lightPathFlags & kPrePassLightPathFlag) != 0 ? chosen
                                                                                                            : -1;
    }
    const int subShader = runtime->lightPathSubShader[kPrePassLightPath];
    // A negative table entry is also below count and passes through unchanged, so callers test for
    // less than 0.
    return subShader < count ? subShader : -1;
}

// Consecutive statically batched renderers with equal state share one batch;
// everything else is drawn on its own.
class PrePassBatch
{
public:
    // True when the object continues the running batch; otherwise the batch
    // is flushed and this object's state remembered. The final pass also
    // compares lightmaps and holds LOD fades closer.
    bool Continue(const QueuedRenderObject& object, int subShader, bool finalPass)
    {
        const VisibleNode& node = *object.node;
        const TransformInfo& info = *node.transformInfo;
        // Keyed objects count as tiling (1, 1, 0, 0), which is also what the final pass sets for
        // them. An object with key 0 can't continue a batch, so the tiling test matters when a
        // keyed object follows an unkeyed one: if that one had (0.5, 0.5, 0, 0), the batch ends.
        const Vector4f tiling = object.staticBatchKey != 0 ? Vector4f(1, 1, 0, 0) : node.lightmapTilingOffset;
        const bool same = m_Valid && object.staticBatchKey != 0 && info.transformType == m_TransformType &&
                          object.material == m_Material && object.shader == m_Shader && subShader == m_SubShader &&
                          std::fabs(info.invScale - m_InvScale) <= 1e-6f &&
                          node.customPropertiesHash == m_PropertiesHash &&
                          (!finalPass || (object.lightmapIndex == m_LightmapIndex && tiling.x == m_Tiling.x &&
                                          tiling.y == m_Tiling.y && tiling.z == m_Tiling.z && tiling.w == m_Tiling.w));
        if (same)
            return true;
        // Pending draws were gathered under the previous object's state, so they go out before the
        // caller applies the new one.
        m_Batch.Flush();
        m_Valid = true;
        m_TransformType = info.transformType;
        m_Material = object.material;
        m_Shader = object.shader;
        m_SubShader = subShader;
        m_InvScale = info.invScale;
        m_LodFade = node.lodFade;
        m_PropertiesHash = node.customPropertiesHash;
        m_LightmapIndex = object.lightmapIndex;
        m_Tiling = tiling;
        return false;
    }

    void Draw(const QueuedRenderObject& object, const ChannelAssigns& channels)
    {
        DrawOrBatch(m_Batch, object.node->batchable, object, channels);
    }

    // Keeps the remembered state, so Continue can still return true after a flush from outside.
    // The pass loops therefore also look at Pending before they skip setting the state.
    void Flush() { m_Batch.Flush(); }
    uint32_t Pending() const { return m_Batch.GetPendingCount(); }

private:
    BatchRenderer m_Batch;
    // False until the first object, which therefore starts a new batch; the defaults below aren't
    // compared before then.
    bool m_Valid = false;
    int m_TransformType = 0;
    const Material* m_Material = nullptr;
    const Shader* m_Shader = nullptr;
    int m_SubShader = -1;
    float m_InvScale = 1.0f;
    float m_LodFade = 0.0f;
    uint32_t m_PropertiesHash = 0;
    int m_LightmapIndex = 255;
    Vector4f m_Tiling{1, 1, 0, 0};
};

// Runs `draw` for every pass of the object's subshader of that kind.
template <class Draw>
void ForEachPassOfKind(const QueuedRenderObject& object, int subShader, int passType, Draw&& draw)
{
    // Nothing is checked here: subShader has to be a non-negative result of PrePassSubShader for
    // the same object, which proves that the shader and its runtime exist and that the index is in
    // range.
    Veltrace::RuntimeShader* runtime = object.shader->GetRuntimeShader();
    const auto& passes = runtime->subShaders[subShader]->passes;
    for (size_t p = 0; p < passes.size(); ++p)
        if (passes[p]->GetLightMode() == passType)
            draw(static_cast<int>(p));
}

// Normals into a screen-size buffer; each drawn pixel's class into stencil.
bool RenderBasePass(LoopContext& context, std::vector<QueuedRenderObject>& objects, const LayerStencilBits& layers,
                    PrePassTargets& targets, PrePassOutput& out)
{
    Camera& camera = *context.camera;
    RenderTexture* cameraTarget = camera.GetCurrentTargetTexture();
    // The camera target's depth is shared when it has one; the back buffer's
    // cannot be attached beside a texture, so the buffer gets its own.
    RenderSurfaceBase* cameraDepth = cameraTarget != nullptr ? cameraTarget->GetDepthSurface() : nullptr;
    targets.normals = GetPrePassTemporary(cameraDepth != nullptr ? 0 : kDepthFormat24, out);
    if (targets.normals == nullptr)
        return false;
    targets.sharedDepth = cameraDepth != nullptr;
    targets.depth = targets.sharedDepth ? cameraDepth : targets.normals->GetDepthSurface();
    BindWithPrePassDepth(*targets.normals, targets);
    GfxDevice& device = *GetGfxDevice();
    // A camera that clears nothing draws over an existing picture, so the shared depth stays and
    // still hides objects behind it. In the other cases depth and stencil are cleared too; a depth
    // surface of the buffer's own is always cleared, as it holds nothing of the camera's.
    const bool keepCameraDepth = targets.sharedDepth && camera.GetClearFlags() == kClearNothing;
    device.Clear(keepCameraDepth ? kGfxClearColor : kGfxClearAll, ColorRGBAf{0, 0, 0, 0}, 1.0f, 0);
    device.SetViewMatrix(context.worldToCamera);
    device.SetNormalizationBackface(0, false);

    // Passing fragments replace the stencil with the reference, while those that fail the depth
    // test keep it, so a pixel ends with the class of the surface in front. Write mask 239 is 255
    // - 16, which leaves the bit of value 16 as it was.
    const DeviceStencilState* stencil =
        device.CreateStencilState(MakeStencilState(255, 239, kFuncAlways, kStencilOpReplace, kStencilOpKeep));
    PrePassBatch batch;
    // No pass index or reference is -1, so the first draw takes the changed path and sets the
    // state.
    int lastPass = -1, lastReference = -1;
    ChannelAssigns channels;
    bool hasChannels = false;
    for (const QueuedRenderObject& object : objects)
    {
        const int subShader = PrePassSubShader(object);
        if (subShader < 0)
        {
            // Collected in this pass alone, so the later passes can skip these objects without
            // listing them twice. They keep the sorted order.
            out.leftovers.push_back(object);
            continue;
        }
        const bool continues = batch.Continue(object, subShader, false);
        BaseRenderer& renderer = *object.node->renderer;
        device.SetInverseScale(object.node->transformInfo->invScale);
        int reference = renderer.IsLightmappedForRendering() ? kPrePassStencilDrawn
                                                             : kPrePassStencilDrawn | kPrePassStencilUnlightmapped;
        const int layer = renderer.GetLayer();
        // Marks pixels of a layer that some light excludes. With bit 3 the reference gains 8; a
        // light that excludes the layer adds 8 to its read mask, and its equality test then
        // rejects these pixels. Other lights leave the bit out of their mask and ignore it.
        if (layer >= 0 && layer < 32 && layers.bits[layer] >= 0)
            reference |= 1 << layers.bits[layer];
        ForEachPassOfKind(object, subShader, kPassPrePassBase,
                          [&](int pass)
                          {
                              // A batch shares one stencil reference, so a new reference flushes
                              // just as a new pass does. A subshader with base passes 0 and 1 runs
                              // 0, 1, 0, 1 over its objects, so each of its draws is preceded by a
                              // flush.
                              const bool changed = pass != lastPass || reference != lastReference;
                              if (changed)
                                  batch.Flush();
                              if (!continues || changed || batch.Pending() <= 1)
                              {
                                  device.SetStencilState(stencil, reference);
                                  const ChannelAssigns* applied =
                                      object.material->SetPassWithShader(pass, object.shader, subShader);
                                  // The outcome is kept outside the object loop because an object
                                  // that joins the batch skips SetPassWithShader and draws with
                                  // the last channels. After a null result nothing is drawn until
                                  // a pass is applied successfully.
                                  hasChannels = applied != nullptr;
                                  if (hasChannels)
                                      channels = *applied;
                                  lastPass = pass;
                                  lastReference = reference;
                              }
                              if (hasChannels)
                                  batch.Draw(object, channels);
                          });
    }
    batch.Flush();
    return true;
}

// The depth of the pre-pass objects into a depth texture the lighting
// shaders read ("_CameraDepthTexture"); one object at a time.
// A temporary depth texture for the pass, made and kept among its temporaries.
RenderTexture* TakeDepthTexture(PrePassOutput& out)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    RenderTexture* depth =
        pool != nullptr ? pool->GetTemporary(-1, -1, kDepthFormat24, kRTFormatDepth, 0, kReadWriteLinear, 1) : nullptr;
    if (depth == nullptr)
        return nullptr;
    // Recorded before Create, so the output lists the texture whatever Create does.
    out.temporaries.push_back(depth);
    // Nearest filtering returns stored depths; blending across an edge would give a depth that
    // lies on neither surface.
    depth->GetSettings().filterMode = kTexFilterNearest;
    depth->ApplySettings();
    if (!depth->IsCreated())
        depth->Create();
    return depth;
}

// Draws the base passes a second time, into a separate texture, because the lighting pass attaches
// the base pass's depth surface for its stencil test while its shaders read depth from a texture.
// Returns null, with the output's depth fields unset, when no texture is available.
RenderTexture* RenderDepthTexture(LoopContext& context, std::vector<QueuedRenderObject>& objects, PrePassOutput& out)
{
    RenderTexture* depth = TakeDepthTexture(out);
    if (depth == nullptr)
        return nullptr;
    RenderTexture::SetActive(depth);
    GfxDevice& device = *GetGfxDevice();
    // Turns off the stencil replacement that the base pass left on the device.
    device.SetStencilState(
        device.CreateStencilState(MakeStencilState(255, 255, kFuncDisabled, kStencilOpKeep, kStencilOpKeep)), 0);
    device.Clear(kGfxClearAll, ColorRGBAf{0, 0, 0, 0}, 1.0f, 0);
    device.SetViewMatrix(context.worldToCamera);
    for (const QueuedRenderObject& object : objects)
    {
        const int subShader = PrePassSubShader(object);
        if (subShader < 0)
            continue;
        BaseRenderer& renderer = *object.node->renderer;
        const TransformInfo& info = *object.node->transformInfo;
        device.SetInverseScale(info.invScale);
        ForEachPassOfKind(object, subShader, kPassPrePassBase,
                          [&](int pass)
                          {
                              const ChannelAssigns* channels =
                                  object.material->SetPassWithShader(pass, object.shader, subShader);
                              if (channels == nullptr)
                                  return;
                              // These draws bypass the batch, so the world matrix is set by hand
                              // before each one.
                              device.SetWorldMatrixAndType(info.worldMatrix, info.transformType);
                              renderer.Render(object.subsetIndex, *channels);
                          });
    }
    out.depthTexture = depth;
    out.madeDepthTexture = true;
    return depth;
}

// The OpenGL ES 3.0 device copies the base pass's depth into the texture instead of drawing it again.
RenderTexture* ResolveDepthTexture(PrePassOutput& out)
{
    GfxDevice& device = *GetGfxDevice();
    RenderTexture* depth = TakeDepthTexture(out);
    if (depth == nullptr)
        return nullptr;
    // Just the destination surfaces are passed, not the source, so the call belongs directly after
    // the base pass, before another target is made active.
    device.ResolveDepth(depth->GetColorSurface(), depth->GetDepthSurface());
    out.depthTexture = depth;
    out.madeDepthTexture = true;
    return depth;
}

// The depth and normals combined into the camera's depth-normals texture
// ("_CameraDepthNormalsTexture"); left out when the shader is missing.
void RenderDepthNormalsTexture(PrePassOutput& out)
{
    Material* combine = GetRenderMaterial("Hidden/Internal-CombineDepthNormals");
    if (combine == nullptr)
        return;
    RenderTexture* texture = GetPrePassTemporary(0, out);
    if (texture == nullptr)
        return;
    RenderTexture::SetActive(texture);
    GetGfxDevice()->Clear(kGfxClearColor, ColorRGBAf{0.5f, 0.5f, 1, 1}, 1.0f, 0);
    // The blit has a null source, so the shader's inputs have to be bound beforehand;
    // RunPrePassRenderLoop binds the normals and depth textures earlier. The camera's target is no
    // longer active afterwards, and the caller has to set it up again.
    Graphics::BlitMaterial(nullptr, texture, combine, 0, true);
    BindPrePassTexture("_CameraDepthNormalsTexture", *texture);
    out.depthNormalsTexture = texture;
}

void RenderFinalPass(LoopContext& context, std::vector<QueuedRenderObject>& objects, const PrePassTargets& targets,
                     RenderTexture* lightBuffer, bool linear)
{
    Camera& camera = *context.camera;
    GfxDevice& device = *GetGfxDevice();
    device.SetNormalizationBackface(0, false);
    camera.SetupRender(kRenderFlagSetRenderTarget);
    // With its own depth the base pass left the camera's depth untouched.
    camera.Clear(targets.sharedDepth);
    device.SetViewMatrix(context.worldToCamera);
    RenderTexture* target = camera.GetCurrentTargetTexture();
    // Needs linear colour space and, when rendering to a texture, one with sRGB read and write on.
    // The back buffer has no such setting to ask, so linear alone decides.
    device.SetSRGBWrite(linear && (target == nullptr || target->GetSRGBReadWrite()));
    // White stands for no light, since the buffer holds exp2(-light) and exp2(0) is 1. The
    // fallback applies when the base pass failed or no light buffer could be had.
    if (lightBuffer != nullptr)
        BindPrePassTexture("_LightBuffer", *lightBuffer);
    else if (Texture2D* white = GetWhiteTexture())
        BindPrePassTexture("_LightBuffer", *white);

    // Bands left at zero make the ambient light equal from all directions. An ambient red of 0.5
    // is stored as about 1.772, and multiplying by the band 0 basis value, about 0.2821, gives 0.5
    // again. Without render settings the ambient light is zero.
    float sh[9][3] = {};
    if (const RenderSettings* settings = GetRenderSettings())
    {
        const ColorRGBAf ambient = settings->GetAmbientLightInActiveColorSpace();
        // 2 x the square root of pi: band 0 of a constant colour.
        sh[0][0] = ambient.r * 3.5449078f;
        sh[0][1] = ambient.g * 3.5449078f;
        sh[0][2] = ambient.b * 3.5449078f;
    }
    const LightmapSettings* lightmaps = GetLightmapSettings();
    PrePassBatch batch;
    int lastPass = -1;
    ChannelAssigns channels;
    bool hasChannels = false;
    for (const QueuedRenderObject& object : objects)
    {
        const int subShader = PrePassSubShader(object);
        if (subShader < 0)
            continue;
        const bool continues = batch.Continue(object, subShader, true);
        BaseRenderer& renderer = *object.node->renderer;
        device.SetInverseScale(object.node->transformInfo->invScale);
        ForEachPassOfKind(
            object, subShader, kPassPrePassFinal,
            [&](int pass)
            {
                // The stencil reference doesn't vary in this pass, so a change of pass is the one
                // reason to flush here; Continue has already flushed for a change of object state.
                if (pass != lastPass)
                    batch.Flush();
                if (!continues || pass != lastPass || batch.Pending() <= 1)
                {
                    // Lightmap and ambient values are set before SetPassWithShader, so they are in
                    // place when the pass is applied. They can be skipped for joining objects
                    // because Continue compared the lightmap index and tiling.
                    if (lightmaps != nullptr)
                        SetupObjectLightmaps(*lightmaps, object.lightmapIndex,
                                             object.staticBatchKey != 0 ? Vector4f(1, 1, 0, 0)
                                                                        : renderer.GetLightmapTilingOffset(),
                                             false);
                    SetSHConstants(sh);
                    const ChannelAssigns* applied = object.material->SetPassWithShader(pass, object.shader, subShader);
                    hasChannels = applied != nullptr;
                    if (hasChannels)
                        channels = *applied;
                    lastPass = pass;
                }
                if (hasChannels)
                    batch.Draw(object, channels);
            });
    }
    batch.Flush();
    // Switched off again so that draws after the final pass don't inherit it.
    device.SetSRGBWrite(false);
}
} // namespace

// Sorting layer, order and queue come first because they fix the drawing order. Lightmap, batch
// key and material follow, to bring objects that can share a batch next to each other; larger keys
// go first, so key 0 comes after positive ones. The comparisons are strict, so equal objects give
// false both ways, as std::sort requires.
bool ComparePrePassObjects(const QueuedRenderObject& a, const QueuedRenderObject& b)
{
    if (a.sortingLayer != b.sortingLayer)
        return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    if (a.queue != b.queue)
        return a.queue < b.queue;
    if (a.lightmapIndex != b.lightmapIndex)
        return a.lightmapIndex < b.lightmapIndex;
    if (a.staticBatchKey != b.staticBatchKey)
        return a.staticBatchKey > b.staticBatchKey;
    if (InstanceIDOf(a.material) != InstanceIDOf(b.material))
        return InstanceIDOf(a.material) < InstanceIDOf(b.material);
    if (a.sortDistance != b.sortDistance)
        return a.sortDistance > b.sortDistance;
    return a.sortingOrderValue > b.sortingOrderValue;
}

// Gives stencil bits 3 down to 0 to the first four layers, counted from layer 0, that some light
// excludes. With masks 0xFFFFFFFF and 0xFFFFFEFF the excluded set is 0x100, so layer 8 gets bit 3.
// Further excluded layers are counted but keep -1, which users of the table skip.
LayerStencilBits BuildLayerStencilBits(const std::vector<uint32_t>& lightCullingMasks)
{
    uint32_t all = 0xFFFFFFFFu;
    // A mask of 0 would mark all 32 layers as excluded and use up the four bits, so such a light
    // is left out.
    for (uint32_t mask : lightCullingMasks)
        if (mask != 0)
            all &= mask;
    const uint32_t excluded = ~all;
    LayerStencilBits table;
    int nextBit = 3;
    for (int layer = 0; layer < 32; ++layer)
    {
        table.bits[layer] = -1;
        if ((excluded & (1u << layer)) == 0)
            continue;
        ++table.excludedLayerCount;
        if (nextBit >= 0)
            table.bits[layer] = nextBit--;
    }
    return table;
}

// Builds the part of a light's stencil read mask that rejects its excluded layers. If layer 8
// holds bit 3, mask 0xFFFFFEFF gives 8; a mask with all layers set gives 0 at once, so no layer
// bit is tested.
int LayerExclusionBits(const LayerStencilBits& table, uint32_t cullingMask)
{
    if (cullingMask == 0xFFFFFFFFu)
        return 0;
    int bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && table.bits[layer] >= 0)
            bits |= 1 << table.bits[layer];
    return bits;
}

// Reorders the caller's list in place and fills the output. The final pass runs even when the base
// pass fails, then without a light buffer.
void RunPrePassRenderLoop(LoopContext& context, std::vector<QueuedRenderObject>& objects, bool linearColorSpace,
                          PrePassOutput& out)
{
    // Results of an earlier run are dropped first, since the passes append to the lists in the
    // output.
    out = PrePassOutput{};
    std::sort(objects.begin(), objects.end(), ComparePrePassObjects);
    Camera& camera = *context.camera;
    // Done before the base pass, which asks the camera's target for its depth surface.
    if (RenderTexture* target = camera.GetTargetTexture(); target != nullptr && !target->IsCreated())
        target->Create();

    // Masks come from all lights, not just those active for this camera. Without a light manager
    // the list stays empty and no layer gets a bit.
    std::vector<uint32_t> masks;
    if (LightManager* manager = GetLightManager())
        for (const Light* light : manager->GetAllLights())
            masks.push_back(light->GetCullingMask());
    const LayerStencilBits layers = BuildLayerStencilBits(masks);

    // The loop sets the stencil state itself until the final pass.
    Veltrace::RenderLoopState& loopState = Veltrace::GetRenderLoopState();
    // Saved and put back after the lighting, on the failure path too, so passes drawn from the
    // final pass on follow the earlier setting.
    const bool passStencil = loopState.passStencilAllowed;
    loopState.passStencilAllowed = false;
    PrePassTargets targets;
    RenderTexture* lightBuffer = nullptr;
    if (RenderBasePass(context, objects, layers, targets, out))
    {
        BindPrePassTexture("_CameraNormalsTexture", *targets.normals);
        // Depth has to be ready and bound before the lighting, whose shaders use it to find the
        // lit point.
        RenderTexture* depth = GetGfxDevice()->GetRenderer() == kRendererGLES30
                                   ? ResolveDepthTexture(out)
                                   : RenderDepthTexture(context, objects, out);
        if (depth != nullptr)
            BindPrePassTexture("_CameraDepthTexture", *depth);
        lightBuffer = RenderPrePassLighting(context, targets, layers, out);
    }
    loopState.passStencilAllowed = passStencil;
    GfxDevice& device = *GetGfxDevice();
    // The lighting leaves an equality test on the device, which would reject final-pass pixels
    // outside the last light's class.
    device.SetStencilState(
        device.CreateStencilState(MakeStencilState(255, 255, kFuncDisabled, kStencilOpKeep, kStencilOpKeep)), 0);
    RenderFinalPass(context, objects, targets, lightBuffer, linearColorSpace);
    if ((camera.GetDepthTextureMode() & kDepthTextureModeDepthNormals) != 0 && out.depthTexture != nullptr)
    {
        RenderDepthNormalsTexture(out);
        // Building the depth-normals texture made another target active, so the camera's own is
        // bound again for whatever draws next.
        camera.SetupRender(kRenderFlagSetRenderTarget);
    }
    // Leaves the device with the camera's view matrix and default normalization, whichever
    // branches ran above.
    device.SetViewMatrix(context.worldToCamera);
    device.SetNormalizationBackface(0, false);
}

} // namespace Orvex
