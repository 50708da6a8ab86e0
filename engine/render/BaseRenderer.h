#pragma once

// What culling and the render loops see of anything that draws: the world
// transform and bounds (TransformInfo, which each visible node points at), the
// lightmap index and shadow flags, and the queries the queue sorts by.
// Renderer components carry it as a second base; the scene keeps pointers.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector4.h"
#include "engine/base/math/geometry/AABB.h"
#include "engine/core/object/PPtr.h"
#include "engine/gfx/BatchRenderer.h"
#include "engine/shaders/CustomPropertyBlock.h"

#include <cstdint>
#include <memory>

namespace Orvex
{
class ChannelAssigns;
class Component;
class CustomPropertyBlock;
class LODGroup;
class Material;
class Shader;

// What a draw reads (matrix, scale, type) comes first, in as few cache lines as possible.
struct TransformInfo
{
    Matrix4x4f worldMatrix;
    float invScale = 1.0f;
    int transformType = 0; // bit 2: non-uniform scale
    AABB worldAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
    AABB localAABB{Vector3f(0, 0, 0), Vector3f(0, 0, 0)};
};

// What queueing reads of a renderer each frame, for kinds that keep it in plain fields and
// answer the queue's virtual queries from them alone (see UseQueueFields): where their material
// and subset lists are, their batch face, and their batch draw state as last asked for, asked
// again once the kind marks it stale. The first fields share the line of the renderer's flags.
struct RendererQueueFields
{
    const PPtr<Material>* materials = nullptr;
    int32_t materialCount = -1; // -1: ask the virtual queries
    BatchDrawState batchState;
    const uint32_t* subsets = nullptr; // null: each slot draws its own subset
    BatchableRenderer* batchable = nullptr;
    bool batchStateCurrent = false;
};

// A copy of what queueing reads of a renderer that keeps queue fields, for the renderer scene to
// keep beside its node: culling points the visible node at it, so that the queue streams through
// the scene's records in node order instead of reaching each renderer. Made again whenever one of
// its sources changes (see QueueRecordChanged). Not valid (materialCount < 0) for kinds without
// fields, more than kInlineSlots materials or a batch draw state not asked for since it went stale:
// the queue then asks the renderer.
struct alignas(64) RendererQueueRecord
{
    static constexpr int kInlineSlots = 2;

    BatchableRenderer* batchable = nullptr;
    Mesh* batchMesh = nullptr;
    int32_t staticBatchKey = 0;
    uint32_t customPropertiesHash = 0;
    uint32_t sortingKey = 0;
    Vector4f lightmapTilingOffset{1, 1, 0, 0};
    PPtr<Material> materials[kInlineSlots];
    uint16_t subsets[kInlineSlots] = {};
    int8_t materialCount = -1;
    uint8_t batchKind = 0;
    uint8_t batchRenderMode = 0;
    uint8_t rendererKind = 0;
    uint8_t lightmapIndex = 255;
    bool castShadows = false;
    bool receiveShadows = false;

    bool IsValid() const { return materialCount >= 0; }
};
static_assert(sizeof(RendererQueueRecord) == 64, "a queue record takes one cache line");

class BaseRenderer
{
public:
    explicit BaseRenderer(int rendererKind);
    virtual ~BaseRenderer();
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Draws one subset with the current pass's channels.
    virtual void Render(int subsetIndex, const ChannelAssigns& channels) = 0;
    // Recomputes the world matrix, inverse scale, local bounds (when dirty) and world bounds.
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    virtual int GetStaticBatchKey() const { return 0; }
    virtual int GetMeshSortKey() const { return 0; }
    virtual int GetSortingOrder() const { return 0; }
    // What the render loops hand the batch list; null draws on its own.
    virtual BatchableRenderer* GetBatchable() { return nullptr; }
    // Asks for the cache lines of the kind's own state that drawing reads; the loops call it
    // a few draws ahead, since sorted draws visit renderers in no memory order.
    virtual void PrefetchDrawState() const {}
    // Asks for the line of its material list; called after PrefetchDrawState has had time to bring
    // the line that says where the list is.
    virtual void PrefetchMaterialList() const {}
    // Lit by the scene's light probes (renderers that ask for them).
    virtual bool UsesLightProbes() const { return false; }
    // The component whose game object receives "OnWillRenderObject"; null for transient renderers.
    virtual Component* GetRendererComponent() { return nullptr; }
    // The scene moved this renderer's node.
    virtual void SetSceneHandle(int) {}
    // Index of this renderer's node in the renderer scene, -1 without one.
    virtual int GetSceneHandle() const { return -1; }

