/*
 * Gathers the halos into one triangle strip and draws it from a render queue hook. Halos are
 * registered with Add, changed with Update and dropped with Remove, by handle, and keep the order
 * they were added in. AwakeAfterLoad hooks the manager into the RenderManager; RenderRenderable
 * then takes a chunk of the dynamic buffer, lets BuildHaloStrip fill it in view space and draws
 * only what was written. The destructor takes the hook out again.
 */
#include "engine/render/lighting/HaloManager.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/render/CullResults.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/RenderShaders.h"
#include "engine/shaders/assets/Material.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
static_assert(sizeof(HaloVertex) == 24, "the strip is written straight into the device's buffer");

constexpr uint32_t kHaloChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// Halos reaching into the last size in front of the camera fade out towards it.
ColorRGBA32 FadedColor(ColorRGBA32 color, float z, float size)
{
    if (z <= -2.0f * size)
        return color;
    // k runs from 0 at z = -size to 255 at z = -2 * size. Halfway it is 128, and a channel of 255
    // becomes 255 * 129 / 256 = 128. The + 1 lets k = 255 leave a channel unchanged. Nearer halos
    // would make k negative, so the caller skips them first.
    const int k = static_cast<int>(std::floor(-255.0f * z / size - 255.0f + 0.5f));
    const auto scale = [k](uint8_t channel) { return static_cast<uint8_t>(channel * (k + 1) / 256); };
    return {scale(color.r), scale(color.g), scale(color.b), scale(color.a)};
}
} // namespace

int BuildHaloStrip(const std::vector<HaloRecord>& halos, const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                   HaloVertex* out)
{
    const size_t considered = std::min(halos.size(), static_cast<size_t>(kMaxHalosPerDraw));
    int drawn = 0;
    for (size_t i = 0; i < considered; ++i)
    {
        const HaloRecord& halo = halos[i];
        const Vector3f p = worldToCamera.MultiplyPoint3(halo.position);
        const float size = halo.size;
        if (p.z > -size || (halo.layerMask & cullingMask) == 0)
            continue;
        const ColorRGBA32 color = FadedColor(halo.color, p.z, size);
        // The camera looks down negative z, so the centre is lifted towards it and the disc
        // becomes a shallow cone.
        const HaloVertex centre{{p.x, p.y, p.z + 0.333f * size}, color, 0.5f, 0.5f};
        const auto rim = [&](float dx, float dy, float u, float v) {
            return HaloVertex{{p.x + dx * size, p.y + dy * size, p.z}, color, u, v};
        };
        const HaloVertex left = rim(-1, 0, 0, 0.5f);
        // A centre between neighbouring rim points turns the strip into a fan of eight triangles;
        // those with two centres have no area. The doubled centre at each end does the same for
        // the triangles joining one halo to the next.
        const HaloVertex strip[kHaloVerticesPerHalo] = {
            centre, centre, left,  centre, rim(-1, -1, 0, 0),  centre, rim(0, -1, 0.5f, 0),
            centre, rim(1, -1, 1, 0),  centre, rim(1, 0, 1, 0.5f),  centre, rim(1, 1, 1, 1),
            centre, rim(0, 1, 0.5f, 1), centre, rim(-1, 1, 0, 1), centre, left,  centre, centre};
        // Packed by drawn, not by i, so skipped halos leave no gap in the strip.
        std::copy(std::begin(strip), std::end(strip), out + drawn * kHaloVerticesPerHalo);
        ++drawn;
    }
    return drawn;
}

HaloManager::HaloManager(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

HaloManager::~HaloManager()
{
    if (m_HookRegistered)
        GetRenderManager().RemoveCustomRenderer(this);
}

template <class TransferFunction>
void HaloManager::Transfer(TransferFunction& transfer)
{
    // The halo list is not transferred; it is built up through Add.
    Super::Transfer(transfer);
}

void HaloManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The flag keeps a repeated call from registering twice, and tells the destructor whether
    // there is a hook to remove.
    if (!m_HookRegistered)
    {
        GetRenderManager().AddCustomRenderer(kHaloRenderQueue, this);
        m_HookRegistered = true;
    }
}

int HaloManager::Add()
{
    HaloRecord record;
    // Records are only appended, so the last handle is the highest and the new one is unique among
    // those present. After removing 2 from 1, 2, 3 the next is 4, but after removing 3 it is 3
    // again: a handle must not be used after its Remove.
    record.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(record);
    return record.handle;
}

void HaloManager::Update(int handle, const Vector3f& position, const ColorRGBA32& color, float size,
                         uint32_t layerMask)
{
    auto found = std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloRecord& h) { return h.handle == handle; });
    if (found == m_Halos.end())
        return;
    found->position = position;
    found->color = color;
    found->size = size;
    found->layerMask = layerMask;
}

void HaloManager::Remove(int handle)
{
    auto found = std::find_if(m_Halos.begin(), m_Halos.end(), [handle](const HaloRecord& h) { return h.handle == handle; });
    if (found != m_Halos.end())
        m_Halos.erase(found);
}

void HaloManager::RenderRenderable(const CullResults& results)
{
    if (m_Halos.empty() || results.replacementShader != nullptr)
        return;
    Camera* camera = GetRenderManager().GetCurrentCamera();
    Material* material = GetRenderMaterial("Hidden/Internal-Halo");
    if (camera == nullptr || material == nullptr)
        return;

    GfxDevice& device = *GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    // The same cap as in BuildHaloStrip, so the chunk has room even if no halo is skipped.
    const int capacity = std::min(static_cast<int>(m_Halos.size()), kMaxHalosPerDraw);
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kHaloChannels, capacity * kHaloVerticesPerHalo, 0, kDynamicChunkTriangleStrip, &vertices,
                      &indices))
        return;
    const int drawn = BuildHaloStrip(m_Halos, camera->GetWorldToCameraMatrix(), camera->GetCullingMask(),
                                     static_cast<HaloVertex*>(vertices));
    // The chunk was already handed out, so it is released even when no halo was written.
    vbo.ReleaseChunk(drawn * kHaloVerticesPerHalo, 0);
    if (drawn == 0)
        return;

    DeviceMatrixScope matrices;
    Matrix4x4f identity;
    identity.SetIdentity();
    // The strip is already in view space, so the camera must not be applied again.
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    if (const ChannelAssigns* channels = material->SetPass(0))
        vbo.DrawChunk(*channels);
}

ORVEX_IMPLEMENT_CLASS(HaloManager)

HaloManager* GetHaloManager()
{
    return GetManager<HaloManager>(kHaloManager);
}

} // namespace Orvex
