/*
 * Draws one terrain patch, building its buffers at the last moment. Create allocates from a shared
 * pool and registers the renderer, SetNode then links it to a patch, and Render does nothing until
 * that link exists. Buffer, counts and rebuild flags live in the node and not here, so several
 * renderers of one node share a single build.
 */
#include "engine/terrain/QuadTreeNodeRenderer.h"

#include "engine/base/MemoryPool.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/render/Camera.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/PatchMeshes.h"
#include "engine/terrain/PatchVertices.h"
#include "engine/terrain/TerrainPatchRenderer.h"

#include <new>

namespace Orvex
{
namespace
{
MemoryPool& Pool()
{
    static MemoryPool pool(false, "QuadTreeNodeRenderer", sizeof(QuadTreeNodeRenderer), 65536);
    return pool;
}
} // namespace

void* QuadTreeNodeRenderer::operator new(size_t size)
{
    void* block = Pool().Allocate(size);
    // A new expression does not test the result of a throwing operator new, so a null block has to
    // become an exception here.
    if (block == nullptr)
        throw std::bad_alloc();
    return block;
}

void QuadTreeNodeRenderer::operator delete(void* block)
{
    Pool().Deallocate(block);
}

QuadTreeNodeRenderer* QuadTreeNodeRenderer::Create(const Matrix4x4f& matrix, const AABB& localBounds,
                                                   PPtr<Material> material, int layer, bool castShadows,
                                                   bool receiveShadows, Camera* camera)
{
    auto* renderer = new QuadTreeNodeRenderer();
    // No mesh is given, because the geometry comes from the node at draw time. The second call
    // sets the matrix, bounds and layer, and so precedes list.Add, which takes the layer from the
    // renderer.
    renderer->MeshIntermediateRenderer::Initialize(nullptr, 0);
    renderer->IntermediateRenderer::Initialize(matrix, localBounds, material, layer, castShadows, receiveShadows);
    IntermediateRendererList& list =
        camera != nullptr ? camera->GetIntermediateRenderers() : GetSceneIntermediateRenderers();
    list.Add(renderer, renderer->GetLayer());
    return renderer;
}

void QuadTreeNodeRenderer::Render(int, const ChannelAssigns& channels)
{
    if (m_Patches == nullptr || m_Node == nullptr)
        return;
    Heightmap* map = m_Patches->GetHeightmap();
    if (map == nullptr)
        return;
    QuadTreeNode& node = *m_Node;
    if (node.buffer == nullptr)
    {
        node.buffer = m_Patches->AcquireBuffer();
        if (node.buffer == nullptr)
            return;
        // A newly acquired buffer holds nothing of this node yet, so both halves must be filled
        // whatever the flags said before. If none could be acquired, the flags stay as they are
        // and the next draw tries again.
        node.flags |= kNodeRebuildVertices | kNodeRebuildIndices;
    }
    if (node.flags & kNodeRebuildVertices)
    {
        BuildPatchVertexBuffer(*map, *node.buffer, node, m_Patches);
        node.flags &= static_cast<std::uint8_t>(~kNodeRebuildVertices);
    }
    // Tested apart from the vertices, so a node with only this flag set gets a new strip and keeps
    // its vertex data.
    if (node.flags & kNodeRebuildIndices)
    {
        BuildPatchIndexBuffer(*node.buffer, node, node.edgeMask);
        node.flags &= static_cast<std::uint8_t>(~kNodeRebuildIndices);
    }
    if (const CustomPropertyBlock* block = GetPropertyBlock())
        GetGfxDevice()->SetMaterialProperties(*block);
    // The index count and topology were stored by BuildPatchIndexBuffer, so this must follow the
    // rebuild steps.
    node.buffer->DrawVBO(channels, 0, static_cast<std::uint32_t>(node.indexCount), node.topology, 0,
                         static_cast<std::uint32_t>(kPatchVertexCount));
}

} // namespace Orvex
