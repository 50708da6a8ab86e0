/*
 * Turns the buffers of a simulated cloth into one interleaved vertex stream and draws it. Render
 * decides whether the last upload still serves; if not, RebuildVertexBuffer first takes in waiting
 * simulation results through UpdateClothMesh, then picks a layout, fills m_Vertices and uploads
 * them. A nonzero kit vertex count on the cloth is the sign that results are waiting, and
 * UpdateClothMesh resets it. The visibility callbacks pause and resume the same cloth.
 */
#include "engine/physics/cloth/ClothRenderer.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/VBO.h"
#include "engine/physics/cloth/InteractiveCloth.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{
// These bits are tested against the source map of the channel assigns and handed on as the
// stream's channel mask, so they have to agree with both.
constexpr std::uint32_t kPosition = 1;
constexpr std::uint32_t kNormal = 2;
constexpr std::uint32_t kColor = 4;
constexpr std::uint32_t kUV0 = 8;
constexpr std::uint32_t kUV1 = 0x10;
constexpr std::uint32_t kTangent = 0x20;

// One row per channel. The stride and the upload offsets are both summed from this table, so its
// order and sizes must match the sequence of put calls in WriteClothVertices.
struct ChannelFormat
{
    std::uint32_t bit;
    int channel;
    std::uint8_t format;
    std::uint8_t dimension;
    std::uint32_t size;
};

// In layout order.
constexpr ChannelFormat kChannels[] = {
    {kPosition, kShaderChannelVertex, kChannelFormatFloat, 3, 12},
    {kNormal, kShaderChannelNormal, kChannelFormatFloat, 3, 12},
    {kColor, kShaderChannelColor, kChannelFormatColor, 4, 4},
    {kUV0, kShaderChannelTexCoord0, kChannelFormatFloat, 2, 8},
    {kUV1, kShaderChannelTexCoord1, kChannelFormatFloat, 2, 8},
    {kTangent, kShaderChannelTangent, kChannelFormatFloat, 4, 16},
};

// All four bytes are 255, so the value is opaque white whatever the byte order of the colour
// format.
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
} // namespace

// Splits a request into what the cloth can supply and what it can't. For example, a request of
// 0x2B (position, normal, uv0, tangent) on a cloth without tangents gives channels 0x0B, missing
// 0x20 and a stride of 12 + 12 + 8 = 32.
ClothVertexLayout ChooseClothVertexLayout(Cloth& cloth, std::uint32_t requested)
{
    const std::size_t n = cloth.GetCurrentPositions().size();
    std::uint32_t available = kPosition | kNormal | kColor;
    // An optional channel counts only if it has exactly one entry per current position; an array
    // of another length is treated as missing.
    if (cloth.GetUV0().size() == n)
        available |= kUV0;
    if (cloth.GetUV1().size() == n)
        available |= kUV1;
    if (cloth.GetTangents().size() == n)
        available |= kTangent;
    // Done even when colour isn't requested, because WriteClothVertices forms the address of a
    // colour for each vertex. Existing entries are kept and only the added ones become white.
    if (cloth.GetColors().size() != n)
        cloth.GetColors().resize(n, kWhite);
    ClothVertexLayout layout;
    layout.missing = requested & ~available;
    layout.channels = requested & available;
    for (const ChannelFormat& c : kChannels)
        if (layout.channels & c.bit)
            layout.stride += c.size;
    return layout;
}

