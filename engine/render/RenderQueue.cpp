/*
 * Turns the nodes a camera's culling found into draw records, one per node and material slot, and
 * runs the render loops over them. Run is the entry: BuildQueue fills m_Parts[0] with the opaque
 * records and m_Parts[1] with the later queues, then the opaque part is drawn by the chosen
 * rendering path, the after-opaque image filters run, and the second part follows. The records
 * point into the cull results, whose nodes must neither move nor grow until Run is done. Textures
 * made by the pre-pass path stay registered until ReleaseTemporaries, which belongs after the
 * camera is drawn.
 */
#include "engine/render/RenderQueue.h"

#include "engine/core/scene/Transform.h"
#include "engine/render/CameraDepthTextures.h"
#include "engine/render/CullResults.h"
#include "engine/render/ForwardLighting.h"
#include "engine/render/GrabTextures.h"
#include "engine/render/PrePassRenderLoop.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererScene.h"
#include "engine/render/ShaderReplacement.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/internal/RenderLoopDraws.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
// An exponent of all ones marks infinity or NaN: 1.0f is 0x3F800000 and passes, infinity is
// 0x7F800000 and fails. The mask leaves the sign out, so negative infinity fails too.
bool IsFiniteScale(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (bits & 0x7F800000u) != 0x7F800000u;
}

// A queue's renderers share few materials: each material's object, shader and queue are looked up
// once per queue, not once per renderer. Nothing in the build changes a material or frees one.
class MaterialMemo
{
public:
    struct Entry
    {
        int instanceID = 0;
        Material* material = nullptr;
        Shader* shader = nullptr;
        int queue = 0;
    };

    // An id has one possible entry, and another id that falls on it overwrites it. The returned
    // pointer therefore holds its values only until the next Find.
    const Entry* Find(const PPtr<Material>& reference)
    {
        const int id = reference.GetInstanceID();
        // The top five bits of the 32-bit product choose one of 32 entries: id 1 gives 19, id 2
        // gives 7. The cast to unsigned makes the product wrap instead of overflowing.
        Entry& entry = m_Entries[static_cast<uint32_t>(id) * 2654435761u >> (32 - kBits)];
        // An unused entry has id 0 as well, so the id alone could match one that was never filled.
        if (entry.material != nullptr && entry.instanceID == id)
            return &entry;
        Material* material = reference;
        if (material == nullptr)
            material = Material::GetDefaultMaterial();
        if (material == nullptr)
            return nullptr;
        // An empty or dead reference is kept too, under its id, with the default material.
        entry = Entry{id, material, material->GetShader(), material->GetRenderQueue()};
        return &entry;
    }

private:
    static constexpr int kBits = 5;
    Entry m_Entries[1 << kBits];
};
} // namespace

