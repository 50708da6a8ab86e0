/*
 * Handles the draws that the inline Add cannot append straight to the current run. AddAnew flushes
 * when the kind or the channels change, asks the device once per run whether batching is possible,
 * and then either appends the draw or issues it directly. Flush sends the collected entries to the
 * routine for their kind and resets the run, so a render loop must call it after its last draw or
 * the remaining entries stay undrawn.
 */
#include "engine/gfx/BatchRenderer.h"

#include "engine/gfx/GeometryServices.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/ParticleServices.h"

namespace Orvex
{
namespace
{
constexpr uint32_t kInitialEntries = 128;

void DrawOne(const BatchInstance& entry, const ChannelAssigns& channels)
{
    GetGfxDevice()->SetWorldMatrixAndType(entry.matrix, entry.transformType);
    entry.renderer->RenderSubmesh(entry.submesh, channels);
}

} // namespace

void DrawBatchInstancesOneByOne(const BatchInstance* entries, int count, const ChannelAssigns& channels)
{
    for (int i = 0; i < count; ++i)
        DrawOne(entries[i], channels);
}

BatchRenderer::BatchRenderer() : m_Entries(kMemTempAlloc)
{
    m_Entries.reserve(kInitialEntries);
}

bool BatchRenderer::DeviceAndChannelsJoin(const ChannelAssigns& channels)
{
    const GfxDevice& device = *GetGfxDevice();
    if (device.IsPositionRequiredForTexGen() || device.IsNormalRequiredForTexGen())
        return false;
    return (channels.GetTargetMap() & (1u << ChannelAssigns::kTargetPosition)) != 0;
}

void BatchRenderer::AddAnew(BatchableRenderer& renderer, const BatchDrawState& state, int submesh,
                            const ChannelAssigns& channels, const Matrix4x4f& matrix, int transformType)
{
    const int kind = state.kind;
    // After a flush the stored kind is 0, which no batchable kind uses, so the first such draw
    // always enters here; flushing the empty list then draws nothing.
    if (!(channels == m_Channels) || kind != m_RendererKind)
    {
        Flush();
        m_Channels = channels;
        m_RendererKind = kind;
    }
    // The device's texture coordinate generation belongs to the pass, and a loop ends its batch
    // before it sets another pass up: asked once per batch, not once per renderer.
    if (!m_DeviceChecked)
    {
        m_DeviceJoins = DeviceAndChannelsJoin(channels);
        m_DeviceChecked = true;
    }
    if (!m_DeviceJoins || !KindJoins(state))
    {
        DrawOne(BatchInstance(matrix, &renderer, state.mesh, submesh, transformType, state.staticBatchKey), channels);
        return;
    }
    Append(renderer, state, submesh, matrix, transformType);
}

void BatchRenderer::Flush()
{
    const int count = static_cast<int>(m_Entries.size());
    // A single entry gains nothing from a batch routine and takes the plain draw path.
    if (count == 1)
        DrawOne(m_Entries[0], m_Channels);
    else if (count > 1)
    {
        switch (m_RendererKind)
        {
        case kRendererKindMesh:
            GetGeometryServices().batchMeshRenderers(m_Entries.data(), count, m_Channels);
            break;
        case kRendererKind4:
            GetGeometryServices().batchRenderersKind4(m_Entries.data(), count, m_Channels);
            break;
        // KindJoins admits only kinds 1, 4 and 8, so what arrives here is a particle run.
        default:
            GetParticleServices().batchParticleRenderers(m_Entries.data(), count, m_Channels);
            break;
        }
    }
    m_Entries.resize(0);
    m_Channels = ChannelAssigns();
    m_RendererKind = 0;
    // Sends the next Add through AddAnew, which asks the device again.
    m_DeviceChecked = false;
}

} // namespace Orvex
