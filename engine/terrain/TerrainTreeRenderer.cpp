/*
 * Draws a terrain's trees by horizontal distance: near ones as meshes, farther ones as
 * camera-facing billboards, grouped into one mesh per leaf of a binary tree where a whole leaf is
 * far enough away. Construction builds that tree and a lasting renderer per submesh of each
 * instance; Render then culls, sets the shader inputs, submits the billboards and updates the mesh
 * trees, which CollectMeshTreeRenderers hands out. Cull has to come first, because it fills the
 * lists and the squared distances that the later steps read. Lists, leaves and ranges store
 * instance numbers, so a change to the instances calls for ReloadTrees.
 */
#include "engine/terrain/TerrainTreeRenderer.h"

#include "engine/base/Log.h"
#include "engine/base/math/PerlinNoise.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/base/math/WindZones.h"
#include "engine/base/math/geometry/BoxMath.h"
#include "engine/base/math/geometry/FrustumGeometry.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshIntermediateRenderer.h"
#include "engine/player/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/lighting/Light.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/terrain/SplatPassMaterials.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/TreeDatabase.h"
#include "engine/terrain/TreeImposterAtlas.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
// A mesh-tree renderer living in the tree renderer's arena: destroyed in
// place, never deleted.
class TreeMeshIntermediateRenderer final : public MeshIntermediateRenderer
{
public:
    // Both deletes are empty because the arena owns the memory and takes it back as a whole in
    // DestroyTreeRenderers. The two-argument one pairs with the placement new in case a
    // constructor throws.
    static void* operator new(size_t, void* place) { return place; }
    static void operator delete(void*, void*) {}
    static void operator delete(void*) {}

    void SetLayerAndShadows(int layer, bool shadows)
    {
        // A layer of 32 or more falls back to 0.
        m_Layer = layer < 32 ? layer : 0;
        m_CastShadows = shadows;
        m_ReceiveShadows = shadows;
    }
};

namespace
{
constexpr float kPi = 3.14159265f;

// Directions from a leaf towards the camera, indexed by TreeBillboardSector: rows run from +z to
// -z, columns from -x to +x. Entry 4 is zero, for a camera above or inside the box.
const Vector3f kSectorDirections[9] = {{-1, 0, 1}, {0, 0, 1},   {1, 0, 1},  {-1, 0, 0}, {0, 0, 0},
                                       {1, 0, 0},  {-1, 0, -1}, {0, 0, -1}, {1, 0, -1}};

Vector3f Scale(const Vector3f& a, const Vector3f& b)
{
    return Vector3f(a.x * b.x, a.y * b.y, a.z * b.z);
}

// The box's own height stands for the point's, so only x and z count.
float HorizontalSqrDistance(const Vector3f& point, const AABB& box)
{
    return SqrDistancePointAABB(Vector3f(point.x, box.m_Center.y, point.z), box);
}

// Boxes are stored as centre and half size, so the union goes through the corners. A box of zero
// size adds a single point, which BuildNode relies on.
void Encapsulate(AABB& box, const AABB& other)
{
    const Vector3f lo(std::min(box.m_Center.x - box.m_Extent.x, other.m_Center.x - other.m_Extent.x),
                      std::min(box.m_Center.y - box.m_Extent.y, other.m_Center.y - other.m_Extent.y),
                      std::min(box.m_Center.z - box.m_Extent.z, other.m_Center.z - other.m_Extent.z));
    const Vector3f hi(std::max(box.m_Center.x + box.m_Extent.x, other.m_Center.x + other.m_Extent.x),
                      std::max(box.m_Center.y + box.m_Extent.y, other.m_Center.y + other.m_Extent.y),
                      std::max(box.m_Center.z + box.m_Extent.z, other.m_Center.z + other.m_Extent.z));
    box = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
}

// Alpha is not a colour channel and passes through unconverted.
ColorRGBAf ToActiveSpace(ColorRGBAf c)
{
    if (GetActiveColorSpace() != kColorSpaceLinear)
        return c;
    return ColorRGBAf{GammaToLinearSpace(c.r), GammaToLinearSpace(c.g), GammaToLinearSpace(c.b), c.a};
}

void SetGlobalVector(const FastPropertyName& name, const Vector4f& value)
{
    Veltrace::GetGlobalPropertySheet().SetVector(name.id, value);
}

// The caller owns the mesh and must end it with DestroySingleObject. The result can be null, so
// callers check it before use.
Mesh* CreateBillboardMesh(bool dynamic)
{
    Mesh* mesh = ProduceObject<Mesh>();
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    mesh->SetHideFlags(kTerrainDontSaveHideFlags);
    mesh->SetName("tree billboard");
    // Set for the near mesh, whose vertices are rewritten whenever Render finds near billboards;
    // leaf meshes keep their vertices.
    if (dynamic)
        mesh->MarkDynamic();
    return mesh;
}
} // namespace

// A leaf owns its batch mesh, so dropping the root also frees the meshes of the leaves below it.
TreeCullingNode::~TreeCullingNode()
{
    if (batchMesh != nullptr)
        DestroySingleObject(batchMesh);
}

