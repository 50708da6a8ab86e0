#pragma once

// The trees of one terrain as one camera sees them. A tree of axis-aligned
// splits over the instances culls regions at once; each frame every tree is
// a full mesh, a mesh squashed while it cross-fades, a billboard, or not
// drawn, by its horizontal distance. Mesh trees use renderers built once per
// reload in an arena and only re-parameterised (wind, squash, colour) per
// frame; distant leaves become one batched billboard mesh each, re-sorted
// only when the camera moves into another sector around the leaf.

#include "engine/base/LinearBlockAllocator.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/geometry/AABB.h"
#include "engine/render/RendererScene.h"
#include "engine/shaders/CustomPropertyBlock.h"

#include <memory>
#include <vector>

namespace Orvex
{
class Camera;
class Light;
class Material;
class Mesh;
class TreeDatabase;
class TreeImposterAtlas;
class TreeMeshIntermediateRenderer;
struct Plane;

constexpr int kMaxTreesPerLeaf = 500;

struct TreeCullingNode
{
    ~TreeCullingNode();

    std::vector<int> instances; // empty in inner nodes
    AABB bounds;
    Mesh* batchMesh = nullptr;
    int sortedSector = -1;
    int batchState = 0; // 0 none, 1 visible this frame, -1 awaiting release
    Vector3f splitNormal;
    float splitDistance = 0.0f;
    std::vector<int> prototypes;
    std::unique_ptr<TreeCullingNode> left, right;
};

// The distance bands of one frame from the billboard distance, tree distance and cross-fade length.
struct TreeDistances
{
    float billboardStart; // S: full meshes below
    float crossFade;      // C
    float meshRange;      // R = S + C: billboards from here
    TreeDistances(float billboardDistance, float treeDistance, float crossFadeLength);
};

// 0..8 around the box seen from above; 4 when the camera is over it.
int TreeBillboardSector(const AABB& bounds, const Vector3f& camera);

class TerrainTreeRenderer
{
public:
    // withImposters false: no imposter atlas (tests without a graphics device).
    TerrainTreeRenderer(TreeDatabase& trees, const Vector3f& position, int lightmapIndex, bool withImposters = true);
    ~TerrainTreeRenderer();
    TerrainTreeRenderer(const TerrainTreeRenderer&) = delete;
    TerrainTreeRenderer& operator=(const TerrainTreeRenderer&) = delete;

    bool IsActive() const { return m_Trees != nullptr && m_Root != nullptr; }
    void ReloadTrees();
    void Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                float crossFadeLength, int layer);
    // The classification of one frame, without drawing.
    void Cull(const Vector3f& cameraPosition, const Plane* planes, int planeCount, float billboardDistance,
              float treeDistance, float crossFadeLength);
    void CollectMeshTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) const;
    // Wind, bending, squash and colour of this frame's mesh trees.
    void UpdateMeshTrees(const Vector3f& cameraForward, int layer);
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    const std::vector<int>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<int>& GetNearBillboards() const { return m_NearBillboards; }
    const std::vector<TreeCullingNode*>& GetVisibleBatches() const { return m_VisibleBatches; }
    const TreeCullingNode* GetRoot() const { return m_Root.get(); }
    const CustomPropertyBlock* GetMeshTreeProperties(int instance, int material) const;
    TreeImposterAtlas* GetAtlas() const { return m_Atlas.get(); }
    Mesh* GetNearBillboardMesh() const { return m_NearMesh; }

    // Writes the billboard quads (and, when asked, indices) of the trees into the mesh.
    void BuildBillboardMesh(Mesh& mesh, const std::vector<int>& trees, bool withIndices) const;

private:
    std::unique_ptr<TreeCullingNode> BuildNode(std::vector<int> instances, int maxPerLeaf);
    void CullNode(TreeCullingNode& node, const Vector3f& camera, const Plane* planes, int planeCount);
    void EnsureBatchMesh(TreeCullingNode& leaf, const Vector3f& camera);
    void CreateTreeRenderers(int instance);
    void DestroyTreeRenderers();
    void SetLights(const std::vector<Light*>& lights) const;
    void SetBillboardCameraProperties(const Vector3f& cameraPosition);
    void Submit(Mesh& mesh, int layer, Camera& camera);
    AABB TreeBounds(int instance) const;
    Vector3f TreePosition(int instance) const;

    TreeDatabase* m_Trees = nullptr;
    Material* m_BillboardMaterial = nullptr;
    CustomPropertyBlock m_BillboardProperties;
    Vector3f m_TerrainSize;
    Vector3f m_Position;
    std::unique_ptr<TreeCullingNode> m_Root;
    float m_TreeDistanceSqr = 0.0f;
    float m_CrossFade = 0.0f;
    float m_MeshRangeSqr = 0.0f;
    int m_LightmapIndex = -1;
    Mesh* m_NearMesh = nullptr;
    std::vector<int> m_MeshTrees;
    std::vector<int> m_NearBillboards;
    std::vector<TreeCullingNode*> m_VisibleBatches;
    std::unique_ptr<TreeImposterAtlas> m_Atlas;
    LinearBlockAllocator m_Arena{8192};
    std::vector<TreeMeshIntermediateRenderer*> m_Renderers;
    std::vector<SceneNode> m_RendererNodes;
    std::vector<AABB> m_RendererBounds;
    struct Range
    {
        int first = -1;
        int count = 0;
    };
    std::vector<Range> m_Ranges;
};

} // namespace Orvex
