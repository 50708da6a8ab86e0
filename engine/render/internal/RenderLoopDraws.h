#pragma once

// Steps the render loops (forward, vertex-lit, pre-pass) share when they walk
// their queued passes.

#include "engine/render/RenderManager.h"
#include "engine/render/RenderQueue.h"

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

// Adds the object's draw to the batch when `batchable` is its renderer's
// batch face; otherwise ends the batch and draws the object on its own.
void DrawOrBatch(BatchRenderer& batch, BatchableRenderer* batchable, const QueuedRenderObject& object,
                 const ChannelAssigns& channels);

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