void CameraRenderLoop::BuildQueue(CullResults& results)
{
    Camera& camera = *m_Context.camera;
    m_Context.cullResults = &results;
    m_Context.worldToCamera = camera.GetWorldToCameraMatrix();
    m_Context.viewport = RectfToRectInt(camera.GetPixelRect());
    m_Context.cameraPosition = camera.GetPosition();
    const int sortMode = camera.GetTransparencySortMode();
    // Mode 2 forces sorting by view depth, mode 1 by distance from the camera; any other mode
    // follows the camera's projection.
    m_Context.sortOrthographic = sortMode == 2 ? true : sortMode == 1 ? false : camera.GetOrthographic();
    m_Parts[0].clear();
    m_Parts[1].clear();

    const Matrix4x4f& view = m_Context.worldToCamera;
    Shader* replacement = results.replacementShader;
    const int replacementTag = results.replacementTag.empty() ? -1 : GetShaderTagID(results.replacementTag);
    MaterialMemo materials;
    // The scene changed since culling (a script before the render): its records may be out of date
    // or moved, so every node asks its renderer.
    const bool recordsHold = results.sceneVersion == GetRendererScene().GetVersion();
    for (size_t nodeIndex = 0; nodeIndex < results.nodes.size(); ++nodeIndex)
    {
        PrefetchNodeRenderers(results.nodes, nodeIndex, recordsHold);
        VisibleNode& node = results.nodes[nodeIndex];
        // An infinite or NaN inverse scale, as a division by a zero scale gives, drops the node
        // with all its material slots.
        if (!IsFiniteScale(node.transformInfo->invScale))
            continue;
        const RendererQueueRecord* record = recordsHold && node.HasQueueRecord() ? node.queueRecord : nullptr;
        const bool recorded = record != nullptr;
        if (recorded)
            node.TakeDrawState(*record);
        else
            node.CopyDrawState();
        BaseRenderer& renderer = *node.renderer; // read only without a record
        const Vector3f& center = node.transformInfo->worldAABB.m_Center;
        float distance;
        // Depth along the view axis only: the view matrix's third row applied to the centre of the
        // bounds, so a sideways shift does not change the order.
        if (m_Context.sortOrthographic)
            distance =
                view.Get(2, 0) * center.x + view.Get(2, 1) * center.y + view.Get(2, 2) * center.z + view.Get(2, 3);
        else
        {
            const Vector3f& c = m_Context.cameraPosition;
            const float dx = center.x - c.x, dy = center.y - c.y, dz = center.z - c.z;
            // Negated so that nearer means larger: 2 units away gives -4, 3 units -9. Squares keep
            // the order of the distances, so no root is needed.
            distance = -(dx * dx + dy * dy + dz * dz);
        }
        // What every slot's record takes of the renderer (or of its queue record), read once.
        int materialCount;
        BatchDrawState batchState;
        int staticBatchKey;
        uint16_t lightmapIndex;
        uint16_t sortingOrderValue;
        uint32_t sortingKey;
        if (recorded)
        {
            // Kinds with a record sort with no fudge and the order of their sorting key only.
            materialCount = record->materialCount;
            batchState.mesh = record->batchMesh;
            batchState.staticBatchKey = record->staticBatchKey;
            batchState.kind = record->batchKind;
            batchState.renderMode = record->batchRenderMode;
            staticBatchKey = record->staticBatchKey;
            lightmapIndex = record->lightmapIndex;
            sortingOrderValue = 0;
            sortingKey = record->sortingKey;
        }
        else
        {
            // A positive fudge makes the object count as farther away: -4 with a fudge of 1
            // becomes -5.
            distance -= renderer.QueueSortingFudge();
            materialCount = renderer.QueueMaterialCount();
            // A batch draw state asked for afresh goes into the scene's record at the next culling.
            const bool refreshes = renderer.HasQueueFields() && !renderer.IsQueueBatchStateCurrent();
            // The test for a stale state has to come before this call, which may itself bring the
            // state up to date and so hide that the record needs renewing.
            batchState = renderer.QueueBatchDrawState();
            if (refreshes)
                renderer.QueueRecordChanged();
            staticBatchKey = renderer.HasQueueFields() ? batchState.staticBatchKey : renderer.GetStaticBatchKey();
            lightmapIndex = static_cast<uint16_t>(renderer.GetLightmapIndexByte());
            sortingOrderValue = static_cast<uint16_t>(renderer.QueueSortingOrder());
            sortingKey = renderer.GetSortingKey();
        }
        // The key packs two signed 16-bit values, layer low and order high: 0x0003FFFF gives layer
        // -1 and order 3.
        const int16_t sortingLayer = static_cast<int16_t>(sortingKey & 0xFFFF);
        const int16_t sortingOrder = static_cast<int16_t>(sortingKey >> 16);
        for (int slot = 0; slot < materialCount; ++slot)
        {
            const MaterialMemo::Entry* known =
                materials.Find(recorded ? record->materials[slot] : renderer.QueueMaterial(slot));
            if (known == nullptr)
                continue;
            Material* material = known->material;
            Shader* shader = known->shader;
            int subShader = -1;
            int queue = known->queue;
            if (replacement != nullptr)
            {
                subShader = ChooseReplacementSubShader(shader, *replacement, replacementTag);
                if (subShader < 0)
                    continue;
                // A queue set on the material itself wins; otherwise the chosen replacement
                // subshader's queue counts, not that of the shader it replaces.
                if (material->GetCustomRenderQueue() < 0)
                    queue = replacement->GetRuntimeShader()->GetSubShaderRenderQueue(subShader);
                shader = replacement;
            }
            // Made in place: a record filled field by field on the stack and then copied is read back
            // wider than it was written, which stalls each copy.
            QueuedRenderObject& object =
                m_Parts[static_cast<int16_t>(queue) > kOpaqueQueueLimit ? 1 : 0].emplace_back();
            object.material = material;
            // The same 16-bit cast as in the choice of part, so that a record's queue always lies
            // on its part's side of the limit.
            object.queue = static_cast<int16_t>(queue);
            object.subsetIndex =
                recorded ? record->subsets[slot] : static_cast<uint16_t>(renderer.QueueSubsetIndex(slot));
            object.subShaderIndex = static_cast<int16_t>(subShader);
            object.materialSlot = static_cast<uint16_t>(slot);
            object.lightmapIndex = lightmapIndex;
            object.sortingOrderValue = sortingOrderValue;
            object.staticBatchKey = staticBatchKey;
            object.sortDistance = distance;
            object.node = &node;
            object.shader = shader;
            object.sortingLayer = sortingLayer;
            object.sortingOrder = sortingOrder;
            object.batchKind = batchState.kind;
            object.batchRenderMode = batchState.renderMode;
            object.batchMesh = batchState.mesh;
        }
    }
}

