#pragma once

// The per-frame renderer of one drawn terrain patch and one material. Its
// vertex and index data are (re)built when it is first drawn, so patches
// that culling drops cost nothing. Blocks come from a pool of their own.

#include "engine/mesh/MeshIntermediateRenderer.h"

namespace Orvex
{
class TerrainPatchRenderer;
struct QuadTreeNode;

class QuadTreeNodeRenderer final : public MeshIntermediateRenderer
{
public:
    static void* operator new(size_t size);
    static void operator delete(void* block);

    // Made and put into the camera's list (the scene's without a camera).
    static QuadTreeNodeRenderer* Create(const Matrix4x4f& matrix, const AABB& localBounds, PPtr<Material> material,
                                        int layer, bool castShadows, bool receiveShadows, Camera* camera);

    void SetNode(TerrainPatchRenderer* patches, QuadTreeNode* node)
    {
        m_Patches = patches;
        m_Node = node;
    }
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

private:
    TerrainPatchRenderer* m_Patches = nullptr;
    QuadTreeNode* m_Node = nullptr;
};

} // namespace Orvex
