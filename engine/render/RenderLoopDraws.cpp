#include "engine/render/internal/RenderLoopDraws.h"

#include "engine/core/object/Object.h"
#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/BaseRenderer.h"
#include "engine/render/CullResults.h"

namespace Orvex
{
int InstanceIDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

void DrawOrBatch(BatchRenderer& batch, BatchableRenderer* batchable, const QueuedRenderObject& object,
                 const ChannelAssigns& channels)
{
    const TransformInfo& info = object.node->transformInfo;
    if (batchable != nullptr)
    {
        batch.Add(*batchable, object.subsetIndex, channels, info.worldMatrix, info.transformType);
        return;
    }
    batch.Flush();
    GetGfxDevice()->SetWorldMatrixAndType(info.worldMatrix, info.transformType);
    object.node->renderer->Render(object.subsetIndex, channels);
}

} // namespace Orvex
