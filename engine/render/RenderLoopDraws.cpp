/*
 * Drawing helpers for the render loops: one issues a single object outside any batch, the cursor
 * slips the manager's custom renderers in by queue number. A loop calls AdvanceTo with rising
 * queue numbers, then Finish; m_Next only moves forward, so each entry is drawn at most once per
 * cursor.
 */
#include "engine/render/internal/RenderLoopDraws.h"

#include "engine/core/object/Object.h"
#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/BaseRenderer.h"
#include "engine/render/CullResults.h"
#include "engine/render/RenderManager.h"

namespace Orvex
{
int InstanceIDOf(const Object* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

void DrawAlone(BatchRenderer& batch, const QueuedRenderObject& object, const ChannelAssigns& channels)
{
    const TransformInfo& info = *object.node->transformInfo;
    // Draws still held in the batch go out first, or they would come after this object and with
    // its world matrix set.
    batch.Flush();
    GetGfxDevice()->SetWorldMatrixAndType(info.worldMatrix, info.transformType);
    object.node->renderer->Render(object.subsetIndex, channels);
}

CustomRendererCursor::CustomRendererCursor(const LoopContext& context)
    : m_Context(context), m_Next(GetRenderManager().GetCustomRenderers().begin()),
      m_End(GetRenderManager().GetCustomRenderers().end()), m_Current(context.queueStart)
{
}

void CustomRendererCursor::Draw(int below)
{
    bool drew = false;
    for (; m_Next != m_End && m_Next->first < below; ++m_Next)
    {
        m_Next->second->RenderRenderable(*m_Context.cullResults);
        drew = true;
    }
    // What they drew may have moved the view.
    if (drew)
        GetGfxDevice()->SetViewMatrix(m_Context.worldToCamera);
}

void CustomRendererCursor::AdvanceTo(int queue)
{
    // Those numbered below the part belong to an earlier part, which drew them already.
    while (m_Next != m_End && m_Next->first < m_Context.queueStart)
        ++m_Next;
    // The bound is exclusive: for queue 2000, 2001 is passed, so a renderer numbered 2000 is
    // included.
    Draw(queue + 1);
    m_Current = queue;
}

void CustomRendererCursor::Finish()
{
    while (m_Next != m_End && m_Next->first < m_Context.queueStart)
        ++m_Next;
    Draw(m_Context.queueEnd);
}

} // namespace Orvex
