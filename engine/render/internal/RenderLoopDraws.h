#pragma once

// Steps the render loops (forward, vertex-lit, pre-pass) share when they walk
// their queued passes.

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

} // namespace Orvex