// The caller provides stride times GetRenderVertexCount bytes at out, and the layout must come
// from the cloth's present buffers, since the channel bits stand for array lengths checked
// earlier.
void WriteClothVertices(const Cloth& cloth, const ClothVertexLayout& layout, std::uint8_t* out)
{
    auto& colors = const_cast<Cloth&>(cloth).GetColors();
    for (std::uint32_t i = 0; i < cloth.GetRenderVertexCount(); ++i)
    {
        std::uint8_t* vertex = out + std::size_t(i) * layout.stride;
        // The cursor moves only past channels that are in the layout, so the order of the calls
        // below fixes the offset of each channel within a vertex.
        auto put = [&](std::uint32_t bit, const void* value, std::size_t size)
        {
            if ((layout.channels & bit) == 0)
                return;
            std::memcpy(vertex, value, size);
            vertex += size;
        };
        put(kPosition, &cloth.GetCurrentPositions()[i], 12);
        put(kNormal, &cloth.GetCurrentNormals()[i], 12);
        put(kColor, &colors[i], 4);
        // The test inside put would come too late here: its argument is evaluated first and would
        // index an array that may be empty.
        if (layout.channels & kUV0)
            put(kUV0, &cloth.GetUV0()[i], 8);
        if (layout.channels & kUV1)
            put(kUV1, &cloth.GetUV1()[i], 8);
        if (layout.channels & kTangent)
            put(kTangent, &cloth.GetTangents()[i], 16);
    }
}

ClothRenderer::ClothRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(label, mode, kRendererKind)
{
}

ClothRenderer::~ClothRenderer()
{
    // Deletion goes through the device; with no device left, nothing is done.
    if (m_VBO != nullptr)
        if (GfxDevice* device = GetGfxDevice())
            device->DeleteVBO(m_VBO);
}

template <class TransferFunction>
void ClothRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_PauseWhenNotVisible, "m_PauseWhenNotVisible");
    transfer.Align();
}

ORVEX_IMPLEMENT_CLASS(ClothRenderer)

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

void ClothRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Loading can wake the object more than once, so an existing buffer is kept. Clearing the
    // channel records below makes the next Render that asks for a channel rebuild it.
    if (m_VBO == nullptr)
        if (GfxDevice* device = GetGfxDevice())
        {
            m_VBO = device->CreateVBO();
            if (m_VBO != nullptr)
                m_VBO->SetVertexStreamMode(0, 2);
        }
    m_UploadedChannels = 0;
    m_MissingChannels = 0;
}

Cloth* ClothRenderer::GetCloth() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->QueryComponent<InteractiveCloth>() : nullptr;
}

void ClothRenderer::RendererBecameVisible()
{
    Renderer::RendererBecameVisible();
    // The flag set on becoming invisible decides here, not the m_PauseWhenNotVisible setting, so a
    // pause is still lifted if the setting was switched off in the meantime.
    if (!m_PausedWhileInvisible)
        return;
    m_PausedWhileInvisible = false;
    if (Cloth* cloth = GetCloth())
        cloth->RemovePause();
}

void ClothRenderer::RendererBecameInvisible()
{
    Renderer::RendererBecameInvisible();
    // A repeated call while already invisible adds no second pause.
    if (!m_PauseWhenNotVisible || m_PausedWhileInvisible)
        return;
    m_PausedWhileInvisible = true;
    if (Cloth* cloth = GetCloth())
        cloth->AddPause();
}

void ClothRenderer::UpdateClothMesh()
{
    Cloth* cloth = GetCloth();
    if (cloth == nullptr)
        return;
    // The count is cleared after the update, not before, because InteractiveCloth compares it with
    // the simulated count to detect tearing. Once it is zero, the same results aren't taken in
    // twice.
    if (cloth->GetKitVertexCount() != 0)
    {
        cloth->UpdateMeshAfterSimulation();
        cloth->ClearKitVertexCount();
    }
    const std::uint32_t count = cloth->GetSimulationVertexCount();
    const std::vector<Vector3f>& positions = cloth->GetCurrentPositions();
    if (count == 0 || positions.empty())
        m_Bounds = AABB(Vector3f(), Vector3f());
    else
    {
        Vector3f lo = positions[0];
        Vector3f hi = positions[0];
        for (std::uint32_t i = 1; i < count && i < positions.size(); ++i)
        {
            lo = Vector3f(std::min(lo.x, positions[i].x), std::min(lo.y, positions[i].y),
                          std::min(lo.z, positions[i].z));
            hi = Vector3f(std::max(hi.x, positions[i].x), std::max(hi.y, positions[i].y),
                          std::max(hi.z, positions[i].z));
        }
        // The box is stored as centre and half size: corners (0, 0, 0) and (2, 4, 0) give centre
        // (1, 2, 0) and half size (1, 2, 0).
        m_Bounds = AABB((lo + hi) * 0.5f, (hi - lo) * 0.5f);
    }
    SetTransformDirty();
    m_BoundsDirty = false;
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    // Covers the case where bounds are wanted before a first rebuild has computed them.
    if (m_BoundsDirty)
        UpdateClothMesh();
    info.worldAABB = m_Bounds;
    // The local box is derived backwards from the world box, since the vertices have no local
    // form. Without a transform it keeps its earlier value.
    if (Transform* transform = QueryTransform())
        info.localAABB = TransformAABB(m_Bounds, transform->GetWorldToLocalMatrixNoScale());
}