// Splits the range into meshes, a cross-fade band and billboards. Distances of 50 for billboards
// and 200 for trees with a fade of 20 give meshes up to 70. With a tree distance of 60 the fade is
// cut to 10, so meshRange ends at 60 and never passes the tree distance.
TreeDistances::TreeDistances(float billboardDistance, float treeDistance, float crossFadeLength)
{
    billboardStart = std::min(billboardDistance, treeDistance);
    // A negative fade length counts as no fade.
    crossFade = crossFadeLength < 0.0f ? 0.0f : std::min(crossFadeLength, treeDistance - billboardStart);
    meshRange = billboardStart + crossFade;
}

// Places the camera in a 3 by 3 grid around the box as seen from above. For a box from 0 to 10 in
// x and z, a camera at x 5, z 20 is in column 1, row 0, which gives sector 1 and the direction +z.
int TreeBillboardSector(const AABB& bounds, const Vector3f& camera)
{
    const float minX = bounds.m_Center.x - bounds.m_Extent.x, maxX = bounds.m_Center.x + bounds.m_Extent.x;
    const float minZ = bounds.m_Center.z - bounds.m_Extent.z, maxZ = bounds.m_Center.z + bounds.m_Extent.z;
    const int column = camera.x <= minX ? 0 : (camera.x <= maxX ? 1 : 2);
    const int row = camera.z > maxZ ? 0 : (camera.z > minZ ? 1 : 2);
    return 3 * row + column;
}

