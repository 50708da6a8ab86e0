/*
 * Chooses which patches of a heightmap to draw by walking a quadtree whose level 0 is the finest.
 * SelectLOD marks nodes as drawn, split or hidden, LimitLevelDifference then splits coarse nodes
 * beside much finer ones, also across linked terrains, and UpdateNodes compares the states with
 * those of the previous update to release buffers and request rebuilds. The steps must run in that
 * order, with neighbours linked before the limiting. Vertex buffers move between the nodes and a
 * pool owned by the renderer.
 */
#include "engine/terrain/TerrainPatchRenderer.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/SplatPassMaterials.h"
#include "engine/terrain/TerrainData.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Indexed by side, and the row number is also the bit in the edge mask: -x is bit 0, +x bit 1, +y
// bit 2 and -y bit 3.
const int kSideOffset[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
}

TerrainPatchRenderer::TerrainPatchRenderer(PPtr<TerrainData> data, const Vector3f& position, int lightmapIndex)
    : m_Position(position), m_TerrainData(data), m_LightmapIndex(lightmapIndex),
      m_SplatMaterials(std::make_unique<SplatPassMaterials>(data))
{
    if (Heightmap* map = GetHeightmap())
    {
        // The level count has to be set before BuildNodes, which sizes its loops by it.
        m_Scale = map->GetScale();
        m_Levels = map->GetLevels();
    }
    BuildNodes();
}

TerrainPatchRenderer::~TerrainPatchRenderer()
{
    // Moves the buffers held by nodes into the pool first, so that one loop can delete them all.
    for (QuadTreeNode& node : m_Nodes)
        ReleaseNodeBuffer(node);
    GfxDevice* device = IsGfxDevice() ? GetGfxDevice() : nullptr;
    for (VBO* buffer : m_BufferPool)
        if (device != nullptr)
            device->DeleteVBO(buffer);
}

TerrainData* TerrainPatchRenderer::GetTerrainData() const
{
    return m_TerrainData.Get();
}

Heightmap* TerrainPatchRenderer::GetHeightmap() const
{
    TerrainData* data = m_TerrainData.Get();
    return data != nullptr ? &data->GetHeightmap() : nullptr;
}

// Gives null also for a linked neighbour whose terrain data no longer resolves.
const TerrainPatchRenderer* TerrainPatchRenderer::UsableNeighbour(int side) const
{
    const TerrainPatchRenderer* n = m_Neighbours[side];
    return n != nullptr && n->GetTerrainData() != nullptr ? n : nullptr;
}

void TerrainPatchRenderer::BuildNodes()
{
    const Heightmap* map = GetHeightmap();
    if (map == nullptr || !map->HasConsistentArrays())
    {
        // A single default node keeps the tree from being empty when there is no usable heightmap.
        m_Nodes.assign(1, QuadTreeNode());
        return;
    }
    m_Nodes.assign(map->PatchCount(), QuadTreeNode());
    for (int level = 0; level <= m_Levels; ++level)
    {
        // Each level halves the grid: with m_Levels = 2 there are 4x4, 2x2 and 1x1 nodes, 21 in
        // all.
        const int n = 1 << (m_Levels - level);
        for (int py = 0; py < n; ++py)
            for (int px = 0; px < n; ++px)
            {
                QuadTreeNode& node = m_Nodes[map->PatchIndex(px, py, level)];
                node.px = px;
                node.py = py;
                node.level = level;
                node.error = map->PatchError(px, py, level);
                node.worldBounds = map->PatchBounds(px, py, level);
                // The heightmap's bounds are relative to the terrain; adding the position makes
                // them comparable with the camera position.
                node.worldBounds.m_Center += m_Position;
            }
    }
}

QuadTreeNode& TerrainPatchRenderer::GetNode(int px, int py, int level)
{
    // Skips the finer levels stored first. With m_Levels = 2, node (1, 1) of level 1 is at 16 + 1
    // + 1 * 2 = 19. This must match the heightmap's PatchIndex, by which BuildNodes fills the
    // array.
    int offset = 0;
    for (int i = 0; i < level; ++i)
        offset += 1 << (2 * (m_Levels - i));
    return m_Nodes[offset + px + py * (1 << (m_Levels - level))];
}

QuadTreeNode& TerrainPatchRenderer::Child(const QuadTreeNode& node, int child)
{
    // Bit 0 of the child number steps in x and bit 1 in y, so child 3 of node (1, 0) is (3, 1) one
    // level finer. The node must be above level 0.
    return GetNode(2 * node.px + (child & 1), 2 * node.py + (child >> 1), node.level - 1);
}

