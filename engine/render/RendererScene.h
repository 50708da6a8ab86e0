#pragma once

// The one set of renderers that culling walks: a node per renderer enabled
// on an active game object, beside parallel arrays of world bounds, transform
// data, queue records and visibility bits, so culling tests boxes and hands on
// what the visible ones draw with without touching renderers. Bounds,
// transform data and queue records are refreshed together from the renderers
// marked dirty.
// While locked (scripts run during culling) additions are refused and
// removals wait for ApplyPendingRemovals; removal swaps in the last node.

#include "engine/base/math/geometry/AABB.h"
#include "engine/render/BaseRenderer.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class BaseRenderer;
struct CullResults;

struct SceneNode
{
    BaseRenderer* renderer = nullptr; // null for a placeholder
    int layer = 0;
    int staticIndex = -1;
    int lodGroupIndex = 0;
    int lodMask = 0; // 0: not in a LOD group
    uint8_t needsWillRenderObject = 0;
    uint8_t boundsDirty = 0;
    uint8_t pendingRemoval = 0;
};

enum SceneVisibilityBits : uint8_t
{
    kVisibleThisFrame = 1,
    kVisiblePreviousFrame = 2,
    kBecameVisibleSent = 4,
};

class RendererScene
{
public:
    RendererScene() = default;
    ~RendererScene();
    RendererScene(const RendererScene&) = delete;
    RendererScene& operator=(const RendererScene&) = delete;

    // -1 while locked: the renderer tries again at its next update.
    int AddRenderer(BaseRenderer& renderer);
    int AddNode(BaseRenderer* renderer, int layer, const AABB& bounds);
    // "Invalid SceneHandle" for a handle out of range; deferred while locked.
    BaseRenderer* RemoveRenderer(int handle);
    void Lock() { ++m_LockCount; }
    void Unlock() { --m_LockCount; }
    bool IsLocked() const { return m_LockCount > 0; }
    void ApplyPendingRemovals();
    // Queues the node's bounds for the refresh at the next culling (once per update).
    void MarkNodeBoundsDirty(int handle);
    void UpdateDirtyBounds();
    // Refreshes the node's bounds, transform data and queue record from its renderer at once.
    void RefreshNode(int handle);
    // True when a renderer was told it became visible (its scripts may have run).
    bool SetVisible(const CullResults& results);
    // Once per rendered frame before any camera.
    void BeginFrameVisibility();

    int GetStaticCount() const { return m_StaticCount; }
    int GetDynamicCount() const { return GetNodeCount() - m_StaticCount; }
    int GetNodeCount() const { return static_cast<int>(m_Nodes.size()); }
    SceneNode& GetNode(int index) { return m_Nodes[index]; }
    const SceneNode* GetNodes() const { return m_Nodes.data(); }
    const AABB* GetBounds() const { return m_Bounds.data(); }
    // Each node's renderer's transform data as of the last refresh (UpdateDirtyBounds).
    const TransformInfo* GetTransformInfos() const { return m_TransformInfos.data(); }
    // Each node's renderer's queue record as of the last refresh.
    const RendererQueueRecord* GetQueueRecords() const { return m_QueueRecords.data(); }
    // Counts the changes of nodes and their records, and marks of renderers that changed since.
    uint64_t GetVersion() const { return m_Version; }
    uint8_t GetVisibility(int index) const { return m_Visibility[index]; }

    // Culling results whose visible nodes point at this scene's transform data: before a node is
    // added or removed (the arrays may move), each such node is pointed at its renderer's own copy,
    // which holds the same data until the renderer refreshes it. A view leaves when it is reset or
    // destroyed.
    void AttachView(CullResults& results);
    void DetachView(CullResults& results);

private:
    void RemoveNow(int handle);
    // Points the views' nodes away from the arrays, which are about to move.
    void ReleaseViews();

    std::vector<int> m_PendingRemovals;
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<TransformInfo> m_TransformInfos;
    std::vector<RendererQueueRecord> m_QueueRecords;
    std::vector<uint8_t> m_Visibility;
    std::vector<int> m_DirtyNodes;
    std::vector<CullResults*> m_Views;
    uint64_t m_Version = 0;
    int m_StaticCount = 0;
    int m_LockCount = 0;
};

RendererScene& GetRendererScene();

} // namespace Orvex
