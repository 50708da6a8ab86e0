/*
 * Builds pooled renderers for one submesh each and hands them to a camera's list or the scene's
 * list. The create functions allocate an object, and Place then links it to its mesh, fills the
 * base state and adds it to the list. The link runs both ways: the destructor leaves the mesh's
 * user list, and OnMeshDeleted clears the pointer when the mesh goes first. Render tests that
 * pointer before it touches the device.
 */
#include "engine/mesh/MeshIntermediateRenderer.h"

#include "engine/base/MemoryPool.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Camera.h"

#include <algorithm>

namespace Orvex
{
namespace
{
constexpr int kPoolBubbleBytes = 65536;

// The pool is a function-local static, so it is built on first use and doesn't depend on the order
// in which globals are initialised.
MemoryPool& MeshPool()
{
    static MemoryPool pool(false, "MeshIntermediateRenderer", sizeof(MeshIntermediateRenderer), kPoolBubbleBytes);
    return pool;
}

// A pool's block size is fixed when it is built and this class has a field more than its base, so
// it needs a pool of its own.
MemoryPool& SortingOrderPool()
{
    static MemoryPool pool(false, "MeshIntermediateRendererWithDistanceSortingOrder",
                           sizeof(MeshIntermediateRendererWithDistanceSortingOrder), kPoolBubbleBytes);
    return pool;
}

// A throwing operator new must not return null, because the new expression would go on to
// construct at that address. A failed allocation therefore becomes bad_alloc.
void* AllocateFrom(MemoryPool& pool, size_t size)
{
    void* block = pool.Allocate(size);
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

MeshIntermediateRenderer* Place(MeshIntermediateRenderer* renderer, const Matrix4x4f& matrix, Mesh* mesh,
                                const AABB& localBounds, PPtr<Material> material, int layer, bool castShadows,
                                bool receiveShadows, int subMeshIndex, Camera* camera)
{
    renderer->Initialize(mesh, subMeshIndex);
    // The base call is qualified because the two-argument Initialize hides it. It must come before
    // the list add, which reads the layer back through GetLayer.
    renderer->IntermediateRenderer::Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows);
    IntermediateRendererList& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : GetSceneIntermediateRenderers();
    list.Add(renderer, renderer->GetLayer());
    return renderer;
}

AABB BoundsOf(const Mesh* mesh)
{
    return mesh != nullptr ? mesh->GetBounds() : AABB(Vector3f(0, 0, 0), Vector3f(0, 0, 0));
}
} // namespace

void* MeshIntermediateRenderer::operator new(size_t size)
{
    return AllocateFrom(MeshPool(), size);
}

// Destructors are virtual here, so deleting through a base pointer still picks the operator delete
// of the object's real class and returns the block to the pool it came from.
void MeshIntermediateRenderer::operator delete(void* block)
{
    MeshPool().Deallocate(block);
}

void* MeshIntermediateRendererWithDistanceSortingOrder::operator new(size_t size)
{
    return AllocateFrom(SortingOrderPool(), size);
}

void MeshIntermediateRendererWithDistanceSortingOrder::operator delete(void* block)
{
    SortingOrderPool().Deallocate(block);
}

MeshIntermediateRenderer::~MeshIntermediateRenderer()
{
    if (m_Mesh != nullptr)
        m_Mesh->RemoveIntermediateUser(*this);
}

// Expects a fresh object, since it joins the new mesh's list without leaving an earlier one. With
// 3 submeshes, index 2 is kept while 3 or -1 becomes 0.
void MeshIntermediateRenderer::Initialize(Mesh* mesh, int subMeshIndex)
{
    m_Mesh = mesh;
    m_SubMeshIndex = subMeshIndex;
    if (mesh == nullptr)
        return;
    mesh->AddIntermediateUser(*this);
    if (subMeshIndex < 0 || subMeshIndex >= static_cast<int>(mesh->GetSubMeshCount()))
        m_SubMeshIndex = 0;
}

void MeshIntermediateRenderer::OnMeshDeleted()
{
    // With the pointer cleared, the destructor no longer calls RemoveIntermediateUser on a mesh
    // that is gone.
    m_Mesh = nullptr;
}

void MeshIntermediateRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    if (m_Mesh == nullptr || m_Mesh->GetSubMeshCount() == 0)
        return;
    if (const CustomPropertyBlock* block = GetPropertyBlock())
        GetGfxDevice()->SetMaterialProperties(*block);
    VBO* vbo = m_Mesh->GetSharedVBO(kChannelMaskAll & m_Mesh->GetAvailableChannels());
    if (vbo == nullptr)
        return;
    const uint32_t last = m_Mesh->GetSubMeshCount() - 1;
    // Here a too large index goes to the last submesh, not to 0 as in Initialize: with 3
    // submeshes, 7 draws submesh 2 and -1 draws submesh 0.
    const SubMesh& sub = m_Mesh->GetSubMesh(std::min<uint32_t>(static_cast<uint32_t>(std::max(subsetIndex, 0)), last));
    vbo->DrawVBO(channels, sub.firstByte, sub.indexCount, sub.topology, sub.firstVertex, sub.vertexCount);
}

MeshIntermediateRenderer* CreateMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, PPtr<Material> material,
                                                         int layer, bool castShadows, bool receiveShadows,
                                                         int subMeshIndex, Camera* camera)
{
    return CreateMeshIntermediateRenderer(matrix, mesh, BoundsOf(mesh), material, layer, castShadows, receiveShadows,
                                          subMeshIndex, camera);
}

MeshIntermediateRenderer* CreateMeshIntermediateRenderer(const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds,
                                                         PPtr<Material> material, int layer, bool castShadows,
                                                         bool receiveShadows, int subMeshIndex, Camera* camera)
{
    return Place(new MeshIntermediateRenderer(), matrix, mesh, localBounds, material, layer, castShadows,
                 receiveShadows, subMeshIndex, camera);
}

MeshIntermediateRenderer* CreateMeshIntermediateRendererWithDistanceSortingOrder(
    const Matrix4x4f& matrix, Mesh* mesh, const AABB& localBounds, PPtr<Material> material, int layer, bool castShadows,
    bool receiveShadows, int subMeshIndex, Camera* camera, int sortingOrder)
{
    return Place(new MeshIntermediateRendererWithDistanceSortingOrder(sortingOrder), matrix, mesh, localBounds,
                 material, layer, castShadows, receiveShadows, subMeshIndex, camera);
}

} // namespace Orvex
