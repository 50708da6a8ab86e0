#pragma once

// What culling and the render loops see of anything that draws: the world
// transform and bounds (TransformInfo, copied into each visible node), the
// lightmap index and shadow flags, and the queries the queue sorts by.
// Renderer components carry it as a second base; the scene keeps pointers.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector4.h"
#include "engine/base/math/geometry/BoxHelpers.h"
#include "engine/core/object/PPtr.h"
#include "engine/shaders/CustomPropertyBlock.h"

#include <cstdint>
#include <memory>

namespace Orvex
{
class BatchableRenderer;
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
    void SetSortingKey(uint32_t key) { m_SortingKey = key; }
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
    LODGroup* m_LODGroup = nullptr;
    std::unique_ptr<CustomPropertyBlock> m_CustomProperties;
    TransformInfo m_TransformInfo;
};

} // namespace Orvex