    // The queue's reads: the fields of a kind that keeps them, else the virtual queries.
    bool HasQueueFields() const { return m_QueueFields.materialCount >= 0; }
    int QueueMaterialCount() const { return HasQueueFields() ? m_QueueFields.materialCount : GetMaterialCount(); }
    PPtr<Material> QueueMaterial(int slot) const
    {
        return HasQueueFields() ? m_QueueFields.materials[slot] : GetMaterial(slot);
    }
    int QueueSubsetIndex(int slot) const
    {
        if (!HasQueueFields())
            return GetSubsetIndex(slot);
        return m_QueueFields.subsets == nullptr ? slot : static_cast<int>(m_QueueFields.subsets[slot]);
    }
    BatchableRenderer* QueueBatchable() { return HasQueueFields() ? m_QueueFields.batchable : GetBatchable(); }
    // Kinds with fields sort with no fudge and the order of their sorting key only.
    float QueueSortingFudge() const { return HasQueueFields() ? 0.0f : GetSortingFudge(); }
    int QueueSortingOrder() const { return HasQueueFields() ? 0 : GetSortingOrder(); }
    // The batch draw state; with fields, the one kept since the kind last marked it stale, whose
    // static batch key is the renderer's.
    BatchDrawState QueueBatchDrawState()
    {
        if (!HasQueueFields())
        {
            BatchableRenderer* batchable = GetBatchable();
            return batchable != nullptr ? batchable->GetBatchDrawState() : BatchDrawState{};
        }
        RendererQueueFields& fields = m_QueueFields;
        if (!fields.batchStateCurrent)
        {
            fields.batchState = fields.batchable->GetBatchDrawState();
            fields.batchStateCurrent = true;
        }
        return fields.batchState;
    }
    // The lines from the vtable pointer to the end of the queue fields.
    void PrefetchQueueRecord() const
    {
        const char* bytes = reinterpret_cast<const char*>(this);
        __builtin_prefetch(bytes);
        __builtin_prefetch(bytes + 64);
        __builtin_prefetch(&m_QueueFields.batchStateCurrent);
    }
    // The lines queueing reads after those: what a kind with fields holds in its lists, else the
    // kind's own state and then its list.
    void PrefetchQueueLists() const
    {
        if (HasQueueFields())
        {
            __builtin_prefetch(m_QueueFields.materials);
            if (m_QueueFields.subsets != nullptr)
                __builtin_prefetch(m_QueueFields.subsets);
        }
        else
            PrefetchDrawState();
    }
    void PrefetchQueueListData() const
    {
        if (!HasQueueFields())
            PrefetchMaterialList();
    }
    bool IsQueueBatchStateCurrent() const { return m_QueueFields.batchStateCurrent; }
    // What the batch draw state is made of changed (mesh, scale, subsets).
    void MarkBatchDrawStateStale()
    {
        m_QueueFields.batchStateCurrent = false;
        QueueRecordChanged();
    }
    // The record of what queueing reads, as of now (not valid when the queue must ask the renderer).
    void FillQueueRecord(RendererQueueRecord& record) const;
    // Something the queue record holds changed: the scene makes its copy again before it culls.
    void QueueRecordChanged();

