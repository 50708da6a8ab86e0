#pragma once

// The intermediate renderer that draws one submesh of a mesh. It follows
// the mesh through the mesh's intermediate-user list: once the mesh is
// released it draws nothing. Blocks come from a fixed-size pool per class,
// since many are made and dropped every frame.

#include "engine/render/IntermediateRenderer.h"

namespace Orvex
{
class Camera;
class Mesh;

class MeshIntermediateRenderer : public IntermediateRenderer
{
public:
    MeshIntermediateRenderer() = default;
    ~MeshIntermediateRenderer() override;
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Links into the mesh's user list and clamps the submesh index (0 when out of range).
    void Initialize(Mesh* mesh, int subMeshIndex);

    void Render(int subsetIndex, const ChannelAssigns& channels) override;
    int GetSubsetIndex(int) const override { return m_SubMeshIndex; }
    void OnMeshDeleted() override;

    Mesh* GetMesh() const { return m_Mesh; }

protected:
    Mesh* m_Mesh = nullptr;
    int m_SubMeshIndex = 0;
};

class MeshIntermediateRendererWithDistanceSortingOrder : public MeshIntermediateRenderer
{
public:
    explicit MeshIntermediateRendererWithDistanceSortingOrder(int sortingOrder) : m_SortingOrder(sortingOrder) {}
    static void* operator new(size_t size);
    static void operator delete(void* block);

    int GetSortingOrder() const override { return m_SortingOrder; }

private:
    int m_SortingOrder;
};

// Made and put into the camera's list, or the scene's list when camera is
// null. Without a mesh the bounds are empty and nothing is drawn.
MeshIntermediateRenderer* CreateMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material,
                                                         int layer, bool castShadows, bool receiveShadows,
                                                         int subMeshIndex, Camera* camera);
MeshIntermediateRenderer* CreateMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                         PPtr<Material> material, int layer, bool castShadows,
                                                         bool receiveShadows, int subMeshIndex, Camera* camera);
MeshIntermediateRenderer* CreateMeshIntermediateRendererWithDistanceSortingOrder(
    const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, PPtr<Material> material, int layer, bool castShadows,
    bool receiveShadows, int subMeshIndex, Camera* camera, int sortingOrder);

} // namespace Orvex
