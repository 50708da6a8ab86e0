#pragma once

// Draws the mesh of its game object's filter, one submesh per material,
// following the mesh's edits and deletion through its user list. Under
// non-uniform scale it draws a hidden copy of the mesh with the scale
// applied, rebuilt lazily after scale changes or mesh edits.

#include "engine/mesh/Mesh.h"
#include "engine/mesh/Renderer.h"

namespace Orvex
{
class MeshRenderer : public Renderer
{
    ORVEX_OBJECT_CLASS(MeshRenderer, Renderer, kMeshRendererClassID)
public:
    MeshRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~MeshRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateLocalAABB() override;
    void SetSubsetIndex(int materialIndex, int subset) override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    // Final: the batch walk calls it without reaching the vtable.
    int GetStaticBatchKey() const final;
    // Final, as the queue reads their fields instead (UseQueueFields).
    int GetMaterialCount() const final { return Renderer::GetMaterialCount(); }
    PPtr<Material> GetMaterial(int index) const final { return Renderer::GetMaterial(index); }
    int GetSubsetIndex(int materialIndex) const final { return Renderer::GetSubsetIndex(materialIndex); }
    BatchableRenderer* GetBatchable() final { return this; }
    float GetSortingFudge() const final { return 0.0f; }
    int GetSortingOrder() const final { return 0; }
    int GetMeshSortKey() const override;
    // Adds the mesh to draw and the static batch key.
    BatchDrawState GetBatchDrawState() final;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh);
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    // The mesh to draw: the shared one, or its scaled copy under non-uniform scale.
    Mesh* GetMeshForRendering();
    bool HasScaledCopy() const { return m_ScaledMesh != nullptr; }
    // The lines that hold the material list's bounds and what GetMeshForRendering and
    // GetStaticBatchKey read, for queueing.
    [[gnu::always_inline]] void PrefetchDrawState() const final
    {
        __builtin_prefetch(&m_Materials);
        __builtin_prefetch(&m_SubsetIndices);
        __builtin_prefetch(&m_MeshChanged);
    }

private:
    void UpdateCachedMesh();
    void FreeScaledMesh();
    void OnTransformChanged(MessageData& data);
    void OnMeshBoundsChanged(MessageData& data);
    void OnMeshDeleted(MessageData& data);
    void OnMeshChanged(MessageData& data);

    // What drawing a batch reads, right after the renderer's subset indices.
    Mesh* m_CachedMesh = nullptr;
    Mesh* m_ScaledMesh = nullptr;
    bool m_ScaledStale = true;
    bool m_MeshChanged = false;
    PPtr<Mesh> m_Mesh;
    Matrix4x4f m_ScaledMatrix;
};

} // namespace Orvex
