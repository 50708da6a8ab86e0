#include "engine/render/BaseRenderer.h"

#include "engine/base/Hash.h"

#include "engine/base/Log.h"

namespace Orvex
{
BaseRenderer::BaseRenderer(int rendererKind) : m_RendererKind(static_cast<uint8_t>(rendererKind))
{
    m_TransformInfo.worldMatrix.SetIdentity();
}

CustomPropertyBlock& BaseRenderer::GetOrCreateCustomProperties()
{
    if (m_CustomProperties == nullptr)
        m_CustomProperties = std::make_unique<CustomPropertyBlock>();
    return *m_CustomProperties;
}

void BaseRenderer::ComputeCustomPropertiesHash()
{
    m_CustomPropertiesHash = 0;
    if (m_CustomProperties == nullptr)
        return;
    const auto& properties = m_CustomProperties->GetProperties();
    const auto& values = m_CustomProperties->GetValues();
    uint32_t hash = ComputeMurmurHash2(properties.data(), properties.size() * sizeof(properties[0]), 0x5bd1e995u);
    hash = ComputeMurmurHash2(values.data(), values.size() * sizeof(values[0]), hash);
    m_CustomPropertiesHash = hash;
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
