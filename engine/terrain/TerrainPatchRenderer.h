#pragma once

// One terrain's patch quad tree as one camera sees it. Each frame the
// terrain manager chooses the level of every part of the terrain from the
// camera and a pixel-error budget (SelectLOD), links the renderers of the
// neighbouring terrains, limits drawn neighbours to one level of difference
// (also across terrain borders) and walks the tree (UpdateNodes), which
// moves vertex buffers between drawn patches and a pool and reports every
// drawn patch with its stitched edge mask.

#include "engine/base/math/Vector3.h"
#include "engine/base/math/geometry/AABB.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Orvex
{
class Camera;
class Heightmap;
class Material;
class SplatPassMaterials;
class TerrainData;
class VBO;

enum TerrainSide : int
{
    kSideLeft = 0,
    kSideRight = 1,
    kSideTop = 2,
    kSideBottom = 3,
};

enum QuadTreeNodeState : int
{
    kNodeHidden = 0,
    kNodeSplit = 1,
    kNodeDrawn = 2,
};

enum QuadTreeNodeFlags : std::uint8_t
{
    kNodeNear = 1,           // within the base-map distance: drawn with the splat passes
    kNodeRebuildVertices = 2,
    kNodeRebuildIndices = 4,
};

struct QuadTreeNode
{
    VBO* buffer = nullptr;
    int indexCount = 0;
    int topology = 0;
    int vertexCount = 0;
    AABB localBounds;
    int edgeMask = -1;
    float error = 1.0f;
    int state = kNodeHidden;
    int previousState = kNodeHidden;
    int px = 0, py = 0, level = 0;
    AABB worldBounds;
    std::uint8_t flags = 0;
};

// What the level-of-detail choice needs of a camera.
struct PatchCameraView
{
    Vector3f position;
    float fieldOfView = 60.0f; // degrees
    float pixelHeight = 1.0f;
};

class TerrainPatchRenderer
{
public:
    TerrainPatchRenderer(PPtr<TerrainData> data, const Vector3f& position, int lightmapIndex);
    ~TerrainPatchRenderer();
    TerrainPatchRenderer(const TerrainPatchRenderer&) = delete;
    TerrainPatchRenderer& operator=(const TerrainPatchRenderer&) = delete;

    void LinkNeighbours(TerrainPatchRenderer* left, TerrainPatchRenderer* top, TerrainPatchRenderer* right,
                        TerrainPatchRenderer* bottom);
    void SelectLOD(const PatchCameraView& camera, int finestLevel, float pixelError, float baseMapDistance);
    void LimitLevelDifference();
    // Applies this frame's states: buffers of patches no longer drawn go to
    // the pool, drawn patches are marked for the rebuilds they need and
    // handed to submit.
    void UpdateNodes(const std::function<void(QuadTreeNode&)>& submit);
    // UpdateNodes with every drawn patch submitted to the camera: with the
    // splat-pass materials when near, the base-map material when far.
    void RenderPatches(Camera* camera, int layer, bool castShadows, Material* templateMaterial);

    void ReloadAll();
    void ReloadPrecomputedError();
    void UnloadBuffers();
    void ReloadBuffers() {}

    QuadTreeNode* FindNode(int px, int py, int level, TerrainPatchRenderer** owner = nullptr);
    int ComputeEdgeMask(const QuadTreeNode& node);
    VBO* AcquireBuffer();
    void ReleaseNodeBuffer(QuadTreeNode& node);

    // A neighbour whose terrain data still resolves, else null.
    const TerrainPatchRenderer* UsableNeighbour(int side) const;
    Heightmap* GetHeightmap() const;
    TerrainData* GetTerrainData() const;
    PPtr<TerrainData> GetTerrainDataRef() const { return m_TerrainData; }
    const Vector3f& GetPosition() const { return m_Position; }
    int GetLevels() const { return m_Levels; }
    std::vector<QuadTreeNode>& GetNodes() { return m_Nodes; }
    QuadTreeNode& GetNode(int px, int py, int level);
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    int GetPooledBufferCount() const { return static_cast<int>(m_BufferPool.size()); }

private:
    void BuildNodes();
    void ResetNodes();
    void RefineNode(QuadTreeNode& node);
    void SetSubtreeState(QuadTreeNode& node, int state);
    void RestrictNode(QuadTreeNode& node);
    void ForceSplit(TerrainPatchRenderer& owner, QuadTreeNode& node);
    void RenderNode(QuadTreeNode& node, const std::function<void(QuadTreeNode&)>& submit);
    void ReleaseSubtree(QuadTreeNode& node);
    QuadTreeNode& Child(const QuadTreeNode& node, int child);
    QuadTreeNode& Root() { return m_Nodes.back(); }
    bool IsNear(const QuadTreeNode& node) const;

    TerrainPatchRenderer* m_Neighbours[4] = {nullptr, nullptr, nullptr, nullptr}; // by TerrainSide
    Vector3f m_Scale{1, 1, 1};
    std::vector<QuadTreeNode> m_Nodes;
    int m_Levels = 0;
    Vector3f m_Position;
    Vector3f m_CameraPosition;
    int m_FinestLevel = 0;
    float m_DistanceFactor = 1.0f;
    float m_BaseMapDistanceSqr = 0.0f;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex = -1;
    std::vector<VBO*> m_BufferPool;
    std::unique_ptr<SplatPassMaterials> m_SplatMaterials;
};

} // namespace Orvex