TerrainTreeRenderer::TerrainTreeRenderer(TreeDatabase& trees, const Vector3f& position, int lightmapIndex,
                                         bool withImposters)
    : m_Position(position), m_LightmapIndex(lightmapIndex)
{
    bool hasMaterials = false;
    for (const auto& prototype : trees.GetPrototypeData())
        hasMaterials = hasMaterials || !prototype->materials.empty();
    // Leaving here keeps m_Trees null, which also turns ReloadTrees into a no-op.
    if (!hasMaterials)
        return;
    m_Trees = &trees;
    m_TerrainSize = trees.GetOwner() != nullptr ? trees.GetOwner()->GetHeightmap().TerrainSize() : Vector3f(1, 1, 1);
    if (withImposters)
        m_Atlas = std::make_unique<TreeImposterAtlas>(trees);
    Shader* shader = FindTerrainShader("Hidden/TerrainEngine/BillboardTree");
    if (shader == nullptr)
    {
        ErrorString("Unable to find shaders used for the terrain engine. Please include Nature/Terrain/Diffuse "
                    "shader in Graphics settings.");
        shader = FindTerrainShader("Diffuse");
    }
    // If even the fallback shader is not found, the material stays null and Submit skips the
    // billboards; mesh trees do not need it.
    if (shader != nullptr)
    {
        m_BillboardMaterial = Material::CreateMaterial(*shader, kTerrainOwnedHideFlags);
        static const FastPropertyName mainTex("_MainTex");
        if (m_Atlas != nullptr && m_BillboardMaterial->HasProperty(mainTex))
            m_BillboardMaterial->SetTexture(mainTex, m_Atlas->GetTexture());
    }
    if (!trees.GetInstances().empty() && !trees.GetPrototypes().empty())
    {
        std::vector<int> all(trees.GetInstances().size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        m_Root = BuildNode(std::move(all), kMaxTreesPerLeaf);
        // Runs once per instance in database order, because m_Ranges is indexed by instance
        // number.
        for (size_t i = 0; i < trees.GetInstances().size(); ++i)
            CreateTreeRenderers(static_cast<int>(i));
    }
}

TerrainTreeRenderer::~TerrainTreeRenderer()
{
    // This must run while the leaves still exist, since the list holds plain pointers into the
    // tree under m_Root.
    for (TreeCullingNode* batch : m_VisibleBatches)
        if (batch->batchMesh != nullptr)
        {
            DestroySingleObject(batch->batchMesh);
            // Without the null, the leaf's own destructor would destroy the mesh a second time
            // when m_Root goes.
            batch->batchMesh = nullptr;
        }
    if (m_NearMesh != nullptr)
        DestroySingleObject(m_NearMesh);
    if (m_BillboardMaterial != nullptr)
        DestroySingleObject(m_BillboardMaterial);
    DestroyTreeRenderers();
    m_Atlas.reset();
    m_Root.reset();
}

Vector3f TerrainTreeRenderer::TreePosition(int instance) const
{
    return TreeDatabase::WorldPosition(m_Trees->GetInstances()[instance], m_Position, m_TerrainSize);
}

// Width scale stretches x and z, height scale y, both measured from the tree's foot. A prototype
// box with centre y 5 and half height 5, at scale 2 on ground of height 10, gets centre 20 and
// half height 10, so it spans 10 to 30.
AABB TerrainTreeRenderer::TreeBounds(int instance) const
{
    const TreeInstance& tree = m_Trees->GetInstances()[instance];
    const Vector3f p = TreePosition(instance);
    const auto& prototypes = m_Trees->GetPrototypeData();
    // An index without a prototype yields a box of zero size at the tree's position instead of an
    // out-of-range read.
    if (tree.index < 0 || tree.index >= static_cast<int>(prototypes.size()))
        return AABB(p, Vector3f());
    const AABB& b = prototypes[tree.index]->bounds;
    const Vector3f scale(tree.widthScale, tree.heightScale, tree.widthScale);
    return AABB(p + Scale(b.m_Center, scale), Scale(b.m_Extent, scale));
}

// Splits the instances recursively until a leaf is small enough. The list must not be empty, as
// the first entry seeds the bounds; the recursion keeps to this by passing on non-empty halves
// only.
std::unique_ptr<TreeCullingNode> TerrainTreeRenderer::BuildNode(std::vector<int> instances, int maxPerLeaf)
{
    auto node = std::make_unique<TreeCullingNode>();
    node->bounds = AABB(TreePosition(instances.front()), Vector3f());
    // Kept apart from the full bounds so that the split depends on where the trees stand and not
    // on how large their crowns are.
    AABB positions = node->bounds;
    for (int i : instances)
    {
        Encapsulate(node->bounds, TreeBounds(i));
        Encapsulate(positions, AABB(TreePosition(i), Vector3f()));
        node->prototypes.push_back(m_Trees->GetInstances()[i].index);
    }
    std::sort(node->prototypes.begin(), node->prototypes.end());
    node->prototypes.erase(std::unique(node->prototypes.begin(), node->prototypes.end()), node->prototypes.end());
    node->instances = std::move(instances);
    // The second test ends the recursion for trees that share one spot, which no plane could
    // separate however many there are.
    if (static_cast<int>(node->instances.size()) <= maxPerLeaf ||
        (positions.m_Extent.x < 1e-6f && positions.m_Extent.z < 1e-6f))
        return node;
    // Cuts the longer side in the middle. Trees with x from 0 to 100 and z from 0 to 40 have half
    // sizes 50 and 20, so the normal is +x and the distance -50: a tree at x 70 gives 20 and goes
    // left, one at 30 gives -20 and goes right.
    node->splitNormal = positions.m_Extent.x > positions.m_Extent.z ? Vector3f(1, 0, 0) : Vector3f(0, 0, 1);
    node->splitDistance = -Dot(node->splitNormal, positions.m_Center);
    std::vector<int> left, right;
    for (int i : node->instances)
        (Dot(node->splitNormal, TreePosition(i)) + node->splitDistance > 0 ? left : right).push_back(i);
    // An empty side would hand the same list down again without end. The node still has its
    // instances at this point, so it is returned as a complete, oversized leaf.
    if (left.empty() || right.empty())
        return node;
    // Inner nodes keep just bounds and plane; CullNode tells them from leaves by their left child.
    node->instances.clear();
    node->prototypes.clear();
    node->left = BuildNode(std::move(left), maxPerLeaf);
    node->right = BuildNode(std::move(right), maxPerLeaf);
    return node;
}

void TerrainTreeRenderer::CreateTreeRenderers(int instance)
{
    // The slot is pushed before any early return, so a tree without prototype or mesh still
    // occupies its place and later instances keep matching their ranges.
    m_Ranges.push_back(Range());
    const TreeInstance& tree = m_Trees->GetInstances()[instance];
    const auto& prototypes = m_Trees->GetPrototypeData();
    if (tree.index < 0 || tree.index >= static_cast<int>(prototypes.size()))
        return;
    const TreePrototypeData& prototype = *prototypes[tree.index];
    Mesh* mesh = prototype.mesh.Get();
    if (mesh == nullptr)
        return;
    Matrix4x4f matrix;
    matrix.SetTranslate(TreePosition(instance));
    AABB bounds = mesh->GetBounds();
    // The matrix holds only the translation, as the shader gets the scale through _Scale. The
    // bounds therefore have to be scaled here by hand.
    bounds.m_Extent = Scale(bounds.m_Extent, Vector3f(tree.widthScale, tree.heightScale, tree.widthScale));
    bounds.m_Center.y += bounds.m_Extent.y * (tree.heightScale - 1.0f);
    // A submesh needs a material and the other way round, so a surplus on either side gets no
    // renderer.
    const int n = std::min(static_cast<int>(prototype.materials.size()), static_cast<int>(mesh->GetSubMeshCount()));
    m_Ranges.back() = Range{static_cast<int>(m_Renderers.size()), n};
    for (int j = 0; j < n; ++j)
    {
        void* place = m_Arena.Allocate(sizeof(TreeMeshIntermediateRenderer), alignof(TreeMeshIntermediateRenderer));
        auto* renderer = new (place) TreeMeshIntermediateRenderer();
        renderer->MeshIntermediateRenderer::Initialize(mesh, j);
        // UpdateMeshTrees replaces the layer and shadow settings given here before the renderer is
        // used for a frame.
        renderer->IntermediateRenderer::Initialize(matrix, bounds, prototype.materials[j], 0, false, false);
        m_Renderers.push_back(renderer);
        SceneNode node;
        node.renderer = renderer;
        // Renderers, nodes and bounds grow in step: one index from a Range addresses the same
        // submesh in the three arrays.
        m_RendererNodes.push_back(node);
        AABB world;
        renderer->GetWorldAABB(world);
        m_RendererBounds.push_back(world);
    }
}

// The arena knows nothing of the objects in it, so their destructors are run by hand before Reset
// reclaims the memory. The arrays are emptied too, as they would otherwise point into it.
void TerrainTreeRenderer::DestroyTreeRenderers()
{
    for (TreeMeshIntermediateRenderer* renderer : m_Renderers)
        renderer->~TreeMeshIntermediateRenderer();
    m_Renderers.clear();
    m_RendererNodes.clear();
    m_RendererBounds.clear();
    m_Ranges.clear();
    m_Arena.Reset();
}

// Rebuilds the leaves and mesh renderers after the database changed. Billboard material, atlas,
// near mesh and terrain size are kept.
void TerrainTreeRenderer::ReloadTrees()
{
    if (m_Trees == nullptr)
        return;
    for (TreeCullingNode* batch : m_VisibleBatches)
        batch->batchState = 0;
    // Cleared before the root is reset, because the entries point to leaves that are about to be
    // destroyed.
    m_VisibleBatches.clear();
    m_Root.reset();
    if (!m_Trees->GetInstances().empty() && !m_Trees->GetPrototypes().empty())
    {
        std::vector<int> all(m_Trees->GetInstances().size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = static_cast<int>(i);
        m_Root = BuildNode(std::move(all), kMaxTreesPerLeaf);
    }
    DestroyTreeRenderers();
    // These lists hold old instance numbers, which may now name another tree or lie past the end;
    // the next Cull fills them again.
    m_MeshTrees.clear();
    m_NearBillboards.clear();
    for (size_t i = 0; i < m_Trees->GetInstances().size(); ++i)
        CreateTreeRenderers(static_cast<int>(i));
}

// Chooses how each tree is drawn for this camera. Null planes turn the frustum tests off and leave
// distance as the sole criterion.
void TerrainTreeRenderer::Cull(const Vector3f& camera, const Plane* planes, int planeCount, float billboardDistance,
                               float treeDistance, float crossFadeLength)
{
    if (!IsActive())
        return;
    const TreeDistances bands(billboardDistance, treeDistance, crossFadeLength);
    m_TreeDistanceSqr = treeDistance * treeDistance;
    m_CrossFade = bands.crossFade;
    m_MeshRangeSqr = bands.meshRange * bands.meshRange;
    // Marks last time's leaves as pending. EnsureBatchMesh puts a leaf that is still visible back
    // to 1 and keeps its mesh; a leaf still at -1 after the walk has dropped out of view and gives
    // its mesh up below. State 0 means that no mesh is built.
    for (TreeCullingNode* batch : m_VisibleBatches)
        if (batch->batchState == 1)
            batch->batchState = -1;
    std::vector<TreeCullingNode*> previous;
    previous.swap(m_VisibleBatches);
    m_MeshTrees.clear();
    m_NearBillboards.clear();
    CullNode(*m_Root, camera, planes, planeCount);
    for (TreeCullingNode* batch : previous)
        if (batch->batchState == -1)
        {
            if (batch->batchMesh != nullptr)
                DestroySingleObject(batch->batchMesh);
            batch->batchMesh = nullptr;
            batch->batchState = 0;
        }
    std::vector<TreeInstance>& instances = m_Trees->GetInstances();
    // Orders the near billboards from far to near, so closer ones blend over those behind. The
    // stable sort keeps equal distances in a fixed order.
    std::stable_sort(m_NearBillboards.begin(), m_NearBillboards.end(), [&instances](int a, int b) {
        return instances[a].temporaryDistance > instances[b].temporaryDistance;
    });
    // CullNode also puts trees past the mesh range into this list when they fail the frustum test.
    // They go out again here and are drawn in neither form.
    std::erase_if(m_MeshTrees, [&](int i) { return !(instances[i].temporaryDistance < m_MeshRangeSqr); });
}

// Walks the tree and files trees or whole leaves. Inner nodes are rejected by distance alone; the
// frustum is tested on leaves and single trees.
void TerrainTreeRenderer::CullNode(TreeCullingNode& node, const Vector3f& camera, const Plane* planes, int planeCount)
{
    const float d2 = HorizontalSqrDistance(camera, node.bounds);
    if (d2 > m_TreeDistanceSqr)
        return;
    if (node.left != nullptr)
    {
        // The left child lies on the plane's positive side. Visiting the child on the far side
        // from the camera first puts the batches into m_VisibleBatches from back to front, the
        // order in which Render submits them.
        const bool front = Dot(node.splitNormal, camera) + node.splitDistance > 0;
        CullNode(front ? *node.right : *node.left, camera, planes, planeCount);
        CullNode(front ? *node.left : *node.right, camera, planes, planeCount);
        return;
    }
    std::vector<TreeInstance>& instances = m_Trees->GetInstances();
    // A leaf that reaches into the mesh range is sorted out tree by tree, one wholly beyond it is
    // drawn as a batch. With a mesh range of 70, a leaf starting at 60 may send a tree at 65 to
    // the meshes and one at 80 to the near billboards, while a leaf starting at 75 is batched.
    if (d2 <= m_MeshRangeSqr)
    {
        for (int i : node.instances)
        {
            const Vector3f p = TreePosition(i);
            const float dx = p.x - camera.x, dz = p.z - camera.z;
            const float distance = dx * dx + dz * dz;
            // Squared and horizontal. It is written into the shared database, so it holds for the
            // latest Cull only, and just for trees in leaves that reach the mesh range.
            instances[i].temporaryDistance = distance;
            if (!(distance < m_TreeDistanceSqr))
                continue;
            // Mesh trees skip the frustum test, so those behind the camera stay listed;
            // CollectMeshTreeRenderers supplies their bounds along with them.
            if (distance < m_MeshRangeSqr)
                m_MeshTrees.push_back(i);
            else if (planes == nullptr || IntersectAABBPlanes(TreeBounds(i), planes, planeCount))
                m_NearBillboards.push_back(i);
            else
                m_MeshTrees.push_back(i);
        }
        return;
    }
    if (planes != nullptr && !IntersectAABBPlanes(node.bounds, planes, planeCount))
        return;
    EnsureBatchMesh(node, camera);
}

// Keeps a far leaf's mesh ready. Vertices are built once when the leaf comes into view; afterwards
// only the index order is rewritten, and only when the camera changes sector.
void TerrainTreeRenderer::EnsureBatchMesh(TreeCullingNode& leaf, const Vector3f& camera)
{
    if (leaf.batchState == 0)
    {
        if (leaf.batchMesh != nullptr)
            DestroySingleObject(leaf.batchMesh);
        leaf.batchMesh = CreateBillboardMesh(false);
        if (leaf.batchMesh != nullptr)
            BuildBillboardMesh(*leaf.batchMesh, leaf.instances, false);
        // No sector has the number -1, so a new mesh, which was built without indices, is sure to
        // get them below.
        leaf.sortedSector = -1;
    }
    leaf.batchState = 1;
    // The leaf is listed even if its mesh could not be created, so its state is still cleaned up
    // by a later Cull. Users of the list check for a null mesh.
    m_VisibleBatches.push_back(&leaf);
    const int sector = TreeBillboardSector(leaf.bounds, camera);
    if (sector == leaf.sortedSector || leaf.batchMesh == nullptr)
        return;
    leaf.sortedSector = sector;
    std::vector<int> order(leaf.instances.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = static_cast<int>(k);
    // In sector 4 the camera is within the box's outline and no single direction fits, so the
    // trees keep the leaf's order.
    if (sector != 4)
    {
        const Vector3f direction = kSectorDirections[sector];
        const std::vector<TreeInstance>& instances = m_Trees->GetInstances();
        // The smallest product along the direction to the camera is the farthest tree. In sector 5
        // the direction is +x, so a tree at x 1 is drawn before one at x 3.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            return Dot(instances[leaf.instances[a]].position, direction) <
                   Dot(instances[leaf.instances[b]].position, direction);
        });
    }
    std::vector<std::uint32_t> indices;
    indices.reserve(order.size() * 6);
    for (int k : order)
    {
        // The index k counts within the leaf and matches the vertex layout of BuildBillboardMesh.
        // Tree 2 owns vertices 8 to 11 and gets 8, 9, 10 and 10, 9, 11.
        const std::uint32_t v = 4u * static_cast<std::uint32_t>(k);
        indices.insert(indices.end(), {v, v + 1, v + 2, v + 2, v + 1, v + 3});
    }
    leaf.batchMesh->SetIndicesFromInt32(indices.data(), static_cast<std::uint32_t>(indices.size()), 0, 0);
}

// Writes four vertices per tree, all at the tree's own position; the offsets that spread them into
// a quad travel in the second UV set. Leaf batches pass no indices because EnsureBatchMesh sorts
// them, while the near list already arrives sorted.
void TerrainTreeRenderer::BuildBillboardMesh(Mesh& mesh, const std::vector<int>& trees, bool withIndices) const
{
    const size_t count = trees.size() * 4;
    std::vector<Vector3f> positions(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector2f> uv0(count), uv1(count);
    const auto& prototypes = m_Trees->GetPrototypeData();
    const std::vector<TreeInstance>& instances = m_Trees->GetInstances();
    AABB bounds;
    bool first = true;
    for (size_t k = 0; k < trees.size(); ++k)
    {
        const TreeInstance& tree = instances[trees[k]];
        // The four slots of a skipped tree remain, so that vertex 4k still belongs to entry k.
        if (tree.index < 0 || tree.index >= static_cast<int>(prototypes.size()))
            continue;
        const TreePrototypeData& p = *prototypes[tree.index];
        const Vector3f position = TreePosition(trees[k]);
        const float m = std::max(p.height, p.width);
        const float w = p.width * tree.widthScale;
        Rectf rect{0, 0, 1, 1};
        if (m_Atlas != nullptr && tree.index < static_cast<int>(m_Atlas->GetRects().size()))
            rect = m_Atlas->GetRects()[tree.index];
        ColorRGBA32 color;
        // Multiplies the two tints as fractions: 128 with 255 stays 128, 128 with 128 gives 64.
        for (int c = 0; c < 4; ++c)
            color[c] = static_cast<std::uint8_t>(
                std::lround(tree.color[c] / 255.0f * (tree.lightmapColor[c] / 255.0f) * 255.0f));
        // The quad is as tall as the larger of height and width, with the surplus split between
        // both ends. Height 10, width 14 and top 9 at scale 1 give m 14, low -3 and high 11.
        const float low = -tree.heightScale * ((p.height - p.top) + 0.5f * (m - p.height));
        const float high = tree.heightScale * (p.top + 0.5f * (m - p.height));
        const float half = 0.5f * tree.widthScale * m;
        const Vector2f corners[4] = {Vector2f(-0.5f * w, low), Vector2f(0.5f * w, low), Vector2f(-0.5f * w, high),
                                     Vector2f(0.5f * w, high)};
        const float u[4] = {rect.x, rect.x + rect.width, rect.x, rect.x + rect.width};
        // The second coordinate carries half the quad's size with a sign, in world units, and not
        // a place in the atlas.
        const float v[4] = {-half, -half, half, half};
        for (int i = 0; i < 4; ++i)
        {
            positions[4 * k + i] = position;
            colors[4 * k + i] = color;
            uv0[4 * k + i] = Vector2f(u[i], v[i]);
            uv1[4 * k + i] = corners[i];
        }
        // Covers the tree itself without the surplus: height 10 and top 9 give centre 4 and half
        // height 5, so it runs from -1 to 9 around the tree's position.
        const AABB box(Vector3f(position.x, position.y + tree.heightScale * (p.top - 0.5f * p.height), position.z),
                       Vector3f(0.5f * w, 0.5f * p.height * tree.heightScale, 0.5f * w));
        // The first valid tree starts the bounds, which keeps the world origin out of them.
        if (first)
            bounds = box;
        else
            Encapsulate(bounds, box);
        first = false;
    }
    mesh.Clear(false);
    const std::uint32_t n = static_cast<std::uint32_t>(count);
    mesh.SetVertices(positions.data(), n);
    mesh.SetColors32(colors.data(), n);
    mesh.SetUV(0, uv0.data(), n);
    mesh.SetUV(1, uv1.data(), n);
    if (withIndices)
    {
        std::vector<std::uint32_t> indices;
        indices.reserve(trees.size() * 6);
        for (std::uint32_t k = 0; k < trees.size(); ++k)
            indices.insert(indices.end(), {4 * k, 4 * k + 1, 4 * k + 2, 4 * k + 2, 4 * k + 1, 4 * k + 3});
        mesh.SetIndicesFromInt32(indices.data(), static_cast<std::uint32_t>(indices.size()), 0, 0);
    }
    // Bounds derived from the vertices would contain just the tree positions, and the quads
    // reaching beyond them could be culled too early.
    mesh.SetBounds(bounds);
}

// Publishes up to four lights as global shader values; further ones are ignored.
void TerrainTreeRenderer::SetLights(const std::vector<Light*>& lights) const
{
    static const FastPropertyName directions[4] = {
        FastPropertyName("_TerrainTreeLightDirections0"), FastPropertyName("_TerrainTreeLightDirections1"),
        FastPropertyName("_TerrainTreeLightDirections2"), FastPropertyName("_TerrainTreeLightDirections3")};
    static const FastPropertyName colors[4] = {
        FastPropertyName("_TerrainTreeLightColors0"), FastPropertyName("_TerrainTreeLightColors1"),
        FastPropertyName("_TerrainTreeLightColors2"), FastPropertyName("_TerrainTreeLightColors3")};
    const int used = std::min(4, static_cast<int>(lights.size()));
    for (int i = 0; i < 4; ++i)
    {
        if (i >= used)
        {
            // A black colour switches off a slot that an earlier call may have filled. Its old
            // direction can stay, as it no longer adds anything.
            SetGlobalVector(colors[i], Vector4f(0, 0, 0, 0));
            continue;
        }
        const Light& light = *lights[i];
        Vector3f direction(0, 0, 1);
        if (const Transform* transform = light.QueryTransform())
            direction = transform->TransformDirection(Vector3f(0, 0, 1));
        // Negated, so the vector points from the tree towards the light.
        SetGlobalVector(directions[i], Vector4f(-direction.x, -direction.y, -direction.z, 0));
        const ColorRGBAf& c = light.GetColor();
        const float k = light.GetIntensity();
        // Intensity is multiplied in before the conversion, which is not linear, so swapping the
        // two would change the brightness.
        const ColorRGBAf color = ToActiveSpace(ColorRGBAf{c.r * k, c.g * k, c.b * k, c.a * k});
        SetGlobalVector(colors[i], Vector4f(color.r, color.g, color.b, color.a));
    }
}

// Fills the block that Submit attaches to the billboards. Render calls it after Cull, which sets
// the tree distance, and after UpdateImposters, so the billboards use the atlas's current view.
void TerrainTreeRenderer::SetBillboardCameraProperties(const Vector3f& cameraPosition)
{
    static const FastPropertyName right("_TreeBillboardCameraRight"), up("_TreeBillboardCameraUp"),
        front("_TreeBillboardCameraFront"), pos("_TreeBillboardCameraPos"), distances("_TreeBillboardDistances");
    Matrix4x4f view;
    view.SetIdentity();
    float term = 0.0f, fade = 0.1f;
    if (m_Atlas != nullptr)
    {
        view = m_Atlas->GetViewMatrix();
        m_Atlas->PitchParameters(term, fade);
    }
    const float* m = view.GetPtr();
    m_BillboardProperties.Clear();
    m_BillboardProperties.AddVector(right, Vector4f(m[0], m[1], m[2], 0));
    // The fourth components carry unrelated values to save properties: the pitch fade here and the
    // pitch term beside the camera position.
    m_BillboardProperties.AddVector(up, Vector4f(m[4], m[5], m[6], fade));
    m_BillboardProperties.AddVector(front, Vector4f(m[8], m[9], m[10], 0));
    m_BillboardProperties.AddVector(pos, Vector4f(cameraPosition.x, cameraPosition.y, cameraPosition.z, term));
    m_BillboardProperties.AddVector(distances, Vector4f(m_TreeDistanceSqr, 0, 0, 0));
}

void TerrainTreeRenderer::Submit(Mesh& mesh, int layer, Camera& camera)
{
    if (m_BillboardMaterial == nullptr)
        return;
    // Billboard vertices are already in world space, so nothing is left to transform.
    Matrix4x4f identity;
    identity.SetIdentity();
    MeshIntermediateRenderer* renderer =
        CreateMeshIntermediateRenderer(identity, &mesh, m_BillboardMaterial, layer, true, true, 0, &camera);
    renderer->SetPropertyBlock(m_BillboardProperties);
}

const CustomPropertyBlock* TerrainTreeRenderer::GetMeshTreeProperties(int instance, int material) const
{
    if (instance < 0 || instance >= static_cast<int>(m_Ranges.size()) || material >= m_Ranges[instance].count)
        return nullptr;
    return m_Renderers[m_Ranges[instance].first + material]->GetCustomProperties();
}

// Gives the renderers in m_MeshTrees their values for this frame: wind, tint, cross-fade, layer
// and shadows. It submits nothing itself.
void TerrainTreeRenderer::UpdateMeshTrees(const Vector3f& forward, int layer)
{
    static const FastPropertyName bendTree("_TerrainEngineBendTree"), color("_Color"), cutoff("_Cutoff"),
        scale("_Scale"), squashNormal("_SquashPlaneNormal"), squashAmount("_SquashAmount"), windName("_Wind");
    const TimeManager* time = GetTimeManager();
    const float t = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
    const float p1 = 4.7f * t, p2 = 4.3f * t;
    float term = 0.0f, pitchFade = 0.1f;
    if (m_Atlas != nullptr)
        m_Atlas->PitchParameters(term, pitchFade);
    const float meshRange = std::sqrt(m_MeshRangeSqr);
    const auto& prototypes = m_Trees->GetPrototypeData();
    const std::vector<TreeInstance>& instances = m_Trees->GetInstances();
    for (int i : m_MeshTrees)
    {
        const Range range = m_Ranges[i];
        // An empty range also stands for an invalid prototype index, so this test guards the
        // prototype lookup below.
        if (range.first < 0 || range.count == 0)
            continue;
        const TreeInstance& tree = instances[i];
        const TreePrototypeData& p = *prototypes[tree.index];
        if (p.mesh.Get() == nullptr)
            continue;
        float fade = 1.0f;
        // Fades from 1 at the start of the band to 0 at the mesh range, with a smooth start and
        // end. For a range of 70 and a band of 20, a tree at 50 gets 1, at 60 gets 0.5 and at 65
        // about 0.16. Without a band the fade stays 1 and the division by zero is avoided.
        if (std::fabs(m_CrossFade) >= 1e-6f)
        {
            const float a = std::clamp((meshRange - std::sqrt(tree.temporaryDistance)) / m_CrossFade, 0.0f, 1.0f);
            fade = 3 * a * a - 2 * a * a * a;
        }
        const Vector3f position = TreePosition(i);
        const AABB windBox(position, Vector3f(tree.widthScale * p.bounds.m_Extent.x,
                                              tree.heightScale * p.bounds.m_Extent.y,
                                              tree.widthScale * p.bounds.m_Extent.z));
        const Vector4f wind = SumWindForces(GetWindZoneList(), windBox, t);
        const float m = std::sqrt(wind.x * wind.x + wind.z * wind.z);
        Quaternionf bend;
        // In still air the wind has no direction and the division by m would fail, so no bend is
        // computed.
        if (m > 1e-5f)
        {
            // Horizontal and at right angles to the wind, so the rotation tips the tree's top
            // downwind.
            const Vector3f axis(wind.z / m, 0, -wind.x / m);
            // The angle is worked out in degrees, then turned into radians. Fade 0.5, bend factor
            // 1 and wind 2 give 7 degrees; at fade 0 the tree stands straight, like the billboard
            // that takes over.
            const float angle = 7.0f * fade * p.bendFactor * m * kPi / 180.0f;
            const float s = std::sin(angle / 2);
            bend = Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2));
        }
        // Time moves the sample point, and the tree's position offsets it, so trees in different
        // places sway out of step.
        const float n1 = PerlinNoise2D(position.x * 0.22f - p1, position.x * 9.005f);
        const float n2 = PerlinNoise2D(position.z * 0.22f - p2, position.z * 9.005f);
        const float s = fade * p.bendFactor * wind.w * kPi / 180.0f;
        Quaternionf wobble;
        EulerToQuaternion(wobble, Vector3f(0.7f * (n1 + 0.69f) / 1.483f * s, 0, 0.5f * (n2 + 0.69f) / 1.483f * s));
        Matrix4x4f bendMatrix;
        QuaternionToMatrix(bend * wobble, bendMatrix);
        ColorRGBAf treeColor;
        // Integer product in which a light value of 255 leaves the tint unchanged: 200 * 256 >> 8
        // is 200, while 128 * 129 >> 8 is 64.
        for (int c = 0; c < 4; ++c)
            treeColor.GetPtr()[c] = static_cast<float>((tree.color[c] * (tree.lightmapColor[c] + 1)) >> 8) / 255.0f;
        // Flattens a fading tree along the view direction until it resembles a billboard, but
        // stops at 0.04 so that it keeps some depth.
        const float squash = fade + 0.04f * (1.0f - fade);
        const float halfWidth = 0.5f * p.width * tree.widthScale;
        // Shadows are on only for trees that are not fading.
        const bool shadows = fade >= 1.0f;
        for (int j = 0; j < range.count; ++j)
        {
            TreeMeshIntermediateRenderer& renderer = *m_Renderers[range.first + j];
            CustomPropertyBlock block;
            block.AddMatrix(bendTree, bendMatrix);
            const ColorRGBAf& pc = p.colors[j];
            block.AddColor(color, ToActiveSpace(ColorRGBAf{pc.r * treeColor.r, pc.g * treeColor.g,
                                                           pc.b * treeColor.b, pc.a * treeColor.a}));
            block.AddFloat(cutoff, 0.5f / p.inverseAlphaCutoff[j]);
            block.AddVector(scale, Vector4f(tree.widthScale, tree.heightScale, tree.widthScale, 1));
            block.AddVector(squashNormal, Vector4f(forward.x, forward.y, forward.z, halfWidth * pitchFade));
            block.AddFloat(squashAmount, squash);
            block.AddVector(windName, wind);
            renderer.SetLayerAndShadows(layer, shadows);
            // The index acts as a switch here: -1 stays -1, any other value becomes 254.
            renderer.SetLightmapIndex(m_LightmapIndex != -1 ? 254 : -1);
            renderer.SetPropertyBlock(block);
            // The scene node holds its own layer, which must follow the renderer's because
            // CollectMeshTreeRenderers copies the node.
            m_RendererNodes[range.first + j].layer = layer;
        }
    }
}