    // The LOD group that claimed this renderer, or null.
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

    // Refreshes the transform data when dirty, then copies the world bounds.
    void GetWorldAABB(AABB& out);
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    // Refreshes when dirty and clears both flags.
    void RefreshTransformInfo();

    int GetLightmapIndex() const { return m_LightmapIndex == 255 ? -1 : m_LightmapIndex; }
    int GetLightmapIndexByte() const { return m_LightmapIndex; }
    // -1 is none; 256 or more (also other negatives) reports an error and stores none.
    void SetLightmapIndex(int index);
    bool IsLightmappedForRendering() const { return m_LightmapIndex < 254; }
    bool HasLightmapIndex() const { return m_LightmapIndex != 255; }
    int GetRendererKind() const { return m_RendererKind; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    bool GetCastShadows() const { return m_CastShadows; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    uint32_t GetSortingKey() const { return m_SortingKey; }
    // Order in the high half, layer value in the low half.
    void SetSortingKey(uint32_t key)
    {
        if (key == m_SortingKey)
            return;
        m_SortingKey = key;
        QueueRecordChanged();
    }
    int16_t GetSortingLayer() const { return static_cast<int16_t>(m_SortingKey & 0xFFFF); }
    int16_t GetSortingOrderValue() const { return static_cast<int16_t>(m_SortingKey >> 16); }
    uint32_t GetCustomPropertiesHash() const { return m_CustomPropertiesHash; }

    // Values that override the renderer's materials when it draws (null without a block). Whoever
    // changes the block through GetOrCreateCustomProperties computes the hash again.
    const CustomPropertyBlock* GetCustomProperties() const { return m_CustomProperties.get(); }
    CustomPropertyBlock& GetOrCreateCustomProperties();
    // Copies the block (an empty one removes it) and computes the hash.
    void SetPropertyBlock(const CustomPropertyBlock& block);
    // A hash of the block's values, 0 without a block; renderers batch only with equal hashes.
    uint32_t ComputeCustomPropertiesHash();
    // Writes the block's floats, vectors and matrices that the subshader reads into the material,
    // before the renderer draws with it.
    void ApplyCustomProperties(Material& material, const Shader* shader, int subShader) const;
    const Vector4f& GetLightmapTilingOffset() const { return m_LightmapTilingOffset; }

protected:
    // For a kind whose material count, materials, subset indices, batch face, sorting fudge and
    // order come from its lists and nothing else (the overrides final), so that the queue reads
    // them without a call. The kind tells SetQueueLists where its lists are after every change of
    // their size, and marks its batch draw state stale at every change of it.
    void UseQueueFields(BatchableRenderer& batchable)
    {
        m_QueueFields.materialCount = 0;
        m_QueueFields.batchable = &batchable;
        m_QueueFields.batchStateCurrent = false;
    }
    // `subsets` null when each slot draws its own subset.
    void SetQueueLists(const PPtr<Material>* materials, int count, const uint32_t* subsets)
    {
        m_QueueFields.materials = materials;
        m_QueueFields.materialCount = count;
        m_QueueFields.subsets = subsets;
        QueueRecordChanged();
    }

    // What queueing a draw reads shares the vtable pointer's line; culling reads the transform data.
    Vector4f m_LightmapTilingOffset{1, 1, 0, 0};
    uint8_t m_RendererKind;
    uint8_t m_LightmapIndex = 255;
    bool m_CastShadows = true;
    bool m_ReceiveShadows = true;
    bool m_IsVisibleInScene = false;
    bool m_TransformDirty = true;
    bool m_BoundsDirty = true;
    uint32_t m_CustomPropertiesHash = 0;
    uint32_t m_SortingKey = 0;
    RendererQueueFields m_QueueFields;
    LODGroup* m_LODGroup = nullptr;
    std::unique_ptr<CustomPropertyBlock> m_CustomProperties;
    TransformInfo m_TransformInfo;
};

} // namespace Orvex
