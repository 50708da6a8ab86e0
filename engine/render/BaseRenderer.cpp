/*
 * Holds the draw state renderers share and keeps the scene's copy of it current. Changes to that
 * state call QueueRecordChanged, which marks the renderer's scene node; FillQueueRecord copies the
 * state into a record, or leaves the record invalid so that the queue asks the renderer. Custom
 * properties are hashed for batching when they are set, and written into a material by
 * ApplyCustomProperties before drawing.
 */
#include "engine/render/BaseRenderer.h"

#include "engine/base/Hash.h"
#include "engine/base/Log.h"
#include "engine/render/RendererScene.h"
#include "engine/shaders/CustomPropertyBlock.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

#include <algorithm>

namespace Orvex
{
BaseRenderer::BaseRenderer(int rendererKind) : m_RendererKind(static_cast<uint8_t>(rendererKind))
{
    m_TransformInfo.worldMatrix.SetIdentity();
}

BaseRenderer::~BaseRenderer() = default;

CustomPropertyBlock& BaseRenderer::GetOrCreateCustomProperties()
{
    if (!m_CustomProperties)
        m_CustomProperties = std::make_unique<CustomPropertyBlock>();
    return *m_CustomProperties;
}

void BaseRenderer::SetPropertyBlock(const CustomPropertyBlock& block)
{
    if (block.IsEmpty())
        m_CustomProperties.reset();
    else
        GetOrCreateCustomProperties() = block;
    ComputeCustomPropertiesHash();
}

uint32_t BaseRenderer::ComputeCustomPropertiesHash()
{
    if (!m_CustomProperties)
        m_CustomPropertiesHash = 0;
    else
    {
        // Names too: equal values under other names must not batch together.
        const auto& values = m_CustomProperties->GetValues();
        // The hash of the values seeds the hash of the first name, and each result seeds the next,
        // so the order of the properties counts as well.
        uint32_t hash = ComputeMurmurHash2(values.data(), values.size() * sizeof(float), 0x9747b28c);
        for (const CustomPropertyBlock::Property& property : m_CustomProperties->GetProperties())
            hash = ComputeMurmurHash2(&property.name, sizeof(property.name), hash);
        m_CustomPropertiesHash = hash;
    }
    // Runs without a block too: the record holds a copy of the hash, so removing a block must also
    // reach it.
    QueueRecordChanged();
    return m_CustomPropertiesHash;
}

namespace
{
// One use in the state properties or in any pass is enough. The binary search needs each pass's
// names sorted in ascending order; in an unsorted list it could miss a name.
bool SubShaderReads(const Veltrace::RuntimeSubShader& subShader, int32_t name)
{
    if (std::find(subShader.stateProperties.begin(), subShader.stateProperties.end(), name) !=
        subShader.stateProperties.end())
        return true;
    for (const Veltrace::RuntimePass* pass : subShader.passes)
    {
        const std::vector<int32_t>& names = pass->referencedProperties.names;
        if (std::binary_search(names.begin(), names.end(), name))
            return true;
    }
    return false;
}
} // namespace

void BaseRenderer::ApplyCustomProperties(Material& material, const Shader* shader, int subShader) const
{
    if (!m_CustomProperties || m_CustomProperties->IsEmpty() || shader == nullptr)
        return;
    const Veltrace::RuntimeShader* runtime = shader->GetRuntimeShader();
    if (runtime == nullptr || subShader < 0 || subShader >= static_cast<int>(runtime->subShaders.size()))
        return;
    const Veltrace::RuntimeSubShader& sub = *runtime->subShaders[static_cast<size_t>(subShader)];
    const auto& values = m_CustomProperties->GetValues();
    for (const CustomPropertyBlock::Property& property : m_CustomProperties->GetProperties())
    {
        if (property.textureDimension != 0 || !SubShaderReads(sub, property.name))
            continue;
        FastPropertyName name;
        name.id = property.name;
        // The offset counts floats in the shared value array: a 1x4 property at offset 4 reads
        // values 4 to 7. Shapes other than 1x4, 1x1 and 4x4 are not written.
        const float* v = values.data() + property.valueOffset;
        if (property.rows == 1 && property.columns == 4)
            material.SetColor(name, ColorRGBAf{v[0], v[1], v[2], v[3]});
        else if (property.rows == 1 && property.columns == 1)
            material.SetFloat(name, v[0]);
        else if (property.rows == 4 && property.columns == 4)
            material.SetMatrix(name, v);
    }
}

void BaseRenderer::RefreshTransformInfo()
{
    // Either flag leads to one full update. Both are still set while UpdateTransformInfo runs, so
    // an override can tell which of them asked for it.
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
    QueueRecordChanged();
    if (index == -1)
    {
        m_LightmapIndex = 255;
        return;
    }
    // The cast lets one comparison reject both ends: -2 becomes 4294967294 and fails just as 256
    // does.
    if (static_cast<unsigned>(index) >= 256u)
    {
        m_LightmapIndex = 255;
        ErrorString("Lightmap index must be less than 256");
        return;
    }
    m_LightmapIndex = static_cast<uint8_t>(index);
}

void BaseRenderer::FillQueueRecord(RendererQueueRecord& record) const
{
    const RendererQueueFields& fields = m_QueueFields;
    // Set first, so that the early return leaves the record invalid even when it held an older
    // copy.
    record.materialCount = -1;
    // A renderer with three materials exceeds the two inline slots and stays invalid, while a
    // count of zero passes. A stale batch state cannot be refreshed in this const method;
    // QueueBatchDrawState does that.
    if (fields.materialCount < 0 || fields.materialCount > RendererQueueRecord::kInlineSlots ||
        !fields.batchStateCurrent)
        return;
    for (int slot = 0; slot < fields.materialCount; ++slot)
    {
        record.materials[slot] = fields.materials[slot];
        record.subsets[slot] = static_cast<uint16_t>(fields.subsets == nullptr ? slot : fields.subsets[slot]);
    }
    record.materialCount = static_cast<int8_t>(fields.materialCount);
    record.batchable = fields.batchable;
    record.batchMesh = fields.batchState.mesh;
    record.staticBatchKey = fields.batchState.staticBatchKey;
    record.batchKind = fields.batchState.kind;
    record.batchRenderMode = fields.batchState.renderMode;
    record.customPropertiesHash = m_CustomPropertiesHash;
    record.sortingKey = m_SortingKey;
    record.lightmapTilingOffset = m_LightmapTilingOffset;
    record.rendererKind = m_RendererKind;
    record.lightmapIndex = m_LightmapIndex;
    record.castShadows = m_CastShadows;
    record.receiveShadows = m_ReceiveShadows;
}

void BaseRenderer::QueueRecordChanged()
{
    // A negative handle means the renderer has no node, so there is nothing to mark. The node's
    // bounds mark also stands for record changes, so a new sorting key sets it although the bounds
    // did not move.
    const int handle = GetSceneHandle();
    if (handle >= 0)
        GetRendererScene().MarkNodeBoundsDirty(handle);
}

} // namespace Orvex