// Appends to both lists in step without clearing them. Call it after UpdateMeshTrees to get this
// frame's layers; the renderer pointers last until ReloadTrees or the destructor.
void TerrainTreeRenderer::CollectMeshTreeRenderers(std::vector<SceneNode>& nodes, std::vector<AABB>& bounds) const
{
    for (int i : m_MeshTrees)
    {
        const Range range = m_Ranges[i];
        if (range.first < 0 || range.count == 0)
            continue;
        for (int j = 0; j < range.count; ++j)
        {
            nodes.push_back(m_RendererNodes[range.first + j]);
            bounds.push_back(m_RendererBounds[range.first + j]);
        }
    }
}

void TerrainTreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance,
                                 float treeDistance, float crossFadeLength, int layer)
{
    if (!IsActive())
        return;
    const Vector3f position = camera.GetPosition();
    Vector3f forward(0, 0, 1);
    if (const Transform* transform = camera.QueryTransform())
        forward = transform->TransformDirection(Vector3f(0, 0, 1));
    Plane planes[kFrustumPlaneCount];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), planes);
    Cull(position, planes, kFrustumPlaneCount, billboardDistance, treeDistance, crossFadeLength);
    SetLights(lights);
    if (const RenderSettings* settings = GetRenderSettings())
        settings->SetupAmbient();
    // The texture is assigned again when the atlas reports an update, so the material does not
    // keep an outdated one.
    if (m_Atlas != nullptr && m_Atlas->UpdateImposters(camera) && m_BillboardMaterial != nullptr)
    {
        static const FastPropertyName mainTex("_MainTex");
        if (m_BillboardMaterial->HasProperty(mainTex))
            m_BillboardMaterial->SetTexture(mainTex, m_Atlas->GetTexture());
    }
    SetBillboardCameraProperties(position);
    // Leaf batches lie beyond the mesh range and go out before the near billboards.
    for (TreeCullingNode* batch : m_VisibleBatches)
        if (batch->batchMesh != nullptr)
            Submit(*batch->batchMesh, layer, camera);
    if (!m_NearBillboards.empty())
    {
        // Created on first need, then reused by later calls and freed in the destructor.
        if (m_NearMesh == nullptr)
            m_NearMesh = CreateBillboardMesh(true);
        if (m_NearMesh != nullptr)
        {
            BuildBillboardMesh(*m_NearMesh, m_NearBillboards, true);
            Submit(*m_NearMesh, layer, camera);
        }
    }
    UpdateMeshTrees(forward, layer);
}

} // namespace Orvex
