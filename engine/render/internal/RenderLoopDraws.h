#pragma once

// Steps the render loops (forward, vertex-lit, pre-pass) share when they walk
// their queued passes.

#include "engine/render/CullResults.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderQueue.h"

#include <vector>

namespace Orvex
{
class BatchRenderer;
class BatchableRenderer;
class Object;
class ChannelAssigns;

inline int PassIndexOf(const QueuedPass& pass)
{
    return static_cast<int>(pass.passData & 0xFF);
}

int InstanceIDOf(const Object* object);

// Asks for the cache lines from `start` on, for data read soon in no memory order. Always
// inlined: a prefetch counts as free of side effects, so a call of it that stayed a call would
// be dropped as dead code.
[[gnu::always_inline]] inline void PrefetchLines(const void* start, int lines)
{
    const char* bytes = static_cast<const char*>(start);
    for (int line = 0; line < lines; ++line)
        __builtin_prefetch(bytes + 64 * line);
}

// What a draw reads of the transform data: the matrix, then the inverse scale and type.
[[gnu::always_inline]] inline void PrefetchDrawTransform(const TransformInfo* info)
{
    __builtin_prefetch(info);
    __builtin_prefetch(&info->transformType);
}

// Four steps some nodes ahead of the node being queued, each reading only lines the one before
// asked for: the node itself (culling wrote the array long before, so it has left the cache);
// its record or its renderer's first lines (the vtable pointer, flags, property hash, sorting key
// and queue fields), with the inverse scale and bounds centre of its transform data; what its
// renderer's lists of materials and subsets hold; for kinds without queue fields, the kind's own
// state and then its material list.
[[gnu::always_inline]] inline void PrefetchNodeRenderers(const std::vector<VisibleNode>& nodes, size_t index,
                                                         bool recordsHold)
{
    constexpr size_t kStep = 16;
    if (index + 4 * kStep < nodes.size())
        PrefetchLines(&nodes[index + 4 * kStep], sizeof(VisibleNode) / 64);
    // Nodes whose renderer scene's record holds leave the renderer unread.
    if (index + 3 * kStep < nodes.size())
    {
        const VisibleNode& node = nodes[index + 3 * kStep];
        if (recordsHold && node.queueRecord != nullptr)
            PrefetchLines(node.queueRecord, 1);
        else
            node.renderer->PrefetchQueueRecord();
        __builtin_prefetch(&node.transformInfo->invScale);
        __builtin_prefetch(&node.transformInfo->worldAABB.m_Center.z);
    }
    const auto asks = [&](const VisibleNode& node) { return !recordsHold || !node.HasQueueRecord(); };
    if (index + 2 * kStep < nodes.size() && asks(nodes[index + 2 * kStep]))
        nodes[index + 2 * kStep].renderer->PrefetchQueueLists();
    if (index + kStep < nodes.size() && asks(nodes[index + kStep]))
        nodes[index + kStep].renderer->PrefetchQueueListData();
}

// Ends the batch and draws the object on its own.
void DrawAlone(BatchRenderer& batch, const QueuedRenderObject& object, const ChannelAssigns& channels);

// Adds the object's draw to the batch when `batchable` is its renderer's
// batch face; otherwise ends the batch and draws the object on its own.
inline void DrawOrBatch(BatchRenderer& batch, BatchableRenderer* batchable, const QueuedRenderObject& object,
                        const ChannelAssigns& channels)
{
    if (batchable == nullptr)
    {
        DrawAlone(batch, object, channels);
        return;
    }
    const TransformInfo& info = *object.node->transformInfo;
    batch.Add(*batchable, object.GetBatchDrawState(), object.subsetIndex, channels, info.worldMatrix,
              info.transformType);
}

// Lets the render manager's custom renderers draw as a loop over one part of the queue
// reaches their numbers: before a pass whose queue index is above the current one, every
// renderer of the part numbered at or below that index draws; after the last pass, those
// still due below the part's end. Renderers numbered below the part's start were drawn by
// an earlier part and are skipped.
class CustomRendererCursor
{
public:
    explicit CustomRendererCursor(const LoopContext& context);
    // True when renderers may have to draw before a pass of this queue index (the caller ends
    // its batch first, and sets its state up again afterwards).
    bool IsDue(int queue) const { return queue > m_Current; }
    void AdvanceTo(int queue);
    void Finish();

private:
    void Draw(int below);
    const LoopContext& m_Context;
    RenderManager::CustomRenderers::const_iterator m_Next, m_End;
    int m_Current;
};

} // namespace Orvex
