#include "engine/render/BaseRenderer.h"

#include "engine/base/Log.h"

namespace Orvex
{
BaseRenderer::BaseRenderer(int rendererKind) : m_RendererKind(static_cast<uint8_t>(rendererKind))
{
    m_TransformInfo.worldMatrix.SetIdentity();
}

void BaseRenderer::RefreshTransformInfo()
{
    if (m_TransformDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformDirty = false;
        m_BoundsDirty = false;
    }
}

void BaseRenderer::GetWorldAABB(AABB& out)
{
    RefreshTransformInfo();
    out = m_TransformInfo.worldAABB;
}

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = 255;
        return;
    }
    if (static_cast<unsigned>(index) >= 256u)
    {
        m_LightmapIndex = 255;
        ErrorString("Lightmap index must be less than 256");
        return;
    }
    m_LightmapIndex = static_cast<uint8_t>(index);
}

} // namespace Orvex
