/*
 * Keeps several parallel arrays in step, so that one index names the same node in each of them.
 * That index is the handle, so a removal that moves the last node also gives the moved renderer
 * its new handle. Adding and removing first cut loose the attached CullResults, whose nodes may
 * point into the transform array, while a refresh writes in place and leaves them attached.
 * BeginFrameVisibility and SetVisible turn changes in the visibility bits into callbacks on the
 * renderers.
 */
#include "engine/render/RendererScene.h"

#include "engine/base/Log.h"
#include "engine/render/BaseRenderer.h"
#include "engine/render/CullResults.h"

#include <algorithm>

namespace Orvex
{
RendererScene& GetRendererScene()
{
    static RendererScene scene;
    return scene;
}

RendererScene::~RendererScene()
{
    for (CullResults* view : m_Views)
        view->viewOf = nullptr;
}

// Keeps viewOf and m_Views in agreement: a result is listed once, in the scene its viewOf names.
// DetachView relies on this, since it erases what the find returns without testing for end().
void RendererScene::AttachView(CullResults& results)
{
    if (results.viewOf == this)
        return;
    if (results.viewOf != nullptr)
        results.viewOf->DetachView(results);
    results.viewOf = this;
    m_Views.push_back(&results);
}

void RendererScene::DetachView(CullResults& results)
{
    if (results.viewOf != this)
        return;
    results.viewOf = nullptr;
    m_Views.erase(std::find(m_Views.begin(), m_Views.end(), &results));
}

// Has to run before the arrays change, because the address range computed here decides which node
// pointers lead into this scene. Pointers outside it are left alone.
void RendererScene::ReleaseViews()
{
    const TransformInfo* first = m_TransformInfos.data();
    const TransformInfo* end = first + m_TransformInfos.size();
    for (CullResults* view : m_Views)
    {
        for (VisibleNode& node : view->nodes)
            if (node.transformInfo >= first && node.transformInfo < end && node.renderer != nullptr)
                node.transformInfo = &node.renderer->GetTransformInfo();
        view->viewOf = nullptr;
    }
    m_Views.clear();
}

int RendererScene::AddRenderer(BaseRenderer& renderer)
{
    if (m_LockCount > 0)
        return -1;
    AABB bounds;
    renderer.GetWorldAABB(bounds);
    return AddNode(&renderer, renderer.GetLayer(), bounds);
}

int RendererScene::AddNode(BaseRenderer* renderer, int layer, const AABB& bounds)
{
    ++m_Version;
    ReleaseViews();
    SceneNode node;
    node.renderer = renderer;
    node.layer = layer;
    m_Nodes.push_back(node);
    m_Bounds.push_back(bounds);
    m_TransformInfos.push_back(renderer != nullptr ? renderer->GetTransformInfo() : TransformInfo{});
    RendererQueueRecord& record = m_QueueRecords.emplace_back();
    if (renderer != nullptr)
        renderer->FillQueueRecord(record);
    m_Visibility.push_back(0);
    return GetNodeCount() - 1;
}

BaseRenderer* RendererScene::RemoveRenderer(int handle)
{
    if (handle < 0 || handle >= GetNodeCount())
    {
        ErrorString("Invalid SceneHandle");
        return nullptr;
    }
    BaseRenderer* renderer = m_Nodes[handle].renderer;
    if (m_LockCount > 0)
    {
        // The slot keeps its index until ApplyPendingRemovals, so loops running under the lock are
        // not disturbed.
        m_PendingRemovals.push_back(handle);
        m_Nodes[handle].pendingRemoval = 1;
        return renderer;
    }
    RemoveNow(handle);
    return renderer;
}

void RendererScene::RemoveNow(int handle)
{
    ++m_Version;
    ReleaseViews();
    // A static slot is emptied, not closed, so the handles after it and m_StaticCount stay right.
    // Its old bounds remain in m_Bounds.
    if (handle < m_StaticCount)
    {
        SceneNode& node = m_Nodes[handle];
        node.renderer = nullptr;
        m_QueueRecords[handle] = RendererQueueRecord{};
        node.boundsDirty = 0;
        node.pendingRemoval = 0;
        m_Visibility[handle] = 0;
        return;
    }
    const int last = GetNodeCount() - 1;
    if (handle != last)
    {
        m_Nodes[handle] = m_Nodes[last];
        m_Bounds[handle] = m_Bounds[last];
        m_TransformInfos[handle] = m_TransformInfos[last];
        m_QueueRecords[handle] = m_QueueRecords[last];
        m_Visibility[handle] = m_Visibility[last] != 0 ? kVisibleThisFrame : 0;
        if (m_Nodes[handle].renderer != nullptr)
            m_Nodes[handle].renderer->SetSceneHandle(handle);
        // The queue still names the old index, so the new one is added. MarkNodeBoundsDirty would
        // not do so, as the copied node already has its flag set.
        if (m_Nodes[handle].boundsDirty)
            m_DirtyNodes.push_back(handle);
    }
    m_Nodes.pop_back();
    m_Bounds.pop_back();
    m_TransformInfos.pop_back();
    m_QueueRecords.pop_back();
    m_Visibility.pop_back();
}

void RendererScene::ApplyPendingRemovals()
{
    std::vector<int> pending;
    pending.swap(m_PendingRemovals);
    // Highest handle first, because a removal may move the last node. With 7 nodes and 2 and 6
    // pending, going upward would move 6 into 2, then find 6 out of range and leave that node in
    // the scene. Without unique, a repeated 2 would remove the node just moved there.
    std::sort(pending.begin(), pending.end());
    pending.erase(std::unique(pending.begin(), pending.end()), pending.end());
    for (auto it = pending.rbegin(); it != pending.rend(); ++it)
    {
        if (*it < GetNodeCount())
            RemoveNow(*it);
    }
}

void RendererScene::MarkNodeBoundsDirty(int handle)
{
    ++m_Version;
    if (handle < 0 || handle >= GetNodeCount() || m_Nodes[handle].boundsDirty)
        return;
    m_Nodes[handle].boundsDirty = 1;
    m_DirtyNodes.push_back(handle);
}

void RendererScene::RefreshNode(int index)
{
    ++m_Version;
    if (BaseRenderer* renderer = m_Nodes[index].renderer)
    {
        renderer->GetWorldAABB(m_Bounds[index]);
        m_TransformInfos[index] = renderer->GetTransformInfo();
        renderer->FillQueueRecord(m_QueueRecords[index]);
    }
    m_Nodes[index].boundsDirty = 0;
}

void RendererScene::UpdateDirtyBounds()
{
    for (int index : m_DirtyNodes)
    {
        // Removals leave stale entries behind, either past the end or with the flag already clear.
        // The flag also makes a doubled index refresh once.
        if (index < GetNodeCount() && m_Nodes[index].boundsDirty)
            RefreshNode(index);
    }
    m_DirtyNodes.clear();
}

bool RendererScene::SetVisible(const CullResults& results)
{
    bool told = false;
    for (int index : results.visible[kCullSetStatic])
        m_Visibility[index] |= kVisibleThisFrame;
    // Dynamic results count from the end of the static block: with 10 static nodes, dynamic 3 is
    // slot 13.
    for (int index : results.visible[kCullSetDynamic])
        m_Visibility[m_StaticCount + index] |= kVisibleThisFrame;
    Lock();
    for (int i = 0; i < GetNodeCount(); ++i)
    {
        // Equality, not a bit test: 1 is newly visible, 3 was also visible last frame, and 5 was
        // already told by an earlier call this frame.
        if (m_Visibility[i] == kVisibleThisFrame && m_Nodes[i].renderer != nullptr)
        {
            m_Nodes[i].renderer->RendererBecameVisible();
            m_Visibility[i] |= kBecameVisibleSent;
            told = true;
        }
    }
    Unlock();
    return told;
}

void RendererScene::BeginFrameVisibility()
{
    for (int i = 0; i < GetNodeCount(); ++i)
    {
        if (m_Visibility[i] == kVisiblePreviousFrame && m_Nodes[i].renderer != nullptr)
            m_Nodes[i].renderer->RendererBecameInvisible();
    }
    // This frame's bit becomes the previous frame's and the rest drops: 5 * 2 = 10, & 2 gives 2,
    // while an unseen 2 becomes 4, & 2 gives 0.
    for (uint8_t& bits : m_Visibility)
        bits = static_cast<uint8_t>((bits * 2) & kVisiblePreviousFrame);
}

CullResults::~CullResults()
{
    if (viewOf != nullptr)
        viewOf->DetachView(*this);
}

void CullResults::Reset()
{
    if (viewOf != nullptr)
        viewOf->DetachView(*this);
    for (std::vector<int>& indices : visible)
        indices.clear();
    lodMasks.clear();
    lodFades.clear();
    nodes.clear();
    parameters = SceneCullingParameters{};
    sceneVersion = 0;
    valid = false;
    replacementShader = nullptr;
    replacementTag.clear();
}

} // namespace Orvex
