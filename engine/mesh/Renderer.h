#pragma once

// The component base of everything that draws: its materials (one per
// submesh unless subset indices say otherwise), enabled flag, shadow and
// lightmap settings, sorting layer and order, and its node in the renderer
// scene. Renderers that may need to enter the scene wait in one list that
// UpdateDirtyRenderers walks once per frame before cameras render.

#include "engine/core/scene/Component.h"
#include "engine/gfx/BatchRenderer.h"
#include "engine/render/BaseRenderer.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Material;

class Renderer : public Component, public BaseRenderer, public BatchableRenderer
{
    ORVEX_OBJECT_CLASS(Renderer, Component, kRendererClassID)
public:
    Renderer(MemoryLabel label, ObjectCreationMode mode, int rendererKind);
    ~Renderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;

    // BaseRenderer.
    void UpdateTransformInfo() override;
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return static_cast<int>(m_Materials.size()); }
    PPtr<Material> GetMaterial(int index) const override { return m_Materials[index]; }
    int GetSubsetIndex(int materialIndex) const override;
    Component* GetRendererComponent() override { return this; }
    void SetSceneHandle(int handle) override { m_SceneHandle = handle; }
    // BatchableRenderer: the batch list knows renderers by their kind.
    int GetBatchRendererKind() const override { return m_RendererKind; }
    void RenderSubmesh(int submesh, const ChannelAssigns& channels) override { Render(submesh, channels); }
    BatchableRenderer* GetBatchable() override { return this; }
    bool UsesLightProbes() const override { return m_UseLightProbes; }
    void PrefetchMaterialList() const override { __builtin_prefetch(m_Materials.data()); }
    virtual void UpdateLocalAABB() {}
    virtual void SetSubsetIndex(int materialIndex, int subset);

    void SetMaterialCount(int count);
    void SetMaterial(Material* material, int index);
    void ClearSubsetIndices();
    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    void SetShowInScene(bool show);
    bool ShouldBeInScene() const;
    int GetSceneHandle() const override { return m_SceneHandle; }
    bool IsVisible() const { return m_IsVisibleInScene; }
    void SetSortingOrder(int order);
    void SetStaticBatchRoot(PPtr<Component> root) { m_StaticBatchRoot = root; }
    // The layer's unique ID and its position relative to the default layer; nothing when the ID is unchanged.
    void SetSortingLayer(uint32_t uniqueID, int position);
    void MarkSceneNodeDirty();
    void SetTransformDirty();
    void UpdateSceneRegistration();
    void RemoveFromScene();

    // Brings every waiting renderer into or out of the scene.
    static void UpdateDirtyRenderers();

protected:
    // Tells the queue fields, when the kind uses them, where the lists are now.
    void SyncQueueLists();
    void LinkForSceneUpdate();
    void UnlinkFromSceneUpdate();
    void UpdateSceneNode();
    void FixSubsetIndices();
    void OnTransformChanged(MessageData& data);
    void OnLayersChanged();

    int m_SceneHandle = -1;
    bool m_WaitsForSceneUpdate = false;
    std::vector<PPtr<Material>> m_Materials;
    PPtr<Component> m_StaticBatchRoot;
    bool m_Enabled = true;
    bool m_ShowInScene = true;
    bool m_UseLightProbes = false;
    PPtr<Component> m_LightProbeAnchor;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    int16_t m_SortingLayer = 0;
    // Last, so that the state a derived kind reads to draw a batch can follow it on one line.
    std::vector<uint32_t> m_SubsetIndices;
};

} // namespace Orvex