namespace
{
void ApplyImageFiltersAfterOpaque(Camera& camera)
{
    ImageFilters& filters = camera.GetImageFilters();
    const bool needsIntermediate = camera.NeedsIntermediateTarget();
    const bool skipsIntermediate = camera.SkipsIntermediateTarget();
    if (filters.HasFilters() && skipsIntermediate)
    {
        // The scene went straight to the back buffer: the filters read a copy of it.
        if (RenderTexture* source = filters.GetTextureForCamera(needsIntermediate, false))
        {
            const RectInt rect = RectfToRectInt(camera.GetPixelRect());
            source->GrabPixels(rect.x, rect.y, rect.width, rect.height);
            source->CorrectVerticalTexelSize(false);
        }
    }
    if (filters.GetOpaque().empty())
        return;
    filters.Run(camera.GetTargetTexture(), needsIntermediate, true, false, camera.GetHDR());
    // What is drawn next has to land on top of the filters' output, so that becomes the active
    // target, with the viewport left as it is. A scene drawn straight to the back buffer needs no
    // such switch.
    if (!skipsIntermediate)
        RenderTexture::SetActive(filters.GetCurrentTarget(), 0, -1, kRTActivateKeepViewport);
}
} // namespace

void CameraRenderLoop::Run(CullResults& results)
{
    BuildQueue(results);
    const int path = results.parameters.renderingPath;
    // Prepared before the first part and finished after the second, since the loops of both draw
    // with it.
    PrepareForwardLighting(m_Context, results, path != kRenderPathVertexLit);
    Camera& camera = *m_Context.camera;
    const bool linear = GetActiveColorSpace() == kColorSpaceLinear;
    // The bounds are half-open: with a limit of L this part covers 0 to L, the next one L + 1 to
    // kQueueEnd - 1. The custom renderer cursor picks by the same bounds, so no entry falls into
    // both parts.
    m_Context.queueStart = 0;
    m_Context.queueEnd = kOpaqueQueueLimit + 1;
    // Stays empty on the other paths: the depth textures passed on below are then null and no
    // temporary is registered.
    PrePassOutput prePass;
    if (path == kRenderPathPrePass)
    {
        RunPrePassRenderLoop(m_Context, m_Parts[0], linear, prePass);
        // Objects whose shader the pre-pass cannot use are drawn forward here, then added to the
        // depth textures, which do not hold them yet.
        if (!prePass.leftovers.empty())
        {
            RunForwardRenderLoop(m_Context, prePass.leftovers, true, false, true);
            RenderAddedDepthTextures(camera, prePass.depthTexture, prePass.depthNormalsTexture, prePass.leftovers,
                                     prePass.madeDepthTexture, true, true);
        }
    }
    else if (path == kRenderPathVertexLit)
        RunVertexLitRenderLoop(m_Context, m_Parts[0], true, true);
    else
        RunForwardRenderLoop(m_Context, m_Parts[0], true, true);

    ApplyImageFiltersAfterOpaque(camera);
    m_Context.queueStart = kOpaqueQueueLimit + 1;
    m_Context.queueEnd = kQueueEnd;
    if (path == kRenderPathVertexLit)
        RunVertexLitRenderLoop(m_Context, m_Parts[1], false, false);
    else
        RunForwardRenderLoop(m_Context, m_Parts[1], false, false);
    RenderAddedDepthTextures(camera, prePass.depthTexture, prePass.depthNormalsTexture, m_Parts[1],
                             prePass.madeDepthTexture, false, false);
    FinishForwardLighting(m_Context);
    // Only registered, not released: the textures may still be read after Run, until the camera is
    // done.
    for (RenderTexture* rt : prePass.temporaries)
        RegisterTemporary(rt);
    // The results belong to the caller. The records in m_Parts still point into them, but the next
    // BuildQueue clears these before adding its own.
    m_Context.cullResults = nullptr;
}

void CameraRenderLoop::RegisterTemporary(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    if (m_TemporaryCount == kMaxTemporaries)
    {
        // A render makes at most five; more would overrun the slots, so the extra goes back at once.
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->Release(texture);
        return;
    }
    m_Temporaries[m_TemporaryCount++] = texture;
}

void CameraRenderLoop::ReleaseTemporaries()
{
    // Without a pool the pointers are just dropped. The count goes back to 0, so a second call
    // hands no texture back twice.
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    for (int i = 0; i < m_TemporaryCount; ++i)
    {
        if (pool != nullptr)
            pool->Release(m_Temporaries[i]);
        m_Temporaries[i] = nullptr;
    }
    m_TemporaryCount = 0;
    ReleaseGrabTextures();
}

} // namespace Orvex