void TerrainPatchRenderer::LinkNeighbours(TerrainPatchRenderer* left, TerrainPatchRenderer* top,
                                          TerrainPatchRenderer* right, TerrainPatchRenderer* bottom)
{
    m_Neighbours[kSideLeft] = left;
    m_Neighbours[kSideRight] = right;
    m_Neighbours[kSideTop] = top;
    m_Neighbours[kSideBottom] = bottom;
}

bool TerrainPatchRenderer::IsNear(const QuadTreeNode& node) const
{
    return SqrDistancePointAABB(m_CameraPosition, node.worldBounds) < m_BaseMapDistanceSqr;
}

void TerrainPatchRenderer::SelectLOD(const PatchCameraView& camera, int finestLevel, float pixelError,
                                     float baseMapDistance)
{
    // A negative level means 0, and one beyond the tree is cut to the root level, where the root
    // is drawn whole.
    m_FinestLevel = finestLevel >= 0 ? std::min(finestLevel, m_Levels) : 0;
    const float t = std::tan(camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
    // Turns a patch's height error into the distance at which it covers pixelError pixels. With a
    // 90 degree field of view, 1000 pixels and a pixel error of 5 the factor is 1000 / (2 * 5 * 1)
    // = 100, so an error of 2 is refined within 200 units.
    m_DistanceFactor = camera.pixelHeight / (2.0f * pixelError * std::fabs(t));
    m_CameraPosition = camera.position;
    m_BaseMapDistanceSqr = baseMapDistance * baseMapDistance;
    RefineNode(Root());
}

void TerrainPatchRenderer::RefineNode(QuadTreeNode& node)
{
    const float d2 = SqrDistancePointAABB(m_CameraPosition, node.worldBounds);
    const float reach = node.error * m_DistanceFactor;
    // Distances are compared squared to avoid a root. An infinite error makes the reach infinite,
    // so such a node is refined down to the finest allowed level. That level is at least 0, which
    // also ends the recursion.
    if (d2 > reach * reach || node.level <= m_FinestLevel)
    {
        node.state = kNodeDrawn;
        node.flags = static_cast<std::uint8_t>((node.flags & ~kNodeNear) | (d2 < m_BaseMapDistanceSqr ? kNodeNear : 0));
        // Descendants may still be marked from an earlier selection; nothing below a drawn node
        // may stay drawn.
        SetSubtreeState(node, kNodeHidden);
        return;
    }
    node.state = kNodeSplit;
    for (int child = 0; child < 4; ++child)
        RefineNode(Child(node, child));
}

void TerrainPatchRenderer::SetSubtreeState(QuadTreeNode& node, int state)
{
    if (node.level == 0)
        return;
    for (int c = 0; c < 4; ++c)
    {
        QuadTreeNode& child = Child(node, c);
        // A child already in the wanted state ends the descent there. This relies on hidden nodes
        // having only hidden descendants.
        if (child.state != state)
        {
            child.state = state;
            SetSubtreeState(child, state);
        }
    }
}

// Finds the node at a grid position that may lie one step outside this terrain, and reports which
// renderer owns it. Between terrains with equal level counts, px = -1 on a 4 wide level becomes px
// = 3 in the left neighbour. Gives null where no terrain is linked or the neighbour has no such
// level.
QuadTreeNode* TerrainPatchRenderer::FindNode(int px, int py, int level, TerrainPatchRenderer** owner)
{
    TerrainPatchRenderer* renderer = this;
    while (renderer->m_Levels >= level)
    {
        const int n = 1 << (renderer->m_Levels - level);
        if (px >= 0 && px < n && py >= 0 && py < n)
        {
            if (owner != nullptr)
                *owner = renderer;
            return &renderer->GetNode(px, py, level);
        }
        if (px == -1 && renderer->m_Neighbours[kSideLeft] != nullptr)
        {
            px = n - 1;
            renderer = renderer->m_Neighbours[kSideLeft];
        }
        else if (px == n && renderer->m_Neighbours[kSideRight] != nullptr)
        {
            px = 0;
            renderer = renderer->m_Neighbours[kSideRight];
        }
        else if (py == n && renderer->m_Neighbours[kSideTop] != nullptr)
        {
            py = 0;
            renderer = renderer->m_Neighbours[kSideTop];
        }
        else if (py == -1 && renderer->m_Neighbours[kSideBottom] != nullptr)
        {
            py = n - 1;
            renderer = renderer->m_Neighbours[kSideBottom];
        }
        else
        {
            return nullptr;
        }
    }
    return nullptr;
}

void TerrainPatchRenderer::LimitLevelDifference()
{
    RestrictNode(Root());
}

// Compares each drawn node with its four neighbours and lets them be at most one level coarser.
// Finer neighbours are left alone here, since they make the same check from their own side.
void TerrainPatchRenderer::RestrictNode(QuadTreeNode& node)
{
    if (node.state == kNodeHidden)
        return;
    if (node.state == kNodeSplit)
    {
        for (int c = 0; c < 4; ++c)
            RestrictNode(Child(node, c));
        return;
    }
    for (int side = 0; side < 4; ++side)
    {
        TerrainPatchRenderer* owner = nullptr;
        QuadTreeNode* neighbour =
            FindNode(node.px + kSideOffset[side][0], node.py + kSideOffset[side][1], node.level, &owner);
        // A neighbour that is drawn or split is at least as fine as this node. A hidden one lies
        // beneath a coarser drawn node, and a root has no parent to look at.
        if (neighbour == nullptr || neighbour->state != kNodeHidden || neighbour->level >= owner->m_Levels)
            continue;
        QuadTreeNode& parent = owner->GetNode(neighbour->px / 2, neighbour->py / 2, neighbour->level + 1);
        // A hidden parent means a gap of two levels or more. If this node is drawn at level 0 and
        // the neighbouring side at level 2, the level 2 node is split into four drawn nodes of
        // level 1.
        if (parent.state == kNodeHidden)
            owner->ForceSplit(*owner, parent);
    }
}

// Makes a hidden node drawn by splitting the drawn ancestor above it, one level at a time from the
// top down.
void TerrainPatchRenderer::ForceSplit(TerrainPatchRenderer& owner, QuadTreeNode& node)
{
    if (node.level >= m_Levels)
        return;
    QuadTreeNode& parent = GetNode(node.px / 2, node.py / 2, node.level + 1);
    if (parent.state == kNodeHidden)
        ForceSplit(owner, parent);
    // The recursion or its follow-up checks may already have split the parent, in which case its
    // children need no further change.
    if (parent.state != kNodeDrawn)
        return;
    for (int c = 0; c < 4; ++c)
    {
        QuadTreeNode& child = Child(parent, c);
        child.state = kNodeDrawn;
        // Selection stopped above these children, so their near flag is out of date and is worked
        // out here.
        child.flags = static_cast<std::uint8_t>((child.flags & ~kNodeNear) | (IsNear(child) ? kNodeNear : 0));
        SetSubtreeState(child, kNodeHidden);
    }
    // Split before the children look at their neighbours, so they see the finer side.
    parent.state = kNodeSplit;
    // The new, finer children can in turn be too fine for their own neighbours, so the limit
    // spreads outwards. It ends because drawn nodes are only ever split, never merged.
    for (int c = 0; c < 4; ++c)
        RestrictNode(Child(parent, c));
}

// Sets a side's bit when its neighbour is missing, equally fine or finer; a clear bit marks a
// coarser neighbour. With just the left side coarser the mask is 14.
int TerrainPatchRenderer::ComputeEdgeMask(const QuadTreeNode& node)
{
    int mask = 0;
    for (int side = 0; side < 4; ++side)
    {
        const QuadTreeNode* neighbour =
            FindNode(node.px + kSideOffset[side][0], node.py + kSideOffset[side][1], node.level);
        if (neighbour == nullptr || neighbour->state != kNodeHidden)
            mask |= 1 << side;
    }
    return mask;
}

VBO* TerrainPatchRenderer::AcquireBuffer()
{
    if (!m_BufferPool.empty())
    {
        VBO* buffer = m_BufferPool.back();
        m_BufferPool.pop_back();
        return buffer;
    }
    return IsGfxDevice() ? GetGfxDevice()->CreateVBO() : nullptr;
}

// Also clears the rebuild flags when there was a buffer, so callers that want a rebuild must set
// the flags after this call.
void TerrainPatchRenderer::ReleaseNodeBuffer(QuadTreeNode& node)
{
    if (node.buffer == nullptr)
        return;
    m_BufferPool.push_back(node.buffer);
    node.buffer = nullptr;
    node.flags &= static_cast<std::uint8_t>(~(kNodeRebuildVertices | kNodeRebuildIndices));
}

void TerrainPatchRenderer::UpdateNodes(const std::function<void(QuadTreeNode&)>& submit)
{
    const Heightmap* map = GetHeightmap();
    // A changed level count would make the node grid and the heightmap disagree, so nothing is
    // submitted until ReloadAll has rebuilt the nodes.
    if (map == nullptr || !map->HasConsistentArrays() || map->GetLevels() != m_Levels)
        return;
    RenderNode(Root(), submit);
}

void TerrainPatchRenderer::RenderNode(QuadTreeNode& node, const std::function<void(QuadTreeNode&)>& submit)
{
    const int s = node.state, p = node.previousState;
    if (s == kNodeDrawn)
    {
        const int mask = ComputeEdgeMask(node);
        // Newly drawn nodes need fresh vertices, indices and bounds; nodes that stay drawn rebuild
        // only what changed.
        if (p != kNodeDrawn)
        {
            ReleaseNodeBuffer(node);
            if (Heightmap* map = GetHeightmap())
                node.localBounds = map->PatchBounds(node.px, node.py, node.level);
            node.flags |= kNodeRebuildVertices | kNodeRebuildIndices;
            node.edgeMask = mask;
        }
        else
        {
            // Nodes with an infinite error have their vertices rebuilt on every update.
            if (std::isinf(node.error))
                node.flags |= kNodeRebuildVertices;
            // The vertices stay valid when a neighbour changes level; only the indices depend on
            // the edge mask.
            if (mask != node.edgeMask)
            {
                node.flags |= kNodeRebuildIndices;
                node.edgeMask = mask;
            }
        }
        if (submit)
            submit(node);
        // The finer nodes drawn last time return their buffers after the submit, so those are not
        // in the pool while the callback runs.
        if (p == kNodeSplit)
            for (int c = 0; c < 4; ++c)
                ReleaseSubtree(Child(node, c));
    }
    else if (s == kNodeSplit)
    {
        // Released before descending, so the buffer is already in the pool when the children are
        // submitted.
        if (p == kNodeDrawn)
            ReleaseNodeBuffer(node);
        for (int c = 0; c < 4; ++c)
            RenderNode(Child(node, c), submit);
    }
    else
    {
        if (p == kNodeDrawn)
            ReleaseNodeBuffer(node);
        if (p == kNodeSplit)
            for (int c = 0; c < 4; ++c)
                ReleaseSubtree(Child(node, c));
    }
    // Stored last, because the branches above need the state of the previous update.
    node.previousState = node.state;
}

void TerrainPatchRenderer::ReleaseSubtree(QuadTreeNode& node)
{
    // Follows the previous states, as the current ones are already overwritten by the new
    // selection and no longer tell which nodes were drawn.
    if (node.previousState == kNodeSplit && node.level > 0)
        for (int c = 0; c < 4; ++c)
            ReleaseSubtree(Child(node, c));
    else if (node.previousState == kNodeDrawn)
        ReleaseNodeBuffer(node);
    node.previousState = kNodeHidden;
}

void TerrainPatchRenderer::ResetNodes()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        ReleaseNodeBuffer(node);
        node.state = node.previousState = kNodeHidden;
    }
}