bool ClothRenderer::RebuildVertexBuffer(std::uint32_t requested)
{
    Cloth* cloth = GetCloth();
    if (cloth == nullptr || (cloth->GetSimulationVertexCount() == 0 && cloth->GetKitVertexCount() == 0))
        return false;
    // Results go in before the layout is chosen, because the layout depends on the current array
    // lengths and the staging size on the render vertex count.
    if (cloth->GetKitVertexCount() != 0)
        UpdateClothMesh();
    const ClothVertexLayout layout = ChooseClothVertexLayout(*cloth, requested);
    m_MissingChannels = layout.missing;
    m_Vertices.resize(std::size_t(layout.stride) * cloth->GetRenderVertexCount());
    WriteClothVertices(*cloth, layout, m_Vertices.data());
    m_UploadedChannels = layout.channels;
    // With no buffer object the vertices and channel records are still brought up to date, and the
    // call counts as a success.
    if (m_VBO == nullptr)
        return true;
    VertexBufferData data{};
    std::uint32_t offset = 0;
    for (const ChannelFormat& c : kChannels)
        if (layout.channels & c.bit)
        {
            // For channels 0x0B the offsets come out as 0, 12 and 24. All six channels together
            // take 60 bytes, so offsets and stride fit the 8-bit fields.
            data.channels[c.channel] = {0, static_cast<std::uint8_t>(offset), c.format, c.dimension};
            offset += c.size;
        }
    data.streams[0].channelMask = layout.channels;
    data.streams[0].stride = static_cast<std::uint8_t>(layout.stride);
    data.buffer = m_Vertices.data();
    data.bufferSize = static_cast<std::uint32_t>(m_Vertices.size());
    data.vertexCount = cloth->GetRenderVertexCount();
    m_VBO->SetVertexStreamMode(0, 1);
    m_VBO->UpdateVertexData(data);
    IndexBufferData indices{cloth->GetCurrentIndices().data(), cloth->GetRenderIndexCount(), 1};
    m_VBO->UpdateIndexData(indices);
    return true;
}

void ClothRenderer::Render(int, const ChannelAssigns& channels)
{
    Cloth* cloth = GetCloth();
    if (cloth == nullptr || (cloth->GetSimulationVertexCount() == 0 && cloth->GetKitVertexCount() == 0))
        return;
    const std::uint32_t requested = channels.GetSourceMap();
    // Extra uploaded channels do no harm: with 0x0B uploaded, a request for 0x03 draws from the
    // buffer as it is, while 0x13 lacks 0x10 and forces a rebuild. New results or a lost buffer
    // force one too.
    if ((requested & ~m_UploadedChannels) != 0 || cloth->GetKitVertexCount() != 0 ||
        (m_VBO != nullptr && m_VBO->IsVertexBufferLost()))
        RebuildVertexBuffer(requested);
    if (m_VBO == nullptr)
        return;
    if (const CustomPropertyBlock* block = GetCustomProperties())
        GetGfxDevice()->SetMaterialProperties(*block);
    m_VBO->DrawVBO(channels, 0, cloth->GetSimulationIndexCount(), 0, 0, cloth->GetRenderVertexCount());
}

} // namespace Orvex