void TerrainPatchRenderer::ReloadAll()
{
    // Must come before BuildNodes, which replaces the node array and with it the buffer pointers.
    ResetNodes();
    m_SplatMaterials = std::make_unique<SplatPassMaterials>(m_TerrainData);
    if (Heightmap* map = GetHeightmap())
    {
        m_Scale = map->GetScale();
        m_Levels = map->GetLevels();
    }
    BuildNodes();
}

// Updates the errors in place and keeps nodes and buffers; the new values take effect at the next
// SelectLOD.
void TerrainPatchRenderer::ReloadPrecomputedError()
{
    Heightmap* map = GetHeightmap();
    if (map == nullptr || !map->HasConsistentArrays() || map->GetLevels() != m_Levels)
        return;
    for (QuadTreeNode& node : m_Nodes)
        node.error = map->PatchError(node.px, node.py, node.level);
}

void TerrainPatchRenderer::UnloadBuffers()
{
    for (QuadTreeNode& node : m_Nodes)
    {
        ReleaseNodeBuffer(node);
        // Set after the release, which clears these flags. Nodes that stay drawn would otherwise
        // look unchanged to RenderNode and not be rebuilt.
        node.flags |= kNodeRebuildVertices | kNodeRebuildIndices;
    }
    GfxDevice* device = IsGfxDevice() ? GetGfxDevice() : nullptr;
    for (VBO* buffer : m_BufferPool)
        if (device != nullptr)
            device->DeleteVBO(buffer);
    // The pointers are dropped so that AcquireBuffer cannot hand out a deleted buffer.
    m_BufferPool.clear();
}

} // namespace Orvex
